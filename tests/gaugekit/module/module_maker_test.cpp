// module_maker_test.cpp - gaugekit's stamped modules against the compiler's: for the delivered pair
// (under the delivered names, state names and bases), for every module of the example kit and of
// the tests' own-art kit, and for a switch with a long click, the module MakeModule stamps from the
// line is the one the compiler built for it, byte for byte; where it is not, each differing field
// is named. And the orders no module can carry are refused.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "art/own_art.h"
#include "build_settings.h"
#include "carried/templates.h"
#include "kit/kit_file.h"
#include "kit_modules.h"
#include "module/module_maker.h"
#include "module/module_orders.h"
#include "pe_file.h"
#include "test_support.h"

namespace {

std::string Hex(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// The fields in which two modules differ, each named; empty when they are the same file.
std::vector<std::string> Differences(const std::string& stamped, const std::string& compiled)
{
    std::vector<std::string> found;
    pe::File a, b;
    std::string error;
    if (!pe::File::Parse(stamped, &a, &error)) return {"the stamped module: " + error};
    if (!pe::File::Parse(compiled, &b, &error)) return {"the compiled module: " + error};

    struct Field {
        const char* name;
        uint32_t offset;
        bool wide;
    };
    const Field fields[] = {
        {"NumberOfSections", pe::field::kNumberOfSections, false},
        {"TimeDateStamp", pe::field::kTimeDateStamp, true},
        {"Characteristics", pe::field::kCharacteristics, false},
        {"SizeOfCode", pe::field::kSizeOfCode, true},
        {"SizeOfInitializedData", pe::field::kSizeOfInitializedData, true},
        {"SizeOfUninitializedData", pe::field::kSizeOfUninitializedData, true},
        {"AddressOfEntryPoint", pe::field::kAddressOfEntryPoint, true},
        {"ImageBase", pe::field::kImageBase, true},
        {"SectionAlignment", pe::field::kSectionAlignment, true},
        {"FileAlignment", pe::field::kFileAlignment, true},
        {"MajorSubsystemVersion", pe::field::kMajorSubsystemVersion, false},
        {"SizeOfImage", pe::field::kSizeOfImage, true},
        {"SizeOfHeaders", pe::field::kSizeOfHeaders, true},
        {"CheckSum", pe::field::kCheckSum, true},
        {"DllCharacteristics", pe::field::kDllCharacteristics, false},
    };
    for (const Field& f : fields) {
        uint32_t x = f.wide ? a.Header32(f.offset) : a.Header16(f.offset);
        uint32_t y = f.wide ? b.Header32(f.offset) : b.Header16(f.offset);
        if (x != y) found.push_back(std::string(f.name) + " " + Hex(x) + ", compiled " + Hex(y));
    }
    for (unsigned d = 0; d < 16; ++d) {
        pe::DataDirectory x = a.Directory(d), y = b.Directory(d);
        if (x.rva != y.rva || x.size != y.size) {
            found.push_back("data directory " + std::to_string(d) + " " + Hex(x.rva) + "+" + Hex(x.size) +
                            ", compiled " + Hex(y.rva) + "+" + Hex(y.size));
        }
    }
    if (a.Sections().size() != b.Sections().size()) return found.push_back("the number of sections"), found;
    for (size_t i = 0; i < a.Sections().size(); ++i) {
        const pe::Section& x = a.Sections()[i];
        const pe::Section& y = b.Sections()[i];
        std::string at = "section " + std::to_string(i) + " (" + y.name + ") ";
        if (x.name != y.name) found.push_back(at + "name " + x.name);
        if (x.virtualAddress != y.virtualAddress || x.virtualSize != y.virtualSize) {
            found.push_back(at + "at " + Hex(x.virtualAddress) + "+" + Hex(x.virtualSize) + ", compiled " +
                            Hex(y.virtualAddress) + "+" + Hex(y.virtualSize));
        }
        if (x.rawPointer != y.rawPointer || x.data.size() != y.data.size()) {
            found.push_back(at + "raw data at " + Hex(x.rawPointer) + "+" + Hex(uint32_t(x.data.size())));
        }
        if (x.characteristics != y.characteristics) found.push_back(at + "characteristics " + Hex(x.characteristics));
        size_t first = std::string::npos, count = 0;
        for (size_t k = 0; k < std::min(x.data.size(), y.data.size()); ++k) {
            if (x.data[k] == y.data[k]) continue;
            if (first == std::string::npos) first = k;
            ++count;
        }
        if (count) {
            found.push_back(at + std::to_string(count) + " bytes differ from RVA " +
                            Hex(x.virtualAddress + uint32_t(first)));
        }
    }
    pe::ExportTable ex, ey;
    if (!a.Exports(&ex, &error) || !b.Exports(&ey, &error)) return found.push_back("exports: " + error), found;
    if (ex.dllName != ey.dllName) found.push_back("export name " + ex.dllName + ", compiled " + ey.dllName);
    std::vector<pe::ImportedDll> ix, iy;
    if (!a.Imports(&ix, &error) || !b.Imports(&iy, &error)) return found.push_back("imports: " + error), found;
    for (size_t i = 0; i < std::max(ix.size(), iy.size()); ++i) {
        if (i >= ix.size() || i >= iy.size() || ix[i].dll != iy[i].dll || ix[i].functions != iy[i].functions) {
            found.push_back("imports of DLL " + std::to_string(i));
        }
    }
    std::vector<pe::Resource> rx, ry;
    if (!a.Resources(&rx, &error) || !b.Resources(&ry, &error)) return found.push_back("resources: " + error), found;
    if (rx.size() != ry.size()) found.push_back(std::to_string(rx.size()) + " resources");
    for (size_t i = 0; i < std::min(rx.size(), ry.size()); ++i) {
        const pe::ResourceId& name = ry[i].name;
        std::string label = "resource " + (name.named ? name.name : std::to_string(name.id));
        if (!(rx[i].type == ry[i].type) || !(rx[i].name == ry[i].name) || rx[i].language != ry[i].language) {
            found.push_back(label + ": another type, name or language");
        } else if (rx[i].data != ry[i].data) {
            found.push_back(label + ": other bytes");
        }
    }
    if (found.empty() && stamped != compiled) found.push_back("bytes outside every field above");
    return found;
}

struct Line {
    std::string label;  // for the test's name
    ModuleKind kind;
    std::string gauge, stateName, colour;
    uint32_t imageBase;
    std::string kit;         // "" for a delivered module or the long click's
    std::string art;         // the kit's art folder for it, or ""
    bool longClick = false;  // the switch with a click of 120 KB, from GAUGE_LONG_CLICK_DIR
};

void PrintTo(const Line& line, std::ostream* out) { *out << line.label; }

std::vector<Line> Lines()
{
    std::vector<Line> lines = {
        {"TAVR_TOGGLE", ModuleKind::Switch, "TAVR_TOGGLE", kToggleStateName, "", 0x63100000, "", ""},
        {"TAVR_BULB", ModuleKind::Lamp, "TAVR_BULB", kBulbStateName, "", 0x63200000, "", ""},
        {"LONG_CLICK", ModuleKind::Switch, "LONG_CLICK", "SWT00093", "", 0x64400000, "", "", true},
    };
    for (const auto* kit : {&kExampleKit, &kOwnArtKit}) {
        for (const KitModule& m : *kit) {
            ModuleKind kind =
                m.kind == ModuleKind::Switch ? ModuleKind::Switch : ModuleKind::Lamp;
            lines.push_back(
                {std::string(m.kit) + "_" + m.gauge, kind, m.gauge, m.stateName, m.colour, m.imageBase, m.kit, m.art});
        }
    }
    return lines;
}

gaugekit::ModuleOrder Order(ModuleKind kind, const std::string& gauge, const std::string& stateName,
                            uint32_t imageBase, const gaugekit::ModuleArt& art)
{
    gaugekit::ModuleOrder order;
    order.kind = kind;
    order.gaugeName = gauge;
    order.stateName = stateName;
    order.imageBase = imageBase;
    order.art = art;
    return order;
}

class StampedModuleTest : public testing::TestWithParam<Line> {};

TEST_P(StampedModuleTest, IsTheCompiledModule)
{
    const Line& line = GetParam();
    gaugekit::ModuleOrder order = Order(line.kind, line.gauge, line.stateName, line.imageBase, {});
    ASSERT_TRUE(gaugekit::GeneratedArt(line.kind, line.colour, &order.art)) << line.colour;
    if (!line.art.empty()) {
        // The builder's own files, read and checked as a kit run reads them.
        gaugekit::KitGauge gauge;
        gauge.kind = line.kind;
        gauge.name = line.gauge;
        gauge.colour = line.colour;
        gauge.art = line.art;
        gaugekit::ModuleArt generated = order.art;
        std::vector<std::string> faults;
        ASSERT_TRUE(
            gaugekit::ReadGaugeArt(gauge, FromEnvironment("GAUGE_KIT_FIXTURE_" + line.kit), generated, &order.art, &faults))
            << testing::PrintToString(faults);
    }
    std::string folder = line.longClick     ? FromEnvironment("GAUGE_LONG_CLICK_DIR")
                         : line.kit.empty() ? FromEnvironment("GAUGE_DIST_DIR")
                                            : FromEnvironment("GAUGE_KIT_COMPILED_FOLDER_" + line.kit);
    if (line.longClick) order.art.click = ReadAll(folder + "/art/klick.wav");
    std::string stamped, error;
    ASSERT_TRUE(gaugekit::MakeModule(order, &stamped, &error)) << error;

    std::string compiled = ReadAll(folder + "/" + line.gauge + ".gau");
    ASSERT_FALSE(compiled.empty());
    EXPECT_EQ(Differences(stamped, compiled), std::vector<std::string>{});
    EXPECT_TRUE(stamped == compiled) << "the stamped module is not the compiled one";
}

INSTANTIATE_TEST_SUITE_P(EveryLine, StampedModuleTest, testing::ValuesIn(Lines()),
                         [](const testing::TestParamInfo<Line>& info) { return TestName(info.param.label); });

// The kits of the other kinds: each module stamped from the order gaugekit makes of its line
// (its template, settings and drawn or generated art) against the one the build compiled from
// the settings and pictures gaugekit-plan gave it.
struct KindLine {
    const char* kit;
    const char* gauge;
};

void PrintTo(const KindLine& line, std::ostream* out) { *out << line.kit << "_" << line.gauge; }

#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art) {kit, gauge},
constexpr KindLine kKindLines[] = {
#include "kit_cockpit/kit_modules.inc"
#include "test_kit_kinds/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE

// The orders of the kit's every module, read once from its file.
const std::vector<gaugekit::ModuleOrder>& KitOrders(const std::string& kitName)
{
    static std::map<std::string, std::vector<gaugekit::ModuleOrder>> made;
    auto found = made.find(kitName);
    if (found != made.end()) return found->second;
    std::vector<gaugekit::ModuleOrder>& orders = made[kitName];
    const std::string path = FromEnvironment("GAUGE_KIT_FILE_" + kitName);
    gaugekit::Kit kit;
    std::vector<std::string> faults;
    EXPECT_TRUE(gaugekit::ReadKit(path, &kit, &faults)) << testing::PrintToString(faults);
    const size_t slash = path.find_last_of('/');
    EXPECT_TRUE(gaugekit::KitModuleOrders(kit, path.substr(0, slash), &orders, &faults))
        << testing::PrintToString(faults);
    return orders;
}

class StampedKindTest : public testing::TestWithParam<KindLine> {};

TEST_P(StampedKindTest, IsTheCompiledModule)
{
    const KindLine& line = GetParam();
    const gaugekit::ModuleOrder* order = nullptr;
    for (const gaugekit::ModuleOrder& each : KitOrders(line.kit)) {
        if (each.gaugeName == line.gauge) order = &each;
    }
    ASSERT_NE(order, nullptr) << line.gauge << " is no gauge of the kit file";
    std::string stamped, error;
    ASSERT_TRUE(gaugekit::MakeModule(*order, &stamped, &error)) << error;
    const std::string compiled =
        ReadAll(FromEnvironment(std::string("GAUGE_KIT_COMPILED_FOLDER_") + line.kit) + "/" + line.gauge + ".gau");
    ASSERT_FALSE(compiled.empty());
    EXPECT_EQ(Differences(stamped, compiled), std::vector<std::string>{});
    EXPECT_TRUE(stamped == compiled) << "the stamped module is not the compiled one";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StampedKindTest, testing::ValuesIn(kKindLines),
                         [](const testing::TestParamInfo<KindLine>& info) {
                             return TestName(std::string(info.param.kit) + "_" + info.param.gauge);
                         });

// The orders no module can carry, each with its reason.
TEST(MakeModuleRefusal, RefusesWhatNoModuleCanCarry)
{
    gaugekit::ModuleArt switchArt, lampArt;
    ASSERT_TRUE(gaugekit::GeneratedArt(ModuleKind::Switch, "", &switchArt));
    ASSERT_TRUE(gaugekit::GeneratedArt(ModuleKind::Lamp, "green", &lampArt));
    gaugekit::ModuleArt noClick = switchArt, withClick = lampArt, notBitmap = switchArt;
    noClick.click.clear();
    withClick.click = switchArt.click;
    notBitmap.background = "GIF89a and more";
    const ModuleKind kSwitch = ModuleKind::Switch, kLamp = ModuleKind::Lamp;
    struct Case {
        gaugekit::ModuleOrder order;
        const char* error;
    } cases[] = {
        {Order(kSwitch, "", "SWT00001", 0x64000000, switchArt), "a gauge name of 0 characters"},
        {Order(kSwitch, std::string(33, 'A'), "SWT00001", 0x64000000, switchArt), "a gauge name of 33 characters"},
        {Order(kLamp, "LAMP", "SWT1", 0x64000000, lampArt), "a state name not of eight characters"},
        {Order(kLamp, "LAMP", "SWT00001", 0x64008000, lampArt), "an image base not on a 64 KB boundary"},
        {Order(kLamp, "LAMP", "SWT00001", 0, lampArt), "an image base not on a 64 KB boundary"},
        {Order(kSwitch, "SWITCH", "SWT00001", 0x64000000, noClick), "a switch without its click"},
        {Order(kLamp, "LAMP", "SWT00001", 0x64000000, withClick), "a lamp with a click"},
        {Order(kSwitch, "SWITCH", "SWT00001", 0x64000000, notBitmap), "the background is no .bmp file"},
    };
    for (const Case& c : cases) {
        std::string module = "untouched", error;
        EXPECT_FALSE(gaugekit::MakeModule(c.order, &module, &error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(module, "untouched") << c.error;
    }
}

// The generated art is there for every lamp colour and none else; a switch has one set.
TEST(GeneratedArt, HasEveryColourOfTheKitFile)
{
    gaugekit::ModuleArt art;
    for (const char* colour : {"", "red", "green", "amber", "blue", "white"}) {
        EXPECT_TRUE(gaugekit::GeneratedArt(ModuleKind::Lamp, colour, &art)) << colour;
        EXPECT_TRUE(art.click.empty()) << colour;
    }
    EXPECT_FALSE(gaugekit::GeneratedArt(ModuleKind::Lamp, "purple", &art));
    EXPECT_FALSE(gaugekit::GeneratedArt(ModuleKind::Switch, "red", &art));
    ASSERT_TRUE(gaugekit::GeneratedArt(ModuleKind::Switch, "", &art));
    // The delivered switch's files, as the source tree holds them.
    EXPECT_TRUE(art.first == ReadAll(SourcePath("kinds/switch/resources/lever_down.bmp")));
    EXPECT_TRUE(art.click == ReadAll(SourcePath("kinds/control/resources/klick.wav")));
    ASSERT_TRUE(gaugekit::GeneratedArt(ModuleKind::Lamp, "", &art));
    EXPECT_TRUE(art.second == ReadAll(SourcePath("kinds/lamp/resources/lit.bmp")));
}

}  // namespace
