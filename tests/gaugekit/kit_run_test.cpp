// kit_run_test.cpp - a whole kit run, as gaugekit makes one: the files of the kit's folder, the
// zip's entries, a run again over an earlier one, a refused kit, any folder name, the generated art
// given back to a kit, and the modules made working in the stand-in host.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "bitmap_file_reader.h"
#include "folder/sha256.h"
#include "host_panel_reader.h"
#include "kit_folders.h"
#include "make_kit.h"
#include "platform/files.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

using gaugekit::KitOutcome;
using gaugekit::KitReport;
const char kSmallKit[] = "# a small panel\n"
                         "switch BATTERY SWT00010\n"
                         "lamp BATTERY_ON follows BATTERY green\n"
                         "lamp FAR_AWAY SWT00042 at=300,200\n";

uint32_t Little(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
    return value;
}

struct ZipEntry {
    std::string name, content;
    uint32_t method = 0, time = 0, attributes = 0;
};

// The entries of a zip in the order of its central directory, each read from its local header.
std::vector<ZipEntry> ZipEntries(const std::string& zip)
{
    std::vector<ZipEntry> entries;
    if (zip.size() < 22 || Little(zip, zip.size() - 22, 4) != 0x06054b50) {
        ADD_FAILURE() << "no end of central directory record at the zip's end";
        return entries;
    }
    const uint32_t count = Little(zip, zip.size() - 12, 2);
    size_t at = Little(zip, zip.size() - 6, 4);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(Little(zip, at, 4), 0x02014b50u) << "central entry " << i;
        ZipEntry entry;
        entry.method = Little(zip, at + 10, 2);
        entry.time = Little(zip, at + 12, 4);
        entry.attributes = Little(zip, at + 38, 4);
        const uint32_t size = Little(zip, at + 20, 4);
        const uint32_t nameLength = Little(zip, at + 28, 2);
        const uint32_t extra = Little(zip, at + 30, 2), comment = Little(zip, at + 32, 2);
        const uint32_t local = Little(zip, at + 42, 4);
        entry.name = zip.substr(at + 46, nameLength);
        EXPECT_EQ(Little(zip, local, 4), 0x04034b50u) << entry.name;
        const size_t data = local + 30 + Little(zip, local + 26, 2) + Little(zip, local + 28, 2);
        entry.content = zip.substr(data, size);
        entries.push_back(entry);
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

class KitRunTest : public ScratchTest {
protected:
    // The kit file at `relative` made into its own folder (or `out`); the run must succeed.
    KitReport Make(const std::string& relative, const std::string& out = "")
    {
        KitReport report;
        const KitOutcome outcome = gaugekit::MakeKit(Path(relative), out.empty() ? "" : Path(out), &report);
        EXPECT_EQ(outcome, gaugekit::kKitMade) << Joined(report.faults);
        return report;
    }

    // The files a kit of this text makes in a folder no run has written before.
    Files Fresh(const std::string& name, const std::string& text, const Files& art = {})
    {
        const std::string folder = "fresh" + std::to_string(++fresh_);
        for (const auto& file : art) Write(folder + "/" + file.first, file.second);
        Write(folder + "/" + name + ".kit", text);
        Make(folder + "/" + name + ".kit");
        return Folder(folder + "/" + name);
    }

    int fresh_ = 0;
};

TEST_F(KitRunTest, TheFolderHoldsTheModulesThePanelLinesTheBenchPanelAndTheZip)
{
    Write("small.kit", kSmallKit);
    const KitReport report = Make("small.kit");
    EXPECT_EQ(Joined(report.notes),
              Path("small.kit") + ":4: note: lamp FAR_AWAY follows SWT00042, which no switch of this kit publishes\n");
    EXPECT_EQ(report.made, "kit small: 3 modules, panel.cfg, window.cfg, small.bmp, small.panel and small.zip in " + Path("small"));

    const Files files = Folder("small");
    EXPECT_THAT(Names(files),
                testing::ElementsAre("BATTERY.gau", "BATTERY_ON.gau", "FAR_AWAY.gau", "gaugekit.files", "panel.cfg",
                                     "small.bmp", "small.panel", "small.zip", "window.cfg"));
    // The switch below its placard, the lamp below it, the lamp the kit places where it says.
    EXPECT_EQ(files.at("panel.cfg"), "gauge00=BATTERY, 16, 26\r\n"
                                     "gauge01=BATTERY_ON, 28, 129\r\n"
                                     "gauge02=FAR_AWAY, 300, 200\r\n");
    for (const char* module : {"BATTERY.gau", "BATTERY_ON.gau", "FAR_AWAY.gau"})
        EXPECT_EQ(files.at(module).substr(0, 2), "MZ") << module;

    // The zip holds what is handed on, the modules and the panel lines, under the kit's folder,
    // stored as they are, each with the one fixed time (1980-01-01 00:00, the earliest a zip
    // entry can carry) and a plain file's permissions, whatever the files' own.
    const std::vector<ZipEntry> entries = ZipEntries(files.at("small.zip"));
    std::vector<std::string> names;
    for (const ZipEntry& entry : entries) {
        names.push_back(entry.name);
        EXPECT_EQ(entry.method, 0u) << entry.name;
        EXPECT_EQ(entry.time, 0x00210000u) << entry.name;
        EXPECT_EQ(entry.attributes, 0100644u << 16) << entry.name;
        EXPECT_TRUE(entry.content == files.at(entry.name.substr(entry.name.find('/') + 1)))
            << entry.name << " holds other bytes than the folder's file";
    }
    EXPECT_THAT(names, testing::ElementsAre("small/BATTERY.gau", "small/BATTERY_ON.gau", "small/FAR_AWAY.gau",
                                            "small/panel.cfg", "small/window.cfg", "small/small.bmp"));
}

TEST_F(KitRunTest, TheBenchPanelNamesTheModulesWhereTheyAre)
{
    Write("small.kit", kSmallKit);
    Make("small.kit");
    const Files files = Folder("small");
    const std::string& panel = files.at("small.panel");
    EXPECT_NE(panel.find("[Window00]\r\n"), std::string::npos) << panel;
    // Each gauge line names a module the bench finds from the panel file's own folder.
    size_t lines = 0;
    for (size_t at = panel.find("\ngauge"); at != std::string::npos; at = panel.find("\ngauge", at + 1)) {
        const size_t file = panel.find('=', at) + 1;
        const std::string module = panel.substr(file, panel.find('!', at) - file) + ".gau";
        EXPECT_EQ(gaugekit::KindOf(gaugekit::JoinPath(Path("small"), module)), gaugekit::FileKind::kRegular)
            << module << " in\n"
            << panel;
        ++lines;
    }
    EXPECT_EQ(lines, 3u) << panel;
}

// The same kit gives the same files byte for byte in any folder: names with spaces, and names
// outside any ANSI code page, which only the wide file functions reach.
TEST_F(KitRunTest, AnyFolderGivesTheSameFiles)
{
    Write("plain/small.kit", kSmallKit);
    Make("plain/small.kit");
    const Files expected = Folder("plain/small");
    ASSERT_EQ(expected.size(), 9u);
    for (const char* folder : {"with spaces in it", "\xCE\xA0\xCE\xAF\xCE\xBD\xCE\xB1\xCE\xBA\xCE\xB1\xCF\x82",
                               "\xE9\xA3\x9B\xE8\xA1\x8C\xE6\xA9\x9F \xE3\x83\x91\xE3\x83\x8D\xE3\x83\xAB"}) {
        SCOPED_TRACE(folder);
        Write(std::string(folder) + "/small.kit", kSmallKit);
        Make(std::string(folder) + "/small.kit");
        EXPECT_EQ(Difference(Folder(std::string(folder) + "/small"), expected), "");
        // and once more over itself
        Make(std::string(folder) + "/small.kit", std::string(folder) + "/again");
        EXPECT_EQ(Difference(Folder(std::string(folder) + "/again"), expected), "");
    }
}

// gaugekit.exe itself, given its paths through a wide command line as Windows hands them on.
TEST_F(KitRunTest, TheProgramTakesAnyPathItsSystemAllows)
{
    Write("plain/small.kit", kSmallKit);
    Make("plain/small.kit");
    const std::string greek = "\xCE\xA0\xCE\xAF\xCE\xBD\xCE\xB1\xCE\xBA\xCE\xB1\xCF\x82 kit";
    const std::string japanese = "\xE5\x87\xBA\xE5\x8A\x9B";
    Write(greek + "/small.kit", kSmallKit);
    std::string output;
    EXPECT_EQ(RunGaugekit({Path(greek + "/small.kit")}, &output), 0u) << output;
    EXPECT_EQ(Difference(Folder(greek + "/small"), Folder("plain/small")), "");
    EXPECT_EQ(RunGaugekit({Path(greek + "/small.kit"), "--out", Path(japanese)}, &output), 0u) << output;
    EXPECT_EQ(Difference(Folder(japanese), Folder("plain/small")), "");
    // A kit's own name in any script names its folder, its panel file and its zip.
    const std::string cockpit = "\xCE\xBA\xCF\x8C\xCE\xBA\xCF\x80\xCE\xB9\xCF\x84";
    Write(greek + "/" + cockpit + ".kit", kSmallKit);
    std::string named;
    EXPECT_EQ(RunGaugekit({Path(greek + "/" + cockpit + ".kit")}, &named), 0u) << named;
    EXPECT_THAT(Names(Folder(greek + "/" + cockpit)),
                testing::ElementsAre("BATTERY.gau", "BATTERY_ON.gau", "FAR_AWAY.gau", "gaugekit.files", "panel.cfg",
                                     "window.cfg", cockpit + ".bmp", cockpit + ".panel", cockpit + ".zip"));
    // What it says names the folders as they are spelt, in UTF-8.
    EXPECT_EQ(Unwrapped(output),
              Path(greek + "/small.kit") +
                  ":4: note: lamp FAR_AWAY follows SWT00042, which no switch of this kit publishes\n"
                  "kit small: 3 modules, panel.cfg, window.cfg, small.bmp, small.panel and small.zip in " +
                  Path(japanese) + "\n");
}

// Started with a console of its own, as Explorer starts it for a kit file dropped on it, gaugekit
// asks for a key before that console's window closes; started from a console or with none, it
// ends as soon as it is done.
TEST_F(KitRunTest, ItWaitsForAKeyOnlyInAConsoleOfItsOwn)
{
    Write("small.kit", kSmallKit);
    const char kPause[] = "Press any key to close this window.\n";
    std::string output;
    EXPECT_EQ(RunGaugekit({Path("small.kit")}, &output), 0u) << output;
    EXPECT_EQ(output.find(kPause), std::string::npos) << output;
    EXPECT_EQ(RunGaugekit({Path("small.kit")}, &output, DETACHED_PROCESS), 0u) << output;
    EXPECT_EQ(output.find(kPause), std::string::npos) << output;
    // Its console waits for a key where it has a keyboard (RunGaugekit presses one), and ends at once
    // where it has none, as under Wine without a display.
    EXPECT_EQ(RunGaugekit({Path("small.kit")}, &output, CREATE_NEW_CONSOLE), 0u) << output;
    EXPECT_EQ(Unwrapped(output),
              Path("small.kit") +
                  ":4: note: lamp FAR_AWAY follows SWT00042, which no switch of this kit publishes\n"
                  "kit small: 3 modules, panel.cfg, window.cfg, small.bmp, small.panel and small.zip in " +
                  Path("small") + "\n" + kPause);
    EXPECT_EQ(RunGaugekit({Path("none.kit")}, &output, CREATE_NEW_CONSOLE), 2u) << output;
    EXPECT_NE(output.find(kPause), std::string::npos) << "no pause after a refusal:\n" << output;
    // A double click with no kit: the whole usage shows in the smallest window a double click opens,
    // Windows XP's of 80 x 25, no line of it broken, above the request for a key and its cursor's row.
    EXPECT_EQ(RunGaugekit({}, &output, CREATE_NEW_CONSOLE), 2u) << output;
    EXPECT_EQ(output.rfind("gaugekit: name a kit file\n\nusage: gaugekit NAME.kit [--out DIR]\n", 0), 0u) << output;
    EXPECT_NE(output.find("\nExit codes: "), std::string::npos) << output;
    ASSERT_GE(output.size(), sizeof kPause);
    EXPECT_EQ(output.substr(output.size() - (sizeof kPause - 1)), kPause);
    size_t rows = 1;  // the cursor's, below the last line
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1, ++rows)
        EXPECT_LE(end - start, 79u) << output.substr(start, end - start);
    EXPECT_LE(rows, 25u) << output;
}

// A kit named with its drive and no folder, "c:paths.kit", as a Command Prompt on that drive takes
// it: the kit in the drive's current folder, its folder made beside it there, its art found there.
TEST_F(KitRunTest, AKitNamedWithItsDriveIsMadeBesideIt)
{
    std::string error;
    for (const char* folder : {"C:\\kits", "C:\\paths"}) ASSERT_TRUE(gaugekit::RemoveTree(folder, &error)) << error;
    KitReport art;
    ASSERT_EQ(gaugekit::WriteGeneratedArt("lamp", "green", "C:\\kits\\green lamp", &art), gaugekit::kKitMade);
    ASSERT_TRUE(gaugekit::WriteWholeFile("C:\\kits\\paths.kit",
                                         std::string(kSmallKit) + "lamp OWN SWT00010 art=\"green lamp\"\n", &error))
        << error;
    wchar_t earlier[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, earlier), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\kits"));
    std::string output;
    const DWORD code = RunGaugekit({"c:paths.kit"}, &output);
    SetCurrentDirectoryW(earlier);
    EXPECT_EQ(code, 0u) << output;
    EXPECT_NE(
        Unwrapped(output).find("kit paths: 4 modules, panel.cfg, window.cfg, paths.bmp, paths.panel and paths.zip in "
                               "c:paths\n"),
        std::string::npos)
        << output;
    EXPECT_EQ(gaugekit::KindOf("C:\\kits\\paths\\OWN.gau"), gaugekit::FileKind::kRegular);
    EXPECT_EQ(gaugekit::KindOf("C:\\paths"), gaugekit::FileKind::kMissing) << "made at the drive's root";
    for (const char* folder : {"C:\\kits", "C:\\paths"}) EXPECT_TRUE(gaugekit::RemoveTree(folder, &error)) << error;
}

// A run writes every file from the kit file and its art alone: after any change, the folder holds
// exactly what a first run of the changed kit makes, and nothing of the earlier run.
struct Rerun {
    const char* what;
    const char* before;   // the kit file of the first run
    const char* removed;  // an art file removed before the second run, or ""
    const char* after;    // the kit file of the second run
};
const Rerun kReruns[] = {
    {"a gauge dropped", kSmallKit, "", "switch BATTERY SWT00010\nlamp BATTERY_ON follows BATTERY green\n"},
    {"a gauge renamed", kSmallKit, "",
     "switch BATTERY SWT00010\nlamp BATTERY_LIT follows BATTERY green\nlamp FAR_AWAY SWT00042 at=300,200\n"},
    {"a picture removed from an art folder", "lamp LIT SWT00001 art=own\n", "own/lit.bmp",
     "lamp LIT SWT00001 art=own\n"},
    {"the art folder no longer named", "lamp LIT SWT00001 art=own\n", "", "lamp LIT SWT00001\n"},
    {"another colour", "lamp LIT SWT00001 amber\n", "", "lamp LIT SWT00001\n"},
};

class KitRerunTest : public KitRunTest, public testing::WithParamInterface<Rerun> {};

TEST_P(KitRerunTest, NothingOfAnEarlierRunSurvives)
{
    // Own art: the pictures of a green lamp, given to a red one.
    KitReport art;
    ASSERT_EQ(gaugekit::WriteGeneratedArt("lamp", "green", Path("green"), &art), gaugekit::kKitMade)
        << Joined(art.faults);
    const Files green = Folder("green");
    for (const auto& file : green) Write("own/" + file.first, file.second);

    Write("kit.kit", GetParam().before);
    Make("kit.kit");
    const Files first = Folder("kit");
    if (*GetParam().removed) Remove(GetParam().removed);
    Write("kit.kit", GetParam().after);
    Make("kit.kit");

    Files own = green;
    if (*GetParam().removed) own.erase(gaugekit::FileName(GetParam().removed));
    Files ownArt;
    for (const auto& file : own) ownArt["own/" + file.first] = file.second;
    const Files fresh = Fresh("kit", GetParam().after, ownArt);
    EXPECT_NE(Difference(first, fresh), "") << "the change makes no other files: the case shows nothing";
    EXPECT_EQ(Difference(Folder("kit"), fresh), "");
}

INSTANTIATE_TEST_SUITE_P(Changes, KitRerunTest, testing::ValuesIn(kReruns),
                         [](const testing::TestParamInfo<Rerun>& info) { return TestName(info.param.what); });

// A kit refused for any reason writes nothing: no folder where there was none, and an earlier
// run's folder byte for byte as it was.
struct Refusal {
    const char* what;
    const char* kit;
    const char* fault;  // the start of the first fault, after the kit file's path
};
const Refusal kRefusals[] = {
    {"a bad line", "switch BATTERY SWT00010\nlamp b SWT00001\n", ":2: bad name \"b\""},
    {"a missing art folder", "switch BATTERY SWT00010 art=none\n", ":1: art folder \"none\""},
    {"an art file that is no bitmap", "switch BATTERY SWT00010 art=broken\n", ":1: broken/background.bmp: "},
    {"a delivered module's name", "switch TAVR_TOGGLE SWT00010\n",
     ":1: bad name \"TAVR_TOGGLE\": TAVR_TOGGLE.gau would replace"},
    // What gaugekit cannot draw: the space a legend or label needs, and the space there is.
    {"a legend too long", "switch BATTERY SWT00010\nannunciator A \"FAR TOO LONG A LEGEND\" size=40x20 when BATTERY\n",
     ":2: legend \"FAR TOO LONG A LEGEND\" does not fit: it needs "},
    {"a button's legend too long", "button B SWT00010 \"WWWWWWWWWW|X\"\n",
     ":1: legend \"WWWWWWWWWW|X\" does not fit: it needs 70 x 14 pixels, the face has 30 x 30"},
    {"a label too long", "selector S SWT00010 OFF,WWWWWWWWWWWW\n",
     ":1: label \"WWWWWWWWWWWW\" does not fit: it needs "},
    {"a placard's letter the font lacks", "switch BATTERY SWT00010 label=\"ON \xE6\x97\xA5\"\n",
     ":1: the placard \"ON \xE6\x97\xA5\": the legend font has no letter \xE6\x97\xA5 (U+65E5)"},
    // A placard the kit's own positions put off the window's plate, or under another gauge.
    {"a placard off the plate", "switch BATTERY SWT00010 at=0,4\n",
     ":1: the placard of BATTERY would stand off the window's plate, above or left of it: place BATTERY further down"},
    {"a placard under a gauge", "switch A SWT00010 at=16,40\nlamp L SWT00011 at=20,10\n",
     ":1: the placard of A would stand under L of line 2: move one of them (at=), or give A label=none"},
};

class KitRefusalTest : public KitRunTest, public testing::WithParamInterface<Refusal> {};

TEST_P(KitRefusalTest, WritesNothing)
{
    Write("broken/background.bmp", "BM but nothing more");
    Write("kit.kit", GetParam().kit);
    KitReport report;
    EXPECT_EQ(gaugekit::MakeKit(Path("kit.kit"), "", &report), gaugekit::kKitRefused);
    ASSERT_FALSE(report.faults.empty());
    EXPECT_EQ(report.faults.front().rfind(Path("kit.kit") + GetParam().fault, 0), 0u) << Joined(report.faults);
    EXPECT_EQ(report.made, "");
    EXPECT_EQ(gaugekit::KindOf(Path("kit")), gaugekit::FileKind::kMissing);

    Write("kit.kit", kSmallKit);
    Make("kit.kit");
    const Files earlier = Folder("kit");
    Write("kit.kit", GetParam().kit);
    report = KitReport();
    EXPECT_EQ(gaugekit::MakeKit(Path("kit.kit"), "", &report), gaugekit::kKitRefused);
    EXPECT_EQ(Difference(Folder("kit"), earlier), "") << "the refused kit changed the earlier run's folder";
}

INSTANTIATE_TEST_SUITE_P(Faults, KitRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return TestName(info.param.what); });

// What the pictures and the window find wrong, every gauge's and every label's, in line order.
TEST_F(KitRunTest, EveryFaultOfTheDrawingInLineOrder)
{
    Write("kit.kit", "lamp L SWT00001 label=\"\xE6\x97\xA5\"\nselector S SWT00010 OFF,WWWWWWWWW,L,WWWWWWWWX\n"
                     "button B SWT00011 \"\xE6\x97\xA5\"\n");
    KitReport report;
    EXPECT_EQ(gaugekit::MakeKit(Path("kit.kit"), "", &report), gaugekit::kKitRefused);
    const std::string kit = Path("kit.kit");
    EXPECT_EQ(Joined(report.faults),
              kit + ":1: the placard \"\xE6\x97\xA5\": the legend font has no letter \xE6\x97\xA5 (U+65E5)\n" + kit +
                  ":2: label \"WWWWWWWWW\" does not fit: it needs 63 x 6 pixels, the space there is 48 x 6\n" + kit +
                  ":2: label \"WWWWWWWWX\" does not fit: it needs 61 x 6 pixels, the space there is 24 x 6\n" + kit +
                  ":3: legend \"\xE6\x97\xA5\": the legend font has no letter \xE6\x97\xA5 (U+65E5)\n");
}

// A kit's name in any script names its folder and files, but the host reads the window's title and
// its background's name in panel.cfg in the ANSI code page: said in a note, "?" standing for each
// letter that code page lacks.
TEST_F(KitRunTest, AKitsNameTheHostCannotReadIsANote)
{
    if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
    const std::string name = "\xCE\xBA\xCF\x8C\xCE\xBA\xCF\x80\xCE\xB9\xCF\x84";
    Write(name + ".kit", "switch BATTERY SWT00010\n");
    const KitReport report = Make(name + ".kit");
    EXPECT_EQ(Joined(report.notes),
              Path(name + ".kit") + ": note: the kit's name " + name + ", which names the window's background " + name +
                  ".bmp and, with no window line, its title, holds \xCE\xBA (U+03BA), which the host cannot read: it "
                  "reads panel.cfg in the ANSI code page (1252 here), which has no such letter: name the kit file in "
                  "its letters (and give the window a title: window \"TITLE\"); window.cfg has ? for it\n");
    const std::string window = Folder(name).at("window.cfg");
    EXPECT_NE(window.find("\r\nwindow00=??????\r\n\r\n[Window00]\r\nfile=??????.bmp\r\n"), std::string::npos) << window;
    EXPECT_EQ(Folder(name).count(name + ".bmp"), 1u);
}

// The window's background, read by the tests' own reader of bitmaps: an uncompressed 8-bit bitmap
// as wide as the window's size_mm, colour 0 black and unused, the plate's colour under every gauge
// and a placard's letters above each control that has one (its name, its own two lines, or none).
struct Placards {
    const char* what;
    const char* line;  // the switch's line
    int x, y;          // where the switch stands: below its placard's room
    int top;           // the highest row a letter of its placard may take
    bool lettered;     // something is set above it
};
const Placards kPlacards[] = {
    {"its name", "switch BATTERY SWT00010", 16, 26, 16, true},
    {"two lines of its own", "switch BATTERY SWT00010 label=\"MAIN|BATTERY\"", 16, 37, 16, true},
    {"none", "switch BATTERY SWT00010 label=none", 16, 16, 16, false},
    {"letters of other scripts",
     "switch BATTERY SWT00010 "
     "label=\"\xCE\x9C\xCE\xA0\xCE\x91\xCE\xA4\xCE\x91\xCE\xA1\xCE\x99\xCE\x91|"
     "\xD0\x91\xD0\x90\xD0\xA2\xD0\x90\xD0\xA0\xD0\x95\xD0\xAF\"",
     16, 37, 16, true},
    // Placed with at= (as the bench's designer saves a place): its placard goes with it.
    {"placed", "switch BATTERY SWT00010 at=120,90", 120, 90, 80, true},
};

class PlacardTest : public KitRunTest, public testing::WithParamInterface<Placards> {};

TEST_P(PlacardTest, TheBackgroundHoldsThemBesideTheGauges)
{
    Write("small.kit", std::string(GetParam().line) + "\nlamp BATTERY_ON follows BATTERY\nlamp FAR_AWAY SWT00042 at=300,200\n");
    Make("small.kit");
    const Files files = Folder("small");
    test_reader::Panel window;
    std::string error;
    ASSERT_TRUE(test_reader::ReadPanelConfig(files.at("window.cfg"), &window, &error)) << error;
    ASSERT_EQ(window.windows.size(), 1u);
    const test_reader::Window& read = window.windows[0];
    EXPECT_EQ(read.keys.at("file"), "small.bmp");
    BitmapFile bitmap;
    ASSERT_TRUE(ReadBitmapFile(files.at("small.bmp"), &bitmap, &error)) << error;
    EXPECT_EQ(std::to_string(bitmap.width), read.keys.at("size_mm"));
    EXPECT_EQ(bitmap.colours[0], (Rgba{0, 0, 0, 255}));
    const Rgba plate{60, 64, 68, 255};
    ASSERT_EQ(read.gauges.size(), 3u);
    EXPECT_EQ(read.gauges[0].x, GetParam().x);
    EXPECT_EQ(read.gauges[0].y, GetParam().y);
    const int sizes[3][2] = {{53, 95}, {29, 29}, {29, 29}};
    int lettered = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            EXPECT_NE(bitmap.Index(x, y), 0) << "index 0 at " << x << "," << y;
            bool under = false;
            for (size_t g = 0; g < 3; ++g) {
                const test_reader::Gauge& gauge = read.gauges[g];
                under = under || (x >= gauge.x && x < gauge.x + sizes[g][0] && y >= gauge.y && y < gauge.y + sizes[g][1]);
            }
            if (under) {
                EXPECT_EQ(bitmap.At(x, y), plate) << "not the plate under a gauge at " << x << "," << y;
            } else if (bitmap.At(x, y) != plate) {
                // Letters only above the switch, between the top of its placard's room and the switch.
                const int left = GetParam().x;
                EXPECT_TRUE(y >= GetParam().top && y < GetParam().y - 3 && x >= left - 16 && x < left + 53 + 16)
                    << x << "," << y;
                lettered += bitmap.At(x, y).r > 150;
            }
        }
    }
    EXPECT_EQ(lettered > 20, GetParam().lettered) << lettered << " bright pixels";
}

INSTANTIATE_TEST_SUITE_P(Labels, PlacardTest, testing::ValuesIn(kPlacards),
                         [](const testing::TestParamInfo<Placards>& info) { return TestName(info.param.what); });

// What a folder holds that no run of gaugekit wrote stays as it is: the simulator's own gauges
// folder keeps every module, and a second run of another kit into it removes only what the first
// run wrote there, saying each.
TEST_F(KitRunTest, AFolderOfOtherModulesKeepsThem)
{
    Write("Gauges/OTHER.gau", "another maker's module");
    Write("Gauges/TAVR_TOGGLE.gau", "the delivered switch");
    Write("small.kit", kSmallKit);
    Make("small.kit", "Gauges");
    Write("other.kit", "switch PUMP SWT00020\n");
    const KitReport report = Make("other.kit", "Gauges");
    const Files files = Folder("Gauges");
    EXPECT_THAT(Names(files), testing::ElementsAre("OTHER.gau", "PUMP.gau", "TAVR_TOGGLE.gau", "gaugekit.files",
                                                   "other.bmp", "other.panel", "other.zip", "panel.cfg", "window.cfg"));
    EXPECT_EQ(files.at("OTHER.gau"), "another maker's module");
    EXPECT_EQ(files.at("TAVR_TOGGLE.gau"), "the delivered switch");
    const std::string gauges = Path("Gauges");
    EXPECT_EQ(Joined(report.notes),
              "removed " + gaugekit::JoinPath(gauges, "BATTERY.gau") + ": the kit no longer makes it\n" + "removed " +
                  gaugekit::JoinPath(gauges, "BATTERY_ON.gau") + ": the kit no longer makes it\n" + "removed " +
                  gaugekit::JoinPath(gauges, "FAR_AWAY.gau") + ": the kit no longer makes it\n" + "removed " +
                  gaugekit::JoinPath(gauges, "small.bmp") + ": the kit no longer makes it\n" + "removed " +
                  gaugekit::JoinPath(gauges, "small.panel") + ": the kit no longer makes it\n" + "removed " +
                  gaugekit::JoinPath(gauges, "small.zip") + ": the kit no longer makes it\n");
}

// A run that would write over a file no run of gaugekit wrote there, or one changed since, is
// refused whole, naming each: an aircraft's panel configuration with a gaugekit panel file beside
// it, a builder's own module of a kit module's name, a module edited after the run. The folder
// keeps every file as it was.
TEST_F(KitRunTest, AFileGaugekitDidNotWriteIsNeverWrittenOver)
{
    Write("Panel/panel.cfg", "[Window00]\r\ngauge00=OTHER, 0, 0\r\n");
    Write("Panel/OTHER.gau", "another maker's module");
    Write("small.kit", kSmallKit);
    Make("small.kit", "made");
    Write("Panel/small.panel", Folder("made").at("small.panel"));  // gaugekit's own panel file, copied
    Write("Panel/BATTERY.gau", "a builder's own module of that name");
    const Files before = Folder("Panel");
    KitReport report;
    EXPECT_EQ(gaugekit::MakeKit(Path("small.kit"), Path("Panel"), &report), gaugekit::kKitNotWritten);
    const std::string panel = Path("Panel");
    EXPECT_EQ(Joined(report.faults),
              gaugekit::JoinPath(panel, "BATTERY.gau") + ": gaugekit did not write it, so it is not written over\n" +
                  gaugekit::JoinPath(panel, "panel.cfg") + ": gaugekit did not write it, so it is not written over\n" +
                  panel + ": an aircraft's panel folder? gaugekit --install " + panel +
                  " adds the kit's window to its panel.cfg\n" + panel +
                  ": nothing written; make the kit into a folder of its own\n");
    EXPECT_EQ(report.made, "");
    EXPECT_EQ(Difference(Folder("Panel"), before), "");

    // Changed after the run that wrote it: kept, and the run refused.
    std::string edited = Folder("made").at("BATTERY.gau");
    edited[100] ^= 1;
    Write("made/BATTERY.gau", edited);
    const Files made = Folder("made");
    report = KitReport();
    EXPECT_EQ(gaugekit::MakeKit(Path("small.kit"), Path("made"), &report), gaugekit::kKitNotWritten);
    EXPECT_EQ(report.faults.at(0), gaugekit::JoinPath(Path("made"), "BATTERY.gau") +
                                       ": changed since gaugekit wrote it, so it is not written over\n" +
                                       Path("made") + ": nothing written; make the kit into a folder of its own");
    EXPECT_EQ(Difference(Folder("made"), made), "");
}

// A module a builder put into the kit's folder is the builder's: the next run keeps it, and a
// module the kit no longer makes that was edited since is left, with a word for each.
TEST_F(KitRunTest, AModuleOfTheBuildersOwnInTheKitsFolderStays)
{
    Write("small.kit", kSmallKit);
    Make("small.kit");
    Write("small/MINE.gau", "the builder's own");
    std::string edited = Folder("small").at("FAR_AWAY.gau");
    edited[64] ^= 1;
    Write("small/FAR_AWAY.gau", edited);
    Write("small.kit", "switch BATTERY SWT00010\n");
    const KitReport report = Make("small.kit");
    const Files files = Folder("small");
    EXPECT_EQ(files.at("MINE.gau"), "the builder's own");
    EXPECT_TRUE(files.at("FAR_AWAY.gau") == edited);
    EXPECT_EQ(files.count("BATTERY_ON.gau"), 0u);
    EXPECT_EQ(Joined(report.notes),
              "removed " + gaugekit::JoinPath(Path("small"), "BATTERY_ON.gau") + ": the kit no longer makes it\n" +
                  "left " + gaugekit::JoinPath(Path("small"), "FAR_AWAY.gau") +
                  ": changed since gaugekit wrote it; gaugekit no longer counts it as its own\n");
    // From now on it is the builder's: a kit that makes it again is refused.
    Write("small.kit", kSmallKit);
    KitReport again;
    EXPECT_EQ(gaugekit::MakeKit(Path("small.kit"), "", &again), gaugekit::kKitNotWritten);
    EXPECT_TRUE(Folder("small").at("FAR_AWAY.gau") == edited);
}

// A module an earlier run wrote under another spelling of a kit module's name is that module's
// file on Windows, whose file names ignore case: it is replaced, and spelt as the kit does.
TEST_F(KitRunTest, AModuleSpeltOtherwiseIsReplaced)
{
    Write("lower.kit", "switch Battery SWT00010\n");
    Write("small.kit", kSmallKit);
    Make("small.kit");
    // The record of an earlier run that spelt it "Battery.gau".
    Files earlier = Folder("small");
    std::string record = earlier.at("gaugekit.files");
    const size_t at = record.find("\tBATTERY.gau");
    ASSERT_NE(at, std::string::npos) << record;
    record.replace(at, 12, "\tBattery.gau");
    Remove("small/BATTERY.gau");
    Write("small/Battery.gau", earlier.at("BATTERY.gau"));
    Write("small/gaugekit.files", record);
    Write("small/panel.cfg", "gauge00=Battery, 16, 16\r\n");
    record.replace(record.find(gaugekit::Sha256Hex(earlier.at("panel.cfg"))), 64,
                   gaugekit::Sha256Hex("gauge00=Battery, 16, 16\r\n"));
    Write("small/gaugekit.files", record);
    Make("small.kit");
    EXPECT_EQ(Difference(Folder("small"), Fresh("small", kSmallKit)), "");
}

// A module the bench or the simulator has loaded cannot be replaced on Windows: the run is refused
// before anything changes, naming the module and what to close. A read-only file likewise.
TEST_F(KitRunTest, AModuleInUseOrReadOnlyIsSaidAndNothingChanges)
{
    Write("small.kit", kSmallKit);
    Make("small.kit");
    const Files before = Folder("small");
    Write("small.kit", "switch BATTERY SWT00010\nlamp BATTERY_ON follows BATTERY amber\n");
    HMODULE loaded = LoadLibraryW(Wide(Path("small/BATTERY_ON.gau")).c_str());
    ASSERT_NE(loaded, nullptr) << GetLastError();
    KitReport report;
    EXPECT_EQ(gaugekit::MakeKit(Path("small.kit"), "", &report), gaugekit::kKitNotWritten);
    FreeLibrary(loaded);
    ASSERT_FALSE(report.faults.empty());
    EXPECT_EQ(report.faults.back().rfind(gaugekit::JoinPath(Path("small"), "BATTERY_ON.gau") + ": in use by another program (", 0), 0u)
        << Joined(report.faults);
    EXPECT_NE(report.faults.back().find("): close the simulator or the panel bench that has it open"), std::string::npos)
        << Joined(report.faults);
    EXPECT_EQ(Difference(Folder("small"), before), "");

    ASSERT_TRUE(SetFileAttributesW(Wide(Path("small/FAR_AWAY.gau")).c_str(), FILE_ATTRIBUTE_READONLY));
    report = KitReport();
    EXPECT_EQ(gaugekit::MakeKit(Path("small.kit"), "", &report), gaugekit::kKitNotWritten);
    SetFileAttributesW(Wide(Path("small/FAR_AWAY.gau")).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_FALSE(report.faults.empty());
    EXPECT_EQ(report.faults.back(), gaugekit::JoinPath(Path("small"), "FAR_AWAY.gau") +
                                        ": read-only, so it is not changed; clear its read-only mark to let gaugekit "
                                        "change it");
    EXPECT_EQ(Difference(Folder("small"), before), "");
}

// The generated art, written out as an art folder, is accepted back and makes the very module the
// kit makes without it: it is what the modules carry.
struct ArtKind {
    const char* kind;
    const char* colour;
    const char* line;  // a kit line of that kind and colour, without art
};
const ArtKind kArtKinds[] = {
    {"switch", "", "switch A SWT00001"},        {"lamp", "", "lamp A SWT00001"},
    {"lamp", "red", "lamp A SWT00001 red"},     {"lamp", "green", "lamp A SWT00001 green"},
    {"lamp", "amber", "lamp A SWT00001 amber"}, {"lamp", "blue", "lamp A SWT00001 blue"},
    {"lamp", "white", "lamp A SWT00001 white"},
};

class GeneratedArtTest : public KitRunTest, public testing::WithParamInterface<ArtKind> {};

TEST_P(GeneratedArtTest, GoesBackIntoAKitUnchanged)
{
    KitReport report;
    ASSERT_EQ(gaugekit::WriteGeneratedArt(GetParam().kind, GetParam().colour, Path("kit/art"), &report),
              gaugekit::kKitMade)
        << Joined(report.faults);
    const Files art = Folder("kit/art");
    if (std::string(GetParam().kind) == "switch") {
        EXPECT_THAT(Names(art), testing::ElementsAre("background.bmp", "klick.wav", "lever_down.bmp", "lever_up.bmp"));
    } else {
        EXPECT_THAT(Names(art), testing::ElementsAre("background.bmp", "lit.bmp", "unlit.bmp"));
    }
    for (const auto& file : art) {
        if (file.first.find(".bmp") != std::string::npos) {
            EXPECT_EQ(file.second.substr(0, 2), "BM") << file.first;
        }
    }

    Write("kit/kit.kit", std::string(GetParam().line) + " art=art\n");
    Make("kit/kit.kit");
    const Files without = Fresh("kit", std::string(GetParam().line) + "\n");
    EXPECT_TRUE(Folder("kit/kit").at("A.gau") == without.at("A.gau")) << "the module differs from one without art=";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedArtTest, testing::ValuesIn(kArtKinds),
                         [](const testing::TestParamInfo<ArtKind>& info) {
                             return TestName(std::string(info.param.kind) + "_" + info.param.colour);
                         });

// The modules made work in the host: a click moves the switch, and its lamp follows it.
TEST_F(KitRunTest, TheSwitchMadeMovesTheLampMadeAfterIt)
{
    FreshSettings settings;
    Write("small.kit", kSmallKit);
    Make("small.kit");
    GaugeHost toggle, lamp, other;
    ASSERT_TRUE(toggle.Load(Path("small/BATTERY.gau"))) << toggle.Error();
    ASSERT_TRUE(lamp.Load(Path("small/BATTERY_ON.gau"))) << lamp.Error();
    ASSERT_TRUE(other.Load(Path("small/FAR_AWAY.gau"))) << other.Error();
    for (GaugeHost* host : {&toggle, &lamp, &other}) {
        host->Install(0);
        host->Initialize();
    }
    EXPECT_STREQ(toggle.Header()->name, "BATTERY");
    EXPECT_STREQ(lamp.Header()->name, "BATTERY_ON");
    EXPECT_EQ(lamp.Value(), 0.0);
    ASSERT_TRUE(toggle.Click());
    EXPECT_EQ(toggle.Value(), 1.0);
    EXPECT_EQ(lamp.Value(), 1.0);
    EXPECT_EQ(other.Value(), 0.0) << "a lamp of another state name lit";
    ASSERT_TRUE(toggle.Click());
    EXPECT_EQ(lamp.Value(), 0.0);
    for (GaugeHost* host : {&toggle, &lamp, &other}) {
        host->Kill();
        EXPECT_THAT(host->Recorder().Faults(), testing::IsEmpty());
    }
}

}  // namespace
