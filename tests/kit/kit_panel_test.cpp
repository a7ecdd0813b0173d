// kit_panel_test.cpp - the example kit as a panel holds it: every module loaded at once into one host
// process, each at the base gaugekit gave it or relocated; each switch moving exactly its own
// lamps and storing its own position; a new process bringing them all back.
#include <stdio.h>

#include <map>
#include <memory>
#include <set>

#include "kit_modules.h"
#include "pe_image.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

constexpr uint32_t kSlot = 0x40000;  // the address range gaugekit keeps for each module

struct FileImage {
    uint32_t base = 0, size = 0;
};

// The preferred base and the size of a module's image, as its file gives them before any loader.
FileImage ReadFileImage(const std::string& path)
{
    FileImage image;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot open " << path;
        return image;
    }
    uint8_t headers[1024] = {};
    DWORD got = 0;
    ReadFile(file, headers, sizeof headers, &got, nullptr);
    CloseHandle(file);
    LONG at = reinterpret_cast<const IMAGE_DOS_HEADER*>(headers)->e_lfanew;
    if (got < sizeof headers || at < 0 || at + sizeof(IMAGE_NT_HEADERS32) > sizeof headers) {
        ADD_FAILURE() << path << " has no PE header where its DOS header says";
        return image;
    }
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(headers + at);
    return {nt->OptionalHeader.ImageBase, nt->OptionalHeader.SizeOfImage};
}

std::vector<const KitModule*> Switches()
{
    std::vector<const KitModule*> switches;
    for (const KitModule& m : kExampleKit)
        if (m.kind == ModuleKind::Switch) switches.push_back(&m);
    return switches;
}

// Every gauge of the kit, each in a host of its own, all in this process, in the kit's order.
class KitPanel {
public:
    void Load()
    {
        for (const KitModule& m : kExampleKit) {
            hosts_.push_back(std::make_unique<GaugeHost>());
            ASSERT_TRUE(hosts_.back()->Load(KitModulePath(m))) << hosts_.back()->Error();
        }
    }
    void Start()
    {
        for (auto& host : hosts_) host->Install(0);
        for (auto& host : hosts_) host->Initialize();
    }
    void Stop()
    {
        for (auto& host : hosts_) host->Kill();
        for (auto& host : hosts_) {
            for (const std::string& fault : host->Recorder().Faults()) ADD_FAILURE() << fault;
        }
    }
    GaugeHost& Host(const KitModule& module) { return *hosts_.at(&module - kExampleKit); }
    std::vector<double> Values()
    {
        std::vector<double> values;
        for (auto& host : hosts_) values.push_back(host->Value());
        return values;
    }

private:
    std::vector<std::unique_ptr<GaugeHost>> hosts_;
};

// What each gauge of the kit shows while its switches stand at `positions`, by state name: a switch
// its position, a lamp that of the switch it follows, 0 when no switch of the kit has its name.
std::vector<double> Shown(const std::map<std::string, int>& positions)
{
    std::vector<double> shown;
    for (const KitModule& m : kExampleKit) {
        auto found = positions.find(m.stateName);
        shown.push_back(found == positions.end() ? 0.0 : found->second);
    }
    return shown;
}

std::string Names(const std::vector<double>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += std::string(" ") + kExampleKit[i].gauge + "=" + std::to_string(int(values[i]));
    return text;
}

// Each switch clicked in turn, then the first once more.
std::vector<const KitModule*> ClickOrder()
{
    std::vector<const KitModule*> order = Switches();
    order.push_back(order.front());
    return order;
}

std::map<std::string, int> PositionsAfterTheClicks()
{
    std::map<std::string, int> positions;
    for (const KitModule* s : Switches()) positions[s->stateName] = 0;
    for (const KitModule* s : ClickOrder()) positions[s->stateName] ^= 1;
    return positions;
}

std::set<std::string> StoredValueNames()
{
    std::set<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.insert(name);
    }
    RegCloseKey(key);
    return names;
}

TEST(KitLoadTest, EachModuleHasABaseOfItsOwnAndAllLoadAtOnce)
{
    std::vector<FileImage> images;
    for (const KitModule& m : kExampleKit) {
        FileImage image = ReadFileImage(KitModulePath(m));
        EXPECT_EQ(image.base, m.imageBase) << m.gauge << ": " << Hex(image.base);
        EXPECT_EQ(image.base % 0x10000, 0u) << m.gauge << ": not on the system's allocation granularity";
        EXPECT_LE(image.size, kSlot) << m.gauge << " outgrows the addresses kept for it";
        for (size_t i = 0; i < images.size(); ++i) {
            EXPECT_TRUE(image.base + image.size <= images[i].base || images[i].base + images[i].size <= image.base)
                << m.gauge << " and " << kExampleKit[i].gauge << " want the same addresses";
        }
        images.push_back(image);
    }

    // The whole kit beside the delivered pair, in one process.
    KitPanel panel;
    panel.Load();
    GaugeHost toggle, bulb;
    ASSERT_TRUE(toggle.Load(ModulePath("TAVR_TOGGLE"))) << toggle.Error();
    ASSERT_TRUE(bulb.Load(ModulePath("TAVR_BULB"))) << bulb.Error();
    std::set<HMODULE> loaded{toggle.Module(), bulb.Module()};
    for (size_t i = 0; i < std::size(kExampleKit); ++i) {
        const KitModule& m = kExampleKit[i];
        GaugeHost& host = panel.Host(m);
        loaded.insert(host.Module());
        const uint32_t at = Word(host.Module());
        printf("%-12s preferred %s, loaded at %s%s\n", m.gauge, Hex(m.imageBase).c_str(), Hex(at).c_str(),
               at == m.imageBase ? "" : " (relocated)");
        ASSERT_NE(host.Header(), nullptr);
        EXPECT_STREQ(host.Header()->name, m.gauge);
    }
    EXPECT_EQ(loaded.size(), std::size(kExampleKit) + 2) << "two modules share one image";
}

TEST(KitLoadTest, AModuleWhoseBaseIsTakenIsRelocatedAndWorks)
{
    if (RanInFreshProcess()) return;  // a process in which no module of the kit ever stood
    FreshSettings settings;
    const KitModule& first = *Switches().front();
    void* wanted = reinterpret_cast<void*>(static_cast<uintptr_t>(first.imageBase));
    void* taken = VirtualAlloc(wanted, 0x10000, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_EQ(taken, wanted) << "the module's base is not free in a new process";
    {
        GaugeHost host;
        ASSERT_TRUE(host.Load(KitModulePath(first))) << host.Error();
        EXPECT_NE(Word(host.Module()), first.imageBase) << "loaded over memory that was taken";
        host.Install(0);
        host.Initialize();
        ASSERT_NE(host.ClickArea(), nullptr);
        EXPECT_TRUE(InsideImage(host.Module(), reinterpret_cast<const void*>(host.ClickArea()->function)))
            << "the mouse function's address was not relocated";
        EXPECT_EQ(host.Value(), 0.0);
        ASSERT_TRUE(host.Click());
        EXPECT_EQ(host.Value(), 1.0);
        host.Kill();
        EXPECT_THAT(host.Recorder().Faults(), testing::IsEmpty());
    }
    EXPECT_EQ(ReadValue(first.stateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
    VirtualFree(taken, 0, MEM_RELEASE);
}

TEST(KitPanelTest, EachSwitchMovesExactlyItsOwnLampsAndStoresItsOwnPosition)
{
    FreshSettings settings;
    KitPanel panel;
    panel.Load();
    panel.Start();
    std::map<std::string, int> positions;
    for (const KitModule* s : Switches()) positions[s->stateName] = 0;
    EXPECT_EQ(panel.Values(), Shown(positions)) << "as started:" << Names(panel.Values());
    for (const KitModule* s : ClickOrder()) {
        ASSERT_TRUE(panel.Host(*s).Click()) << s->gauge;
        positions[s->stateName] ^= 1;
        EXPECT_EQ(panel.Values(), Shown(positions)) << "after a click on " << s->gauge << ":" << Names(panel.Values());
    }
    ASSERT_EQ(positions, PositionsAfterTheClicks());
    panel.Stop();

    // Each switch stored its own position under its own name, and no lamp stored anything.
    std::set<std::string> stored, expected;
    for (const KitModule* s : Switches()) {
        expected.insert(s->stateName);
        EXPECT_EQ(ReadValue(s->stateName), (StoredValue{REG_BINARY, WordBytes(positions[s->stateName])})) << s->gauge;
    }
    EXPECT_EQ(StoredValueNames(), expected);

    // This process holds every block still: turn each word the other way, so that only the registry
    // can bring the positions back in the next process.
    for (const KitModule* s : Switches()) {
        SharedBlock block(s->stateName);
        ASSERT_TRUE(block.Ready());
        block.Write(!positions[s->stateName]);
    }
    EXPECT_EQ(RunCaseInNewProcess("KitPanelTest.DISABLED_ANewProcessBringsThemAllBack"), 0u)
        << "the new process did not see the switches and lamps as they were left";
}

// The second half of the test above, in a process of its own.
TEST(KitPanelTest, DISABLED_ANewProcessBringsThemAllBack)
{
    KitPanel panel;
    panel.Load();
    panel.Start();
    EXPECT_EQ(panel.Values(), Shown(PositionsAfterTheClicks())) << Names(panel.Values());
    panel.Stop();
}

}  // namespace
