// install_test.cpp - a kit installed into an aircraft of a simulator tree the tests make, and taken
// out again: panel.cfg compared byte for byte after an install, a second install and an uninstall,
// and read back by the tests' own reader of the host's format; every refusal leaving both folders
// as they were; what the user changed since left; two aircraft sharing a kit's modules; and
// gaugekit.exe given the paths as a Windows user types them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "aircraft_panel.h"
#include "bitmap_file_reader.h"
#include "host_panel_reader.h"
#include "install/install.h"
#include "kit_folders.h"

namespace {

using gaugekit::KitReport;

const char kSmallKit[] = "switch BATTERY SWT00010\n"
                         "lamp BATTERY_ON follows BATTERY green\n";
const char kPanel[] = "FS98/Aircraft/Kestrel/Panel";
const char kGauges[] = "FS98/Gauges";

// The aircraft's title lines end with the compass's; the kit's title goes after it, its section at
// the file's end, after a blank line, as the file's sections stand.
std::string WithWindow(const std::string& original, const std::string& title, const std::string& section)
{
    std::string text = original;
    const std::string last = "WINDOW03=Compass\r\n";
    text.insert(text.find(last) + last.size(), title);
    return text + "\r\n" + section;
}

class InstallTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        original_ = AircraftPanelBytes();
        Write(std::string(kPanel) + "/panel.cfg", original_);
        Write(std::string(kPanel) + "/kestrel_main.bmp", "the aircraft's background");
        Write(std::string(kGauges) + "/Kestrel_Airspeed.gau", "the aircraft maker's airspeed");
        Write(std::string(kGauges) + "/TAVR_TOGGLE.gau", "the delivered switch");
        Write("kits/small.kit", kSmallKit);
        panel_ = Folder(kPanel);
        gauges_ = Folder(kGauges);
    }

    gaugekit::KitOutcome Install(KitReport* report, const std::string& kit = "kits/small.kit",
                                 const std::string& panel = kPanel)
    {
        return gaugekit::InstallKit(Path(kit), Path(panel), "", report);
    }
    gaugekit::KitOutcome Uninstall(KitReport* report, const std::string& kit = "kits/small.kit",
                                   const std::string& panel = kPanel)
    {
        return gaugekit::UninstallKit(Path(kit), Path(panel), "", report);
    }
    void Installed(const std::string& kit = "kits/small.kit", const std::string& panel = kPanel)
    {
        KitReport report;
        ASSERT_EQ(Install(&report, kit, panel), gaugekit::kKitMade) << Joined(report.faults);
    }
    // The simulator's Gauges folder, as gaugekit finds it from the panel folder and names it.
    std::string Gauges() const { return gaugekit::RealPath(Path(kGauges)); }
    // Both folders as the case began.
    void Unchanged(const std::string& why)
    {
        EXPECT_EQ(Difference(Folder(kPanel), panel_), "") << why;
        EXPECT_EQ(Difference(Folder(kGauges), gauges_), "") << why;
    }

    std::string original_;
    Files panel_, gauges_;
};

TEST_F(InstallTest, TheKitBecomesTheNextWindowAndGoesAgainWithEveryByteBack)
{
    KitReport report;
    ASSERT_EQ(Install(&report), gaugekit::kKitMade) << Joined(report.faults);
    // Its section: its background, size_mm the background's width, the gauges below their placards.
    const std::string installed = WithWindow(original_, "window04=small\r\n",
                                             "[Window04]\r\n"
                                             "file=small.bmp\r\n"
                                             "size_mm=85\r\n"
                                             "gauge00=BATTERY, 16, 26\r\n"
                                             "gauge01=BATTERY_ON, 28, 129\r\n");
    Files panel = Folder(kPanel);
    EXPECT_TRUE(panel.at("panel.cfg") == installed) << panel.at("panel.cfg");
    EXPECT_TRUE(panel.at("panel.cfg.bak1") == original_);
    EXPECT_EQ(report.made, "kit small installed: window 4 \"small\" of " + gaugekit::JoinPath(Path(kPanel), "panel.cfg") +
                               " (the earlier one kept as panel.cfg.bak1), 2 modules in " + Gauges() +
                               ", its background small.bmp beside panel.cfg");

    // The host's reading of it, by the tests' own reader: the four windows as they were, and the kit's.
    test_reader::Panel read;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(installed, &read, &error)) << error;
    ASSERT_EQ(read.windows.size(), 5u);
    EXPECT_EQ(read.windows[4].title, "small");
    EXPECT_THAT(read.windows[4].gauges,
                testing::ElementsAre(test_reader::Gauge{0, "BATTERY", "", 16, 26, 0, 0},
                                     test_reader::Gauge{1, "BATTERY_ON", "", 28, 129, 0, 0}));
    EXPECT_EQ(read.windows[4].keys, (std::map<std::string, std::string>{{"file", "small.bmp"}, {"size_mm", "85"}}));
    // Its background beside panel.cfg, as the kit's own run draws it.
    Files made;
    ASSERT_EQ(gaugekit::MakeKit(Path("kits/small.kit"), Path("made"), &report), gaugekit::kKitMade);
    made = Folder("made");
    EXPECT_TRUE(panel.at("small.bmp") == made.at("small.bmp"));

    // The modules are the kit's own, beside the simulator's.
    Files gauges = Folder(kGauges);
    EXPECT_TRUE(gauges.at("BATTERY.gau") == made.at("BATTERY.gau"));
    EXPECT_TRUE(gauges.at("BATTERY_ON.gau") == made.at("BATTERY_ON.gau"));
    EXPECT_EQ(gauges.at("Kestrel_Airspeed.gau"), "the aircraft maker's airspeed");

    // Again: nothing to change, so nothing changes and no backup is made.
    report = KitReport();
    ASSERT_EQ(Install(&report), gaugekit::kKitMade) << Joined(report.faults);
    EXPECT_EQ(Difference(Folder(kPanel), panel), "");
    EXPECT_EQ(Difference(Folder(kGauges), gauges), "");

    report = KitReport();
    ASSERT_EQ(Uninstall(&report), gaugekit::kKitMade) << Joined(report.faults);
    Files after = Folder(kPanel);
    EXPECT_TRUE(after.at("panel.cfg") == original_) << after.at("panel.cfg");
    EXPECT_TRUE(after.at("panel.cfg.bak2") == installed);
    after.erase("panel.cfg.bak1");
    after.erase("panel.cfg.bak2");
    EXPECT_EQ(Difference(after, panel_), "");
    EXPECT_EQ(Difference(Folder(kGauges), gauges_), "");
    EXPECT_EQ(Joined(report.notes), "removed " + gaugekit::JoinPath(Gauges(), "BATTERY.gau") + "\nremoved " +
                                        gaugekit::JoinPath(Gauges(), "BATTERY_ON.gau") + "\nremoved " +
                                        gaugekit::JoinPath(Path(kPanel), "small.bmp") + "\n");
}

// A changed kit installed again replaces the lines the last install wrote where they stand, and
// what the builder added to panel.cfg since stays, before and after it.
TEST_F(InstallTest, AChangedKitReplacesItsLinesInPlace)
{
    Installed();
    std::string cfg = Folder(kPanel).at("panel.cfg") + "\r\n// the builder's own note at the end\r\n";
    cfg.insert(cfg.find("[Window00]"), "; a comment the builder added\r\n");
    Write(std::string(kPanel) + "/panel.cfg", cfg);
    Write("kits/small.kit", "switch BATTERY SWT00010 at=40,40\n");
    KitReport report;
    ASSERT_EQ(Install(&report), gaugekit::kKitMade) << Joined(report.faults);
    std::string expected = cfg;
    const std::string lines = "size_mm=85\r\ngauge00=BATTERY, 16, 26\r\ngauge01=BATTERY_ON, 28, 129\r\n";
    expected.replace(expected.find(lines), lines.size(), "size_mm=109\r\ngauge00=BATTERY, 40, 40\r\n");
    EXPECT_TRUE(Folder(kPanel).at("panel.cfg") == expected) << Folder(kPanel).at("panel.cfg");
    EXPECT_EQ(Joined(report.notes), "removed " + gaugekit::JoinPath(Gauges(), "BATTERY_ON.gau") + "\n");
    EXPECT_EQ(Folder(kGauges).count("BATTERY_ON.gau"), 0u);

    ASSERT_EQ(Uninstall(&report), gaugekit::kKitMade) << Joined(report.faults);
    std::string back = original_ + "\r\n// the builder's own note at the end\r\n";
    back.insert(back.find("[Window00]"), "; a comment the builder added\r\n");
    EXPECT_TRUE(Folder(kPanel).at("panel.cfg") == back) << Folder(kPanel).at("panel.cfg");
}

// Uninstall takes out what is as the install wrote it, and leaves what the builder changed since,
// saying so: an edited gauge line keeps the kit's window, an edited module stays.
TEST_F(InstallTest, WhatTheBuilderChangedSinceIsLeftAndSaid)
{
    Installed();
    std::string cfg = Folder(kPanel).at("panel.cfg");
    cfg.replace(cfg.find("gauge01=BATTERY_ON, 28, 129"), 27, "gauge01=BATTERY_ON, 30, 129");
    Write(std::string(kPanel) + "/panel.cfg", cfg);
    std::string module = Folder(kGauges).at("BATTERY_ON.gau");
    module[80] ^= 1;
    Write(std::string(kGauges) + "/BATTERY_ON.gau", module);
    KitReport report;
    ASSERT_EQ(Uninstall(&report), gaugekit::kKitMade) << Joined(report.faults);
    EXPECT_TRUE(Folder(kPanel).at("panel.cfg") == cfg);
    EXPECT_TRUE(Folder(kGauges).at("BATTERY_ON.gau") == module);
    EXPECT_EQ(Folder(kGauges).count("BATTERY.gau"), 0u);
    const std::string cfgPath = gaugekit::JoinPath(Path(kPanel), "panel.cfg");
    ASSERT_EQ(report.notes.size(), 4u) << Joined(report.notes);
    EXPECT_EQ(report.notes[0].rfind("left window 4 in " + cfgPath + ": changed since the install (line 74: ", 0), 0u)
        << report.notes[0];
    EXPECT_EQ(report.notes[1], "removed " + gaugekit::JoinPath(Gauges(), "BATTERY.gau"));
    EXPECT_EQ(report.notes[2],
              "left " + gaugekit::JoinPath(Gauges(), "BATTERY_ON.gau") + ": changed since gaugekit installed it");
    EXPECT_EQ(report.notes[3], "removed " + gaugekit::JoinPath(Path(kPanel), "small.bmp"));
    // The aircraft holds no install of the kit any more.
    EXPECT_EQ(Uninstall(&report), gaugekit::kKitNotWritten);
}

// A kit that names a window the aircraft has puts its gauge lines after that window's last gauge,
// draws no background, and leaves every other line of the section as it was; by title or number.
TEST_F(InstallTest, AKitIntoAWindowTheAircraftHas)
{
    for (const char* line : {"window into \"Main Panel\"", "window into 0"}) {
        SCOPED_TRACE(line);
        Write("kits/small.kit", std::string(line) + "\n" + kSmallKit);
        KitReport report;
        ASSERT_EQ(Install(&report), gaugekit::kKitMade) << Joined(report.faults);
        std::string expected = original_;
        const std::string last = "gauge04=TAVR_BULB, 88, 193\r\n";
        expected.insert(expected.find(last) + last.size(), "gauge05=BATTERY, 16, 26\r\ngauge06=BATTERY_ON, 28, 129\r\n");
        const Files panel = Folder(kPanel);
        EXPECT_TRUE(panel.at("panel.cfg") == expected) << panel.at("panel.cfg");
        EXPECT_EQ(panel.count("small.bmp"), 0u);
        EXPECT_EQ(report.made, "kit small installed: 2 gauges in window 0 of " +
                                   gaugekit::JoinPath(Path(kPanel), "panel.cfg") +
                                   " (the earlier one kept as panel.cfg.bak1), 2 modules in " + Gauges());
        ASSERT_EQ(Uninstall(&report), gaugekit::kKitMade) << Joined(report.faults);
        EXPECT_TRUE(Folder(kPanel).at("panel.cfg") == original_);
        for (const char* backup : {"panel.cfg.bak1", "panel.cfg.bak2"}) Remove(std::string(kPanel) + "/" + backup);
        Unchanged(line);
    }
}

// The cockpit kit as the builder's guide takes it: the aircraft's next window, its placards on its
// background, every other byte of panel.cfg as it was, and the original back after the uninstall.
TEST_F(InstallTest, TheCockpitKitBecomesAWindowOfTheAircraft)
{
    std::string kit;
    std::string error;
    ASSERT_TRUE(gaugekit::ReadWholeFile(SourcePath("kits/cockpit.kit"), 1 << 20, &kit, &error)) << error;
    Write("kits/cockpit.kit", kit);
    KitReport report;
    ASSERT_EQ(Install(&report, "kits/cockpit.kit"), gaugekit::kKitMade) << Joined(report.faults);
    const Files panel = Folder(kPanel);
    test_reader::Panel read;
    ASSERT_TRUE(test_reader::ReadPanelConfig(panel.at("panel.cfg"), &read, &error)) << error;
    ASSERT_EQ(read.windows.size(), 5u);
    const test_reader::Window& cockpit = read.windows[4];
    EXPECT_EQ(cockpit.keys.at("file"), "cockpit.bmp");
    EXPECT_EQ(cockpit.gauges.size(), 14u);
    // Taking the kit's lines out again leaves the original, byte for byte.
    std::string without = panel.at("panel.cfg");
    const size_t title = without.find("window04=");
    without.erase(title, without.find("\r\n", title) + 2 - title);
    without.erase(without.find("\r\n[Window04]"));
    EXPECT_TRUE(without == original_);
    // The placards stand on its background, above the gauges.
    BitmapFile background;
    ASSERT_TRUE(ReadBitmapFile(panel.at("cockpit.bmp"), &background, &error)) << error;
    EXPECT_EQ(std::to_string(background.width), cockpit.keys.at("size_mm"));
    int lettered = 0;
    for (int y = 0; y < background.height; ++y) {
        for (int x = 0; x < background.width; ++x) lettered += background.At(x, y).r > 150;
    }
    EXPECT_GT(lettered, 200);
    ASSERT_EQ(Uninstall(&report, "kits/cockpit.kit"), gaugekit::kKitMade) << Joined(report.faults);
    EXPECT_TRUE(Folder(kPanel).at("panel.cfg") == original_);
    EXPECT_EQ(Difference(Folder(kGauges), gauges_), "");
}

// The host reads panel.cfg in the ANSI code page (Windows-1252 on Western systems, and Wine's): a
// title of accented letters goes in as that code page spells it, and a kit that names the window so
// finds it again; a window whose background the host could not find by its name, and no title to
// show, is refused, nothing changed.
TEST_F(InstallTest, TitlesAndNamesInTheHostsCodePage)
{
    if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
    Write("kits/small.kit", "window \"\xC3\x89lectrique\"\n" + std::string(kSmallKit));
    Installed();
    const std::string cfg = Folder(kPanel).at("panel.cfg");
    EXPECT_NE(cfg.find("WINDOW03=Compass\r\nwindow04=\xC9lectrique\r\n"), std::string::npos) << cfg;
    Write("kits/more.kit", "window into \"\xC3\x89LECTRIQUE\"\nswitch PUMP SWT00020 at=200,40\n");
    Installed("kits/more.kit");
    EXPECT_NE(Folder(kPanel).at("panel.cfg").find("gauge02=PUMP, 200, 40\r\n"), std::string::npos)
        << Folder(kPanel).at("panel.cfg");

    const std::string greek = "kits/\xCE\xBA\xCF\x8C\xCE\xBA\xCF\x80\xCE\xB9\xCF\x84.kit";
    Write(greek, "switch FUEL SWT00030\n");
    panel_ = Folder(kPanel);
    gauges_ = Folder(kGauges);
    KitReport report;
    EXPECT_EQ(Install(&report, greek), gaugekit::kKitRefused);
    EXPECT_EQ(Joined(report.faults),
              Path(greek) +
                  ": the kit's name \xCE\xBA\xCF\x8C\xCE\xBA\xCF\x80\xCE\xB9\xCF\x84, which names the window's "
                  "background \xCE\xBA\xCF\x8C\xCE\xBA\xCF\x80\xCE\xB9\xCF\x84.bmp and, with no window line, its "
                  "title, holds \xCE\xBA (U+03BA), which the host cannot read: it reads panel.cfg in the ANSI "
                  "code page (1252 here), which has no such letter: name the kit file in its letters (and give "
                  "the window a title: window \"TITLE\"); nothing is installed\n");
    Unchanged("a kit whose window the host cannot read");
}

// Two aircraft with the same kit share its modules: the first uninstall leaves them to the other.
TEST_F(InstallTest, TwoAircraftShareTheModulesUntilTheLastIsUninstalled)
{
    const std::string other = "FS98/Aircraft/Other/Panel";
    Write(other + "/panel.cfg", "[Window Titles]\r\nwindow00=Main\r\n\r\n[Window00]\r\nfile=main.bmp\r\n");
    Installed();
    Installed("kits/small.kit", other);
    KitReport report;
    ASSERT_EQ(Uninstall(&report), gaugekit::kKitMade) << Joined(report.faults);
    EXPECT_EQ(Folder(kGauges).count("BATTERY.gau"), 1u) << "the other aircraft's module went";
    EXPECT_EQ(Joined(report.notes), "removed " + gaugekit::JoinPath(Path(kPanel), "small.bmp") + "\n");
    ASSERT_EQ(Uninstall(&report, "kits/small.kit", other), gaugekit::kKitMade) << Joined(report.faults);
    EXPECT_EQ(Difference(Folder(kGauges), gauges_), "");
}

// gaugekit.exe given the folders as a Windows user types them: a drive letter and backslashes, and
// for the uninstall the same folder in other letter case and with a backslash at its end.
TEST_F(InstallTest, TheProgramTakesWindowsPathsAsTyped)
{
    std::string error;
    for (const char* folder : {"C:\\FS98", "C:\\kits"}) ASSERT_TRUE(gaugekit::RemoveTree(folder, &error)) << error;
    for (const auto& file : panel_) {
        ASSERT_TRUE(gaugekit::MakeDirectories("C:\\FS98\\Aircraft\\Kestrel\\Panel", &error)) << error;
        ASSERT_TRUE(gaugekit::WriteWholeFile("C:\\FS98\\Aircraft\\Kestrel\\Panel\\" + file.first, file.second, &error));
    }
    ASSERT_TRUE(gaugekit::MakeDirectories("C:\\FS98\\Gauges", &error)) << error;
    ASSERT_TRUE(gaugekit::MakeDirectories("C:\\kits", &error)) << error;
    ASSERT_TRUE(gaugekit::WriteWholeFile("C:\\kits\\small.kit", kSmallKit, &error)) << error;
    std::string output;
    EXPECT_EQ(RunGaugekit({"C:\\kits\\small.kit", "--install", "C:\\FS98\\Aircraft\\Kestrel\\Panel"}, &output), 0u)
        << output;
    // Each line within the 79 columns a console of 80 shows whole.
    EXPECT_EQ(output, "kit small installed: window 4 \"small\" of\n"
                      "  C:\\FS98\\Aircraft\\Kestrel\\Panel\\panel.cfg (the earlier one kept as\n"
                      "  panel.cfg.bak1), 2 modules in C:\\FS98\\Gauges, its background small.bmp beside\n"
                      "  panel.cfg\n");
    EXPECT_EQ(RunGaugekit({"C:\\kits\\small.kit", "--uninstall", "c:\\fs98\\aircraft\\kestrel\\panel\\"}, &output),
              0u)
        << output;
    EXPECT_EQ(output, "removed C:\\FS98\\Gauges\\BATTERY.gau\nremoved C:\\FS98\\Gauges\\BATTERY_ON.gau\nremoved "
                      "c:\\fs98\\aircraft\\kestrel\\panel\\small.bmp\nkit small "
                      "uninstalled from c:\\fs98\\aircraft\\kestrel\\panel\\panel.cfg (the\n"
                      "  earlier one kept as panel.cfg.bak2)\n");
    std::string cfg;
    ASSERT_TRUE(gaugekit::ReadWholeFile("C:\\FS98\\Aircraft\\Kestrel\\Panel\\panel.cfg", 1 << 20, &cfg, &error));
    EXPECT_TRUE(cfg == original_);
    std::vector<std::string> names;
    ASSERT_TRUE(gaugekit::ListDirectory("C:\\FS98\\Gauges", &names, &error)) << error;
    EXPECT_THAT(names, testing::IsEmpty());
    for (const char* folder : {"C:\\FS98", "C:\\kits"}) EXPECT_TRUE(gaugekit::RemoveTree(folder, &error)) << error;
}

// Each refusal writes nothing in either folder, and says why with the file.
struct Refusal {
    const char* what;
    const char* fault;  // a part of the faults
};
const Refusal kRefusals[] = {
    {"another maker's module of a kit's name", "BATTERY.gau: gaugekit did not write it (another maker's gauge of the same file name?), so it is not written over"},
    {"a panel configuration it cannot read back", "panel.cfg:1: UTF-16 text"},
    {"every window taken", "panel.cfg: no window for the kit: "},
    {"a read-only panel configuration", "panel.cfg: read-only, so it is not changed"},
    {"a module in use", "BATTERY.gau: in use by another program ("},
    {"the last install's lines changed", "panel.cfg:74: this line was changed since it was written"},
    {"a panel folder outside a simulator", "the simulator's Gauges folder cannot be told from it"},
};

class InstallRefusalTest : public InstallTest, public testing::WithParamInterface<Refusal> {};

TEST_P(InstallRefusalTest, ChangesNothing)
{
    const std::string what = GetParam().what;
    std::string panel = kPanel;
    HMODULE loaded = nullptr;
    if (what == "another maker's module of a kit's name") {
        Write(std::string(kGauges) + "/BATTERY.gau", "another maker's BATTERY gauge");
    } else if (what == "a panel configuration it cannot read back") {
        Write(std::string(kPanel) + "/panel.cfg", std::string("\xFF\xFE[\0W\0i\0n\0", 10));
    } else if (what == "every window taken") {
        std::string cfg = "[Window Titles]\r\n";
        for (int i = 0; i < 64; ++i) cfg += "window" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=W\r\n";
        Write(std::string(kPanel) + "/panel.cfg", cfg);
    } else if (what == "a read-only panel configuration") {
        ASSERT_TRUE(SetFileAttributesA(Path(kPanel + std::string("/panel.cfg")).c_str(), FILE_ATTRIBUTE_READONLY));
    } else if (what == "a module in use") {
        Installed();
        Write("kits/small.kit", "switch BATTERY SWT00011\nlamp BATTERY_ON follows BATTERY green\n");
        const std::string module = Path(std::string(kGauges) + "/BATTERY.gau");
        loaded = LoadLibraryA(module.c_str());
        ASSERT_NE(loaded, nullptr) << GetLastError();
    } else if (what == "the last install's lines changed") {
        Installed();
        std::string cfg = Folder(kPanel).at("panel.cfg");
        cfg.replace(cfg.find("gauge01=BATTERY_ON, 28, 129"), 27, "gauge01=BATTERY_ON, 30, 129");
        Write(std::string(kPanel) + "/panel.cfg", cfg);
        Write("kits/small.kit", "switch BATTERY SWT00010\n");
    } else if (what == "a panel folder outside a simulator") {
        panel = "elsewhere/Panel";
        Write(panel + "/panel.cfg", original_);
    }
    const Files before = Folder(panel), gauges = Folder(kGauges);
    KitReport report;
    EXPECT_EQ(Install(&report, "kits/small.kit", panel), gaugekit::kKitNotWritten);
    if (loaded) FreeLibrary(loaded);
    SetFileAttributesA(Path(kPanel + std::string("/panel.cfg")).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_NE(Joined(report.faults).find(GetParam().fault), std::string::npos) << Joined(report.faults);
    EXPECT_EQ(report.made, "");
    EXPECT_EQ(Difference(Folder(panel), before), "");
    EXPECT_EQ(Difference(Folder(kGauges), gauges), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, InstallRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return TestName(info.param.what); });

}  // namespace
