// outputs_test.cpp - what gaugekit writes beside a kit's modules: the panel lines, the bench's panel
// with a comment that says where the bench finds the modules, the zip, the same bytes from the same
// files; and the compile plan of the same kit, the build's module calls and the tests' rows.
#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host_panel_reader.h"
#include "kit/kit_file.h"
#include "layout/image_base.h"
#include "layout/layout.h"
#include "layout/window_layout.h"
#include "outputs/compile_plan.h"
#include "outputs/kit_outputs.h"
#include "outputs/zip_writer.h"

namespace {

using gaugekit::Kit;
using gaugekit::Place;

constexpr char kSmallKit[] = "# a small panel\n"
                             "switch BATTERY SWT00010\n"
                             "lamp BATTERY_ON follows BATTERY green\n"
                             "lamp FAR_AWAY SWT00042 at=300,200\n";

class SmallKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::string> faults, notes;
        ASSERT_TRUE(gaugekit::ParseKit(kSmallKit, "small.kit", "small", &kit_, &faults));
        std::string fault;
        ASSERT_TRUE(gaugekit::LayOut(kit_, &places_, &notes, &fault)) << fault;
        bases_ = gaugekit::ImageBases({"BATTERY", "BATTERY_ON", "FAR_AWAY"});
    }
    Kit kit_;
    std::vector<Place> places_;
    std::vector<uint32_t> bases_;
};

std::string Hex8(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// The panel lines in the host's own form, or the later versions' when the kit asks for it, each
// read back by the tests' own reader of the host's format as a window's gauges.
TEST_F(SmallKit, ThePanelLinesInEitherForm)
{
    const struct {
        const char* line;  // the kit's gauge_lines line, or none
        const char* lines;
        const char* gauge;  // the gauge name the reader finds after "!", for the first gauge
    } forms[] = {
        {"", "gauge00=BATTERY, 16, 16\r\ngauge01=BATTERY_ON, 28, 119\r\ngauge02=FAR_AWAY, 300, 200\r\n", ""},
        {"gauge_lines host\n",
         "gauge00=BATTERY, 16, 16\r\ngauge01=BATTERY_ON, 28, 119\r\ngauge02=FAR_AWAY, 300, 200\r\n", ""},
        {"gauge_lines later\n",
         "gauge00=BATTERY!BATTERY, 16, 16\r\ngauge01=BATTERY_ON!BATTERY_ON, 28, 119\r\ngauge02=FAR_AWAY!FAR_AWAY, 300, "
         "200\r\n",
         "BATTERY"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.line);
        Kit kit;
        std::vector<std::string> faults;
        ASSERT_TRUE(gaugekit::ParseKit(std::string(kSmallKit) + form.line, "small.kit", "small", &kit, &faults));
        const std::string lines = gaugekit::PanelLines(kit, places_);
        EXPECT_EQ(lines, form.lines);
        test_reader::Panel panel;
        std::string error;
        ASSERT_TRUE(
            test_reader::ReadPanelConfig("[Window Titles]\r\nwindow00=W\r\n[Window00]\r\n" + lines, &panel, &error))
            << error;
        ASSERT_EQ(panel.windows.at(0).gauges.size(), 3u);
        const test_reader::Gauge& first = panel.windows[0].gauges[0];
        EXPECT_EQ(first.module, "BATTERY");
        EXPECT_EQ(first.gauge, form.gauge);
        EXPECT_EQ(first.x, 16);
        EXPECT_EQ(first.y, 16);
    }
}

// The whole window, read back by the tests' own reader as a panel configuration of its own: its
// title, its background, size_mm the background's width, the placement keys the kit gives, and
// its gauges where the layout put them, above each control its placard's room.
TEST(WindowTest, TheWholeWindowAsTheHostReadsIt)
{
    Kit kit;
    std::vector<std::string> faults, notes;
    ASSERT_TRUE(gaugekit::ParseKit(std::string("window \"Electrics\" position=4 visible=no ident=120\n") + kSmallKit,
                                   "small.kit", "small", &kit, &faults))
        << faults.at(0);
    gaugekit::WindowLayout window;
    ASSERT_TRUE(gaugekit::LayOutWindow(kit, &window, &notes, &faults)) << faults.at(0);
    const std::string text = gaugekit::WindowLines(kit, window.places, window.backgroundName, window.plateWidth);
    test_reader::Panel panel;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(text, &panel, &error)) << error << "\n" << text;
    ASSERT_EQ(panel.windows.size(), 1u);
    const test_reader::Window& read = panel.windows[0];
    EXPECT_EQ(read.title, "Electrics");
    EXPECT_EQ(read.keys, (std::map<std::string, std::string>{{"file", "small.bmp"},
                                                             {"size_mm", std::to_string(window.plateWidth)},
                                                             {"position", "4"},
                                                             {"visible", "0"},
                                                             {"ident", "120"}}));
    ASSERT_EQ(read.gauges.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.gauges[i].module, kit.gauges[i].name);
        EXPECT_EQ(read.gauges[i].x, window.places[i].x);
        EXPECT_EQ(read.gauges[i].y, window.places[i].y);
    }
    // The switch stands below its placard's room; the lamp that follows it, with none, below it.
    EXPECT_GT(window.places[0].y, 16 + 3);
    EXPECT_GT(window.places[1].y, window.places[0].y + 95);
}

// The bench looks for a panel's modules in the folder --gauges names, else in its own: the panel's
// comment says so, and its lines name the modules from there.
TEST_F(SmallKit, TheBenchPanelSaysWhereTheBenchFindsTheModules)
{
    EXPECT_EQ(gaugekit::BenchPanel(kit_, places_),
              "; small.panel - the gauges of small.kit on the panel bench. The bench looks for the modules in the\r\n"
              "; folder --gauges names, or else in its own; these stand beside this file, so in its folder run:\r\n"
              "; panelbench small.panel --gauges .\r\n"
              "[Window00]\r\n"
              "gauge00=BATTERY!BATTERY, 16, 16\r\n"
              "gauge01=BATTERY_ON!BATTERY_ON, 28, 119\r\n"
              "gauge02=FAR_AWAY!FAR_AWAY, 300, 200\r\n");
    EXPECT_EQ(gaugekit::BenchPanel(kit_, places_, "kits/small"),
              "; small.panel - the gauges of small.kit on the panel bench. The bench looks for the modules in the\r\n"
              "; folder --gauges names, or else in its own; these stand in kits/small/ below panelbench.exe's "
              "folder:\r\n"
              "; panelbench kits/small/small.panel\r\n"
              "[Window00]\r\n"
              "gauge00=kits/small/BATTERY!BATTERY, 16, 16\r\n"
              "gauge01=kits/small/BATTERY_ON!BATTERY_ON, 28, 119\r\n"
              "gauge02=kits/small/FAR_AWAY!FAR_AWAY, 300, 200\r\n");
}

TEST(BenchPanelTest, AKitNameWithSpacesIsQuotedInTheCommand)
{
    Kit kit;
    std::vector<std::string> faults;
    ASSERT_TRUE(gaugekit::ParseKit("lamp A SWT00001\n", "my kit.kit", "my kit", &kit, &faults));
    const std::string panel = gaugekit::BenchPanel(kit, {{16, 16}});
    EXPECT_NE(panel.find("; panelbench \"my kit.panel\" --gauges .\r\n"), std::string::npos) << panel;
}

TEST_F(SmallKit, TheBuildsModuleCalls)
{
    EXPECT_EQ(gaugekit::CompilePlanCMake(kit_, bases_, {false, true, false}),
              "# kit.cmake - the modules of small.kit, written by gaugekit-plan when the build folder is configured.\n"
              "add_kind_module(KIND switch NAME BATTERY TARGET ${KIT_TARGET_PREFIX}BATTERY OUTPUT_DIR "
              "\"${KIT_OUTPUT_DIR}\" STATE_NAME SWT00010 IMAGE_BASE " +
                  Hex8(bases_[0]) +
                  ")\n"
                  "add_kind_module(KIND lamp NAME BATTERY_ON TARGET ${KIT_TARGET_PREFIX}BATTERY_ON OUTPUT_DIR "
                  "\"${KIT_OUTPUT_DIR}\" STATE_NAME SWT00010 IMAGE_BASE " +
                  Hex8(bases_[1]) +
                  " RESOURCE_DIRS \"${KIT_ART_DIR}/BATTERY_ON\")\n"
                  "add_kind_module(KIND lamp NAME FAR_AWAY TARGET ${KIT_TARGET_PREFIX}FAR_AWAY OUTPUT_DIR "
                  "\"${KIT_OUTPUT_DIR}\" STATE_NAME SWT00042 IMAGE_BASE " +
                  Hex8(bases_[2]) +
                  ")\n"
                  "set(KIT_MODULES BATTERY BATTERY_ON FAR_AWAY)\n");
}

TEST_F(SmallKit, TheTestsRows)
{
    EXPECT_EQ(gaugekit::TestRows(kit_, bases_, places_),
              "// kit_modules.inc - the modules of small.kit, written by gaugekit-plan when the build folder is\n"
              "// configured: GAUGE_KIT_MODULE(kit, kind, name, state name, colour, image base, x, y, art folder).\n"
              "GAUGE_KIT_MODULE(\"small\", Switch, \"BATTERY\", \"SWT00010\", \"\", " +
                  Hex8(bases_[0]) +
                  ", 16, 16, \"\")\n"
                  "GAUGE_KIT_MODULE(\"small\", Lamp, \"BATTERY_ON\", \"SWT00010\", \"green\", " +
                  Hex8(bases_[1]) +
                  ", 28, 119, \"\")\n"
                  "GAUGE_KIT_MODULE(\"small\", Lamp, \"FAR_AWAY\", \"SWT00042\", \"red\", " +
                  Hex8(bases_[2]) + ", 300, 200, \"\")\n");
}

// The kinds of several icons and of settings: each line's kind and settings as the build compiles
// them, each field by its keyword, the lamp test in every light, a switch's state word compared as
// it is and a control's of more positions within them, a light without a state name of its own.
TEST(FurtherKindsPlanTest, TheBuildsModuleCallsCarryEachTemplateAndItsSettings)
{
    Kit kit;
    std::vector<std::string> faults;
    ASSERT_TRUE(gaugekit::ParseKit("switch BATTERY SWT00010 start=up\n"
                                   "selector FUEL SWT00011 OFF,L,R start=R\n"
                                   "button PUMP SWT00012 \"PUMP\"\n"
                                   "annunciator LOW \"LOW\" flash when all FUEL=OFF PUMP=off\n"
                                   "lamp ON when BATTERY=down green\n"
                                   "lamp PLAIN follows BATTERY\n"
                                   "lamptest BATTERY\n",
                                   "kinds.kit", "kinds", &kit, &faults));
    const std::vector<uint32_t> bases = {0x64000000, 0x64100000, 0x64200000, 0x64300000, 0x64400000, 0x64500000};
    const std::string prefix = "TARGET ${KIT_TARGET_PREFIX}", out = " OUTPUT_DIR \"${KIT_OUTPUT_DIR}\"";
    EXPECT_EQ(gaugekit::CompilePlanCMake(kit, bases, {false, true, true, true, true, false}),
              "# kit.cmake - the modules of kinds.kit, written by gaugekit-plan when the build folder is configured.\n"
              "add_kind_module(KIND switch_start NAME BATTERY " +
                  prefix + "BATTERY" + out +
                  " STATE_NAME SWT00010 START 1 IMAGE_BASE 0x64000000)\n"
                  "add_kind_module(KIND selector NAME FUEL " +
                  prefix + "FUEL" + out +
                  " STATE_NAME SWT00011 POSITIONS 3 START 2 IMAGE_BASE 0x64100000"
                  " RESOURCE_DIRS \"${KIT_ART_DIR}/FUEL\")\n"
                  "add_kind_module(KIND button NAME PUMP " +
                  prefix + "PUMP" + out +
                  " STATE_NAME SWT00012 START 0 TERMS SWT00012=1/2 LAMP_TEST SWT00010=1 IMAGE_BASE 0x64200000"
                  " RESOURCE_DIRS \"${KIT_ART_DIR}/PUMP\")\n"
                  "add_kind_module(KIND annunciator NAME LOW " +
                  prefix + "LOW" + out +
                  " LIGHT_MODE all TERMS SWT00011=0/3 SWT00012=0/2 LAMP_TEST SWT00010=1 FLASHING IMAGE_BASE "
                  "0x64300000 RESOURCE_DIRS \"${KIT_ART_DIR}/LOW\")\n"
                  "add_kind_module(KIND lamp_when NAME ON " +
                  prefix + "ON" + out +
                  " TERMS SWT00010=0 LAMP_TEST SWT00010=1 IMAGE_BASE 0x64400000 RESOURCE_DIRS \"${KIT_ART_DIR}/ON\")\n"
                  "add_kind_module(KIND lamp_when NAME PLAIN " +
                  prefix + "PLAIN" + out +
                  " TERMS SWT00010=1 LAMP_TEST SWT00010=1 IMAGE_BASE 0x64500000)\n"
                  "set(KIT_MODULES BATTERY FUEL PUMP LOW ON PLAIN)\n");
    std::vector<Place> places(6, Place{16, 16});
    const std::string rows = gaugekit::TestRows(kit, bases, places);
    for (const char* row : {"GAUGE_KIT_MODULE(\"kinds\", SwitchStart, \"BATTERY\", \"SWT00010\", \"\", 0x64000000",
                            "GAUGE_KIT_MODULE(\"kinds\", Selector, \"FUEL\", \"SWT00011\", \"\", 0x64100000",
                            "GAUGE_KIT_MODULE(\"kinds\", Button, \"PUMP\", \"SWT00012\", \"red\", 0x64200000",
                            "GAUGE_KIT_MODULE(\"kinds\", Annunciator, \"LOW\", \"\", \"red\", 0x64300000",
                            "GAUGE_KIT_MODULE(\"kinds\", LampWhen, \"ON\", \"\", \"green\", 0x64400000",
                            "GAUGE_KIT_MODULE(\"kinds\", LampWhen, \"PLAIN\", \"\", \"red\", 0x64500000"})
        EXPECT_NE(rows.find(row), std::string::npos) << row << " in\n" << rows;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The bytes Python's zipfile module writes for the same entries, stored, dated 1980-01-01 00:00,
// made on Unix with rw-r--r--: what the kit tool made before gaugekit, and any unzip reads.
TEST(KitZipTest, TheSameBytesAsAZipLibraryWritesForTheSameEntries)
{
    const std::string asciiNames = FromHex(
        "504b0304140000000000000021008316dc8c0100000001000000070000006b2f612e67617578504b03041400000000000000210023"
        "7c74f613000000130000000b0000006b2f70616e656c2e636667676175676530303d4121412c20312c20320d0a504b010214031400"
        "00000000000021008316dc8c0100000001000000070000000000000000000000a481000000006b2f612e676175504b010214031400"
        "0000000000002100237c74f613000000130000000b0000000000000000000000a481260000006b2f70616e656c2e636667504b0506"
        "00000000020002006e000000620000000000");
    EXPECT_EQ(gaugekit::KitZip("k", {{"a.gau", "x"}, {"panel.cfg", "gauge00=A!A, 1, 2\r\n"}}), asciiNames);
}

// An entry's name as Explorer before Windows 10 reads it: ASCII as it is; any other in the OEM code
// page that spells it (or most of it, "_" for the rest), never marked as UTF-8, with the UTF-8 name
// and the CRC of the header's name in Info-ZIP's Unicode path field beside it.
TEST(KitZipTest, ANameOutsideAsciiInAnOemCodePageWithItsUnicodePath)
{
    const struct {
        const char* utf8;
        std::string header;  // as Python's codecs spell it in the code page named
    } cases[] = {
        {"small/BATTERY.gau", "small/BATTERY.gau"},
        {"\xC3\x84rger/a.gau", "\x8E"
                               "rger/a.gau"},  // 437
        {"\xC3\x80la/x.gau", "\xB7"
                             "la/x.gau"},                                                                // 850
        {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7/x.gau", "\x84\xA2\xE2\xA4\x9E/x.gau"},                // 737
        {"\xD0\x9C\xD0\xBE\xD0\xB9 \xD0\xBA\xD0\xB8\xD1\x82/x.gau", "\x8C\xAE\xA9 \xAA\xA8\xE2/x.gau"},  // 866
        {"\xC3\x84rger \xE2\x9C\x88 kit/x.gau", "\x8E"
                                                "rger _ kit/x.gau"},  // no OEM code page has the plane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const gaugekit::ZipName name = gaugekit::EntryName(c.utf8);
        EXPECT_EQ(name.header, c.header);
        if (name.header == c.utf8) {
            EXPECT_EQ(name.extra, "");
            continue;
        }
        std::string field = FromHex("7570");
        const uint32_t size = static_cast<uint32_t>(5 + strlen(c.utf8)), crc = gaugekit::Crc32(c.header);
        field += {static_cast<char>(size & 0xFF), static_cast<char>(size >> 8), '\x01'};
        for (int i = 0; i < 4; ++i) field.push_back(static_cast<char>(crc >> (8 * i) & 0xFF));
        EXPECT_EQ(name.extra, field + c.utf8);
    }
    // In the archive, both headers carry the name and the field, and no flag.
    const std::string zip = gaugekit::KitZip("\xC3\x84rger", {{"a.gau", "x"}});
    const gaugekit::ZipName name = gaugekit::EntryName("\xC3\x84rger/a.gau");
    EXPECT_EQ(zip.substr(6, 2), std::string(2, '\0')) << "flags";
    EXPECT_EQ(zip.substr(26, 4), FromHex("0b001500")) << "the name's 11 bytes, the field's 21";
    EXPECT_EQ(zip.substr(30, name.header.size() + name.extra.size()), name.header + name.extra);
    const size_t directory = zip.find(FromHex("504b0102"));
    ASSERT_NE(directory, std::string::npos);
    EXPECT_EQ(zip.substr(directory + 8, 2), std::string(2, '\0')) << "flags";
    EXPECT_EQ(zip.substr(directory + 46, name.header.size() + name.extra.size()), name.header + name.extra);
}

TEST(KitZipTest, EntriesInTheirOrderEachWithItsSizeAndCrcAndTheSameBytesEachTime)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"BATTERY.gau", std::string(700, 'B')}, {"ALPHA.gau", std::string("\0\x01\xFF", 3)}, {"panel.cfg", ""}};
    const std::string zip = gaugekit::KitZip("small", files);
    EXPECT_EQ(gaugekit::KitZip("small", files), zip);
    // Walk the local headers: each names small/FILE, holds the content stored, and its CRC.
    size_t at = 0;
    auto field = [&](size_t offset, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(zip[at + offset + i]);
        return value;
    };
    for (const auto& [name, content] : files) {
        ASSERT_LE(at + 30, zip.size());
        EXPECT_EQ(field(0, 4), 0x04034B50u) << name;
        EXPECT_EQ(field(8, 2), 0u) << name;  // stored
        EXPECT_EQ(field(14, 4), gaugekit::Crc32(content)) << name;
        EXPECT_EQ(field(18, 4), content.size()) << name;
        EXPECT_EQ(field(22, 4), content.size()) << name;
        const uint32_t nameLength = field(26, 2);
        EXPECT_EQ(zip.substr(at + 30, nameLength), "small/" + name);
        EXPECT_EQ(zip.substr(at + 30 + nameLength, content.size()), content) << name;
        at += 30 + nameLength + content.size();
    }
    EXPECT_EQ(field(0, 4), 0x02014B50u);  // the central directory follows the last entry
}

TEST(KitZipTest, TheCrcOfKnownStrings)
{
    EXPECT_EQ(gaugekit::Crc32(""), 0u);
    EXPECT_EQ(gaugekit::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(gaugekit::Crc32("x"), 0x8CDC1683u);
}

}  // namespace
