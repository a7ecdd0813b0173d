// kit_run_test.cpp - a whole kit run, as gaugekit makes one: the files of the kit's folder, the
// zip's entries, a run again over an earlier one, a refused kit, any folder name, the generated art
// given back to a kit, and the modules made working in the stand-in host.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "files.h"
#include "make_kit.h"
#include "registry_fixture.h"
#include "scratch_folder.h"
#include "test_support.h"

namespace {

using gaugekit::KitOutcome;
using gaugekit::KitReport;
using Files = std::map<std::string, std::string>;

const char kSmallKit[] = "# a small panel\n"
                         "switch BATTERY SWT00010\n"
                         "lamp BATTERY_ON follows BATTERY green\n"
                         "lamp FAR_AWAY SWT00042 at=300,200\n";

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<std::string> Names(const Files& files)
{
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.first);
    return names;
}

// What differs between two folders' files, by name: "" when they hold the same files, byte for byte.
std::string Difference(const Files& got, const Files& expected)
{
    std::string text;
    for (const auto& file : got) {
        auto found = expected.find(file.first);
        if (found == expected.end())
            text += " " + file.first + " (not expected)";
        else if (found->second != file.second)
            text += " " + file.first + " (other bytes)";
    }
    for (const auto& file : expected) {
        if (!got.count(file.first)) text += " " + file.first + " (missing)";
    }
    return text;
}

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

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                           static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(length));
    return wide;
}

// Runs gaugekit.exe with a wide command line, as Explorer or a console starts it with names
// outside the ANSI code page; returns its exit code, with what it printed in `output`.
DWORD RunGaugekit(const std::vector<std::string>& arguments, std::string* output, DWORD creation = 0)
{
    const char* found = getenv("GAUGEKIT_EXE");
    const std::string program = found ? found : "";
    if (program.empty()) ADD_FAILURE() << "GAUGEKIT_EXE is not set; run the tests through ctest";
    std::wstring line = L"\"" + Wide(program) + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + Wide(argument) + L"\"";
    wchar_t folder[MAX_PATH] = {}, path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    if (!GetTempFileNameW(folder, L"gk", 0, path)) {
        ADD_FAILURE() << "GetTempFileNameW failed with " << GetLastError();
        return STILL_ACTIVE;
    }
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION process = {};
    DWORD code = STILL_ACTIVE;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, creation, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
    } else {
        // A console of its own that has a keyboard (Wine's, with a display) waits for a key: press one.
        if ((creation & CREATE_NEW_CONSOLE) && WaitForSingleObject(process.hProcess, 10000) == WAIT_TIMEOUT)
            PressAKeyIn(process.dwProcessId);
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << program << " did not end within 60 s";
            TerminateProcess(process.hProcess, STILL_ACTIVE);
        }
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    output->clear();
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) output->append(buffer, got);
    CloseHandle(file);
    return code;
}

// Each case works in a scratch folder of its own, gone after it.
class KitRunTest : public ScratchFolderTest {
protected:
    std::string Path(const std::string& relative) const { return gaugekit::JoinPath(root_, relative); }

    void Write(const std::string& relative, const std::string& bytes)
    {
        std::string error;
        ASSERT_TRUE(gaugekit::MakeDirectories(gaugekit::ParentPath(Path(relative)), &error)) << error;
        ASSERT_TRUE(gaugekit::WriteWholeFile(Path(relative), bytes, &error)) << error;
    }
    void Remove(const std::string& relative)
    {
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveFile(Path(relative), &error)) << error;
    }

    // Every file of a folder, by name; nothing when it is not there.
    Files Folder(const std::string& relative) const
    {
        Files files;
        std::vector<std::string> names;
        std::string error;
        if (gaugekit::KindOf(Path(relative)) != gaugekit::FileKind::kDirectory) return files;
        EXPECT_TRUE(gaugekit::ListDirectory(Path(relative), &names, &error)) << error;
        for (const std::string& name : names) {
            const std::string path = gaugekit::JoinPath(Path(relative), name);
            EXPECT_EQ(gaugekit::KindOf(path), gaugekit::FileKind::kRegular) << path;
            EXPECT_TRUE(gaugekit::ReadWholeFile(path, 1 << 24, &files[name], &error)) << path << ": " << error;
        }
        return files;
    }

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
    EXPECT_EQ(report.made, "kit small: 3 modules, panel.cfg, small.panel and small.zip in " + Path("small"));

    const Files files = Folder("small");
    EXPECT_THAT(Names(files), testing::ElementsAre("BATTERY.gau", "BATTERY_ON.gau", "FAR_AWAY.gau", "panel.cfg",
                                                   "small.panel", "small.zip"));
    EXPECT_EQ(files.at("panel.cfg"), "gauge00=BATTERY!BATTERY, 16, 16\r\n"
                                     "gauge01=BATTERY_ON!BATTERY_ON, 28, 119\r\n"
                                     "gauge02=FAR_AWAY!FAR_AWAY, 300, 200\r\n");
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
                                            "small/panel.cfg"));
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
    ASSERT_EQ(expected.size(), 6u);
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
                testing::ElementsAre("BATTERY.gau", "BATTERY_ON.gau", "FAR_AWAY.gau", "panel.cfg", cockpit + ".panel",
                                     cockpit + ".zip"));
    // What it says names the folders as they are spelt, in UTF-8.
    EXPECT_EQ(output, Path(greek + "/small.kit") +
                          ":4: note: lamp FAR_AWAY follows SWT00042, which no switch of this kit publishes\n"
                          "kit small: 3 modules, panel.cfg, small.panel and small.zip in " +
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
    EXPECT_EQ(output, Path("small.kit") +
                          ":4: note: lamp FAR_AWAY follows SWT00042, which no switch of this kit publishes\n"
                          "kit small: 3 modules, panel.cfg, small.panel and small.zip in " +
                          Path("small") + "\n" + kPause);
    EXPECT_EQ(RunGaugekit({Path("none.kit")}, &output, CREATE_NEW_CONSOLE), 2u) << output;
    EXPECT_NE(output.find(kPause), std::string::npos) << "no pause after a refusal:\n" << output;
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

// Only the modules of a folder gaugekit made before are its own to remove: one that holds no panel
// lines of an earlier run, such as the simulator's gauges folder, keeps every module it had.
TEST_F(KitRunTest, AFolderOfOtherModulesKeepsThem)
{
    Write("Gauges/OTHER.gau", "another maker's module");
    Write("small.kit", kSmallKit);
    Make("small.kit", "Gauges");
    const Files files = Folder("Gauges");
    ASSERT_EQ(files.count("OTHER.gau"), 1u);
    EXPECT_EQ(files.at("OTHER.gau"), "another maker's module");
    EXPECT_EQ(files.count("BATTERY.gau"), 1u);
}

// Panel lines no run of gaugekit wrote, such as an aircraft's own panel configuration beside its
// modules, are refused whole: the folder keeps every file as it was, and the fault says why.
TEST_F(KitRunTest, AFolderOfOtherPanelLinesIsLeftAsItWas)
{
    Write("Panel/panel.cfg", "[Window00]\r\ngauge00=OTHER!OTHER, 0, 0\r\n");
    Write("Panel/OTHER.gau", "another maker's module");
    Write("Panel/small.panel", "; a panel file of the builder's own\r\n");
    const Files before = Folder("Panel");
    Write("small.kit", kSmallKit);
    KitReport report;
    EXPECT_EQ(gaugekit::MakeKit(Path("small.kit"), Path("Panel"), &report), gaugekit::kKitNotWritten);
    EXPECT_THAT(report.faults, testing::ElementsAre(gaugekit::JoinPath(Path("Panel"), "panel.cfg") +
                                                    ": no run of gaugekit wrote it (an aircraft's panel "
                                                    "configuration?), so it is not written over: make the kit "
                                                    "into a folder of its own"));
    EXPECT_EQ(report.made, "");
    EXPECT_EQ(Difference(Folder("Panel"), before), "");
}

// A module an earlier run or a hand left under another spelling of a kit module's name is that
// module's file on Windows, whose file names ignore case: it is replaced, and spelt as the kit does.
TEST_F(KitRunTest, AModuleSpeltOtherwiseIsReplaced)
{
    Write("small/panel.cfg", "gauge00=Battery!Battery, 16, 16\r\n");
    Write("small/small.panel",
          "; small.panel - the gauges of small.kit on the panel bench, as an older run wrote it\r\n");
    Write("small/Battery.gau", "an older module");
    Write("small.kit", kSmallKit);
    Make("small.kit");
    EXPECT_EQ(Difference(Folder("small"), Fresh("small", kSmallKit)), "");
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
