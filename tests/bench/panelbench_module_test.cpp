// panelbench_module_test.cpp - panelbench.exe given a module it cannot use: copies of the delivered
// switch with one record or bitmap header made wild are refused with exit code 2 and what is wrong,
// before any of their routines runs, so a --live run leaves the stored position as it was.
#include "bench_test_support.h"
#include "build_settings.h"
#include "gauge_host.h"
#include "pe_image.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

uint32_t Rva(const GaugeHost& host, const void* address)
{
    return static_cast<uint32_t>(static_cast<const uint8_t*>(address) -
                                 reinterpret_cast<const uint8_t*>(host.Module()));
}

// Where the byte at `rva` of the loaded image comes from in the module's file.
long FileOffset(HMODULE module, uint32_t rva)
{
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva >= section->VirtualAddress && rva - section->VirtualAddress < section->SizeOfRawData) {
            return static_cast<long>(section->PointerToRawData + (rva - section->VirtualAddress));
        }
    }
    ADD_FAILURE() << "no section of the file holds " << Hex(rva);
    return -1;
}

// A word of the switch's image to change in a copy of its file, and what the bench then says.
struct Wild {
    uint32_t rva;
    uint32_t value;
    std::string message;  // after "panelbench: ", "{module}" standing for the copy's path
};

const BITMAPINFOHEADER* Background(const GaugeHost& host)
{
    HRSRC found = FindResourceA(host.Module(), MAKEINTRESOURCEA(255), MAKEINTRESOURCEA(2));
    return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(host.Module(), found)));
}

struct ModuleCase {
    const char* name;
    bool list;  // --list the copy, else --render --live a panel of it
    Wild (*aim)(const GaugeHost& host);
};

const ModuleCase kModules[] = {
    {"ValueCallbackOutside", false,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &h.Icon()->valueCallback), 0xDEAD0000u,
                     "{panel}: line 1 (gauge00): {module}: element " + Offset(h, h.Icon()) +
                         "'s value callback at 0xDEAD0000 lies outside the module"};
     }},
    {"InstallIntoData", false,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &h.Header()->install), Word(h.Header()),
                     "{panel}: line 1 (gauge00): {module}: gauge TAVR_TOGGLE's install routine at " +
                         Offset(h, h.Header()) + " is not in the module's code"};
     }},
    {"GaugeOutside", true,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &h.Linkage()->gauges[0]), 0xDEAD0000u,
                     "{module}: Linkage's gauge 1's header at 0xDEAD0000 lies outside the module"};
     }},
    // 0x40000000 columns of 4 rows would be a gigabyte; counted in 32 bits it came to nothing.
    {"BackgroundWiderThanItsResource", false,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &Background(h)->biWidth), 0x40000000u,
                     "{panel}: line 1 (gauge00): TAVR_TOGGLE bitmap 255 is shorter than its header says or has no "
                     "full colour table"};
     }},
};

void PrintTo(const ModuleCase& c, std::ostream* out) { *out << c.name; }

class WildModuleTest : public testing::TestWithParam<ModuleCase> {};

TEST_P(WildModuleTest, IsRefusedBeforeAnyRoutineRuns)
{
    const ModuleCase& c = GetParam();
    std::string folder = WorkPath(std::string("wild-") + c.name);
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string copy = folder + "/TAVR_TOGGLE.gau";
    ASSERT_TRUE(CopyFileA(ModulePath("TAVR_TOGGLE").c_str(), copy.c_str(), FALSE)) << GetLastError();
    Wild wild;
    {
        GaugeHost original;  // the delivered file, loaded, to find where each record is
        ASSERT_TRUE(original.Load(ModulePath("TAVR_TOGGLE"))) << original.Error();
        wild = c.aim(original);
        long offset = FileOffset(original.Module(), wild.rva);
        ASSERT_GE(offset, 0);
        FILE* file = fopen(copy.c_str(), "r+b");
        ASSERT_NE(file, nullptr) << copy;
        ASSERT_EQ(fseek(file, offset, SEEK_SET), 0);
        ASSERT_EQ(fwrite(&wild.value, sizeof wild.value, 1, file), 1u);
        fclose(file);
    }
    FreshSettings settings;
    const StoredValue planted{REG_DWORD, {1, 0, 0, 0}};
    PlantValue(kToggleStateName, planted.type, planted.bytes);

    std::string panel = WriteWorkFile(std::string("wild-") + c.name + ".panel",
                                      "gauge00=" + folder + "/TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\n");
    std::string output;
    DWORD code = c.list ? RunBench("--list " + Quoted(copy), output)
                        : RunBench(Quoted(panel) + " --render " + Quoted(folder + "/out.png") + " --live", output);
    EXPECT_EQ(code, 2u);
    std::string message = "panelbench: " + wild.message;
    for (const auto& [name, value] : {std::pair{"{panel}", panel}, std::pair{"{module}", copy}}) {
        size_t at = message.find(name);
        if (at != std::string::npos) message.replace(at, strlen(name), value);
    }
    EXPECT_EQ(output, message + "\r\n");
    EXPECT_EQ(ReadValue(kToggleStateName), planted) << "a routine of the module ran: its kill stored";
}

INSTANTIATE_TEST_SUITE_P(SwitchCopies, WildModuleTest, testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
