// panelbench_paths_test.cpp - panelbench.exe on paths as Windows users give them: folders and files
// named in Greek and Cyrillic, with spaces, for the panel file, its gauges folder and the picture;
// given from the folder they are in, or dropped onto the bench (the full path, the bench started
// in another folder); the modules found beside the panel file unless --gauges names their folder;
// what the bench prints about such paths, as UTF-8 to a file; and --help.
#include <algorithm>

#include "bench_test_support.h"
#include "platform/files.h"
#include "png_file.h"
#include "scratch_folder.h"

namespace {

// A user's folder, a folder of panels in it, a kit's folder of modules and its panel file, and a
// picture: names outside every ANSI code page, which reach an A function as "?".
const std::string kUser = "Ελένη Παπαδοπούλου";
const std::string kPanels = "Мои панели";
const std::string kKit = "πίνακας οργάνων";
const std::string kPanelFile = "πίνακας δοκιμής.panel";
const std::string kPicture = "картинка панели.png";
const std::string kPanelText =
    "[Window00]\r\ngauge00=TAVR_TOGGLE!TAVR_TOGGLE, 16, 16\r\ngauge01=TAVR_BULB!TAVR_BULB, 88, 49\r\n";
const std::string kStatus = "TAVR_TOGGLE 0   TAVR_BULB 0\r\n";

// Each case works in a folder of its own, gone after it: <root>/<user>/<panels>/<kit> holds the
// delivered pair and the panel file beside them, <root>/<user> the same panel file with no modules
// beside it, and <root>/elsewhere is where a dropped file's bench starts.
class PathsTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        std::string error;
        ASSERT_TRUE(gaugekit::MakeDirectories(Folder("{kit}"), &error)) << error;
        ASSERT_TRUE(gaugekit::MakeDirectories(Folder("{elsewhere}"), &error)) << error;
        for (const char* module : {"TAVR_TOGGLE", "TAVR_BULB"}) {
            const std::string copy = Folder("{kit}/") + module + ".gau";
            ASSERT_TRUE(CopyFileW(Wide(ModulePath(module)).c_str(), Wide(copy).c_str(), FALSE)) << GetLastError();
        }
        ASSERT_TRUE(gaugekit::WriteWholeFile(Folder("{kit}/{panel}"), kPanelText, &error)) << error;
        ASSERT_TRUE(gaugekit::WriteWholeFile(Folder("{user}/{panel}"), kPanelText, &error)) << error;
    }

    // `text` with {root}, {user}, {panels}, {kit} and {elsewhere} made the folders' full paths,
    // {panels.name} and {kit.name} their own names, and {panel} and {picture} the two files'
    // names, all with the separator Windows writes.
    std::string Folder(std::string text) const
    {
        const std::string user = root_ + "\\" + kUser, panels = user + "\\" + kPanels;
        const std::pair<std::string, std::string> names[] = {
            {"{kit}", panels + "\\" + kKit},
            {"{panels}", panels},
            {"{user}", user},
            {"{elsewhere}", root_ + "\\elsewhere"},
            {"{root}", root_},
            {"{panel}", kPanelFile},
            {"{picture}", kPicture},
            {"{panels.name}", kPanels},
            {"{kit.name}", kKit},
        };
        for (const auto& [name, value] : names) {
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
                text.replace(at, name.size(), value);
            }
        }
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }
};

// What --render draws of the pair at kPanelText's places, from files with plain names; drawn once.
const Canvas& PlainRender()
{
    static const Canvas frame = [] {
        std::string panel = WriteWorkFile("plain.panel", kPanelText), png = WorkPath("plain.png"), output;
        EXPECT_EQ(RunBench(Quoted(panel) + DistGauges() + " --render " + Quoted(png), output), 0u) << output;
        Canvas plain;
        EXPECT_TRUE(ReadPng(png, plain)) << png;
        DeleteFileA(png.c_str());
        return plain;
    }();
    return frame;
}

struct Given {
    const char* name;
    const char* folder;     // where the bench starts
    const char* arguments;  // in PathsTest::Folder's words
    const char* picture;    // where the picture must be
};

const Given kGiven[] = {
    // Explorer passes the full path of the file dropped onto the bench and starts it elsewhere.
    {"DroppedWithItsFullPath", "{elsewhere}", "\"{kit}/{panel}\" --render \"{panels}/{picture}\"",
     "{panels}/{picture}"},
    {"GivenFromItsFolder", "{kit}", "\"{panel}\" --render \"{picture}\"", "{kit}/{picture}"},
    {"GivenFromAFolderAbove", "{user}",
     "\"{panels.name}/../{panels.name}/{kit.name}/{panel}\" --render \"../{picture}\"", "{root}/{picture}"},
    // Beside no modules: --gauges names their folder, given whole or from where the bench starts.
    {"GaugesFolderNamed", "{elsewhere}", "\"{user}/{panel}\" --gauges \"{kit}\" --render \"{user}/{picture}\"",
     "{user}/{picture}"},
    {"GaugesFolderRelative", "{kit}", "\"../../{panel}\" --gauges . --render \"../{picture}\"", "{panels}/{picture}"},
};

void PrintTo(const Given& c, std::ostream* out) { *out << c.name; }

class GivenPathTest : public PathsTest, public testing::WithParamInterface<Given> {};

TEST_P(GivenPathTest, RendersThePanelAsFromPlainNames)
{
    const Given& c = GetParam();
    std::string output;
    ASSERT_EQ(RunBench(Folder(c.arguments), output, Folder(c.folder)), 0u) << output;
    EXPECT_EQ(output, kStatus);
    Canvas frame;
    ASSERT_TRUE(ReadPng(Folder(c.picture), frame)) << Folder(c.picture);
    const Canvas& plain = PlainRender();
    ASSERT_EQ(frame.Width(), plain.Width());
    ASSERT_EQ(frame.Height(), plain.Height());
    EXPECT_TRUE(std::equal(frame.Bytes(), frame.Bytes() + frame.Width() * frame.Height() * 4, plain.Bytes()));
}

INSTANTIATE_TEST_SUITE_P(Paths, GivenPathTest, testing::ValuesIn(kGiven),
                         [](const auto& info) { return std::string(info.param.name); });

// What the bench says of such paths is the user's own text: UTF-8 in a file, each letter as given.
struct Said {
    const char* name;
    const char* arguments;  // in PathsTest::Folder's words; the bench starts in {elsewhere}
    const char* message;    // the line after "panelbench: ", up to the platform's words if any
    int code;
};

const Said kSaid[] = {
    {"NoPanelFile", "\"{kit}/no {panel}\"", "cannot read the panel file {kit}/no {panel}: 2: ", 2},
    // The modules are looked for beside the panel file, not beside the bench nor where it starts.
    {"NoModuleBesideThePanel", "\"{user}/{panel}\" --render \"{user}/{picture}\"",
     "{user}/{panel}: line 2 (gauge00): cannot read the module {user}/TAVR_TOGGLE.gau: 2: ", 2},
    // A picture that would replace a module the run loaded, named by the path the system gives.
    {"PictureOverAModule", "\"{kit}/{panel}\" --render \"{kit}/TAVR_BULB.gau\"",
     "will not write {kit}/TAVR_BULB.gau: it is the module {kit}/TAVR_BULB.gau", 2},
    {"ListOfAModule", "--list \"{kit}/TAVR_BULB.gau\"", "", 0},
};

void PrintTo(const Said& c, std::ostream* out) { *out << c.name; }

class SaidPathTest : public PathsTest, public testing::WithParamInterface<Said> {};

TEST_P(SaidPathTest, NamesThePathAsTheUserSpeltIt)
{
    const Said& c = GetParam();
    std::string output;
    EXPECT_EQ(RunBench(Folder(c.arguments), output, Folder("{elsewhere}")), static_cast<DWORD>(c.code)) << output;
    if (c.message[0]) {
        const std::string message = "panelbench: " + Folder(c.message);
        EXPECT_TRUE(output.starts_with(message)) << output << "\nnot starting\n" << message;
        EXPECT_EQ(output.find('?'), std::string::npos) << output;
    } else {
        EXPECT_TRUE(output.starts_with("TAVR_BULB.gau: 1 gauge\r\n")) << output;
    }
    EXPECT_FALSE(gaugekit::PathExists(Folder("{user}/{picture}")));
}

INSTANTIATE_TEST_SUITE_P(Paths, SaidPathTest, testing::ValuesIn(kSaid),
                         [](const auto& info) { return std::string(info.param.name); });

// --gauges wins over the rule: beside this panel file lies a lamp module that is no module at all.
TEST_F(PathsTest, GaugesOverridesTheModulesBesideThePanelFile)
{
    std::string error;
    ASSERT_TRUE(gaugekit::WriteWholeFile(Folder("{user}/TAVR_TOGGLE.gau"), "not a module\r\n", &error)) << error;
    std::string output;
    EXPECT_EQ(RunBench(Folder("\"{user}/{panel}\" --render \"{user}/{picture}\""), output, Folder("{elsewhere}")), 2u);
    EXPECT_NE(output.find(Folder("{user}/TAVR_TOGGLE.gau is not a module: no MZ header")), std::string::npos) << output;
    EXPECT_EQ(RunBench(Folder("\"{user}/{panel}\" --gauges \"{kit}\" --render \"{user}/{picture}\""), output,
                       Folder("{elsewhere}")),
              0u)
        << output;
    EXPECT_EQ(output, kStatus);
}

TEST(HelpTest, PrintsTheUsageAndEveryOptionWithin79ColumnsAndEndsWithZero)
{
    for (const char* arguments : {"--help", "some.panel --render o.png --help"}) {
        std::string output;
        EXPECT_EQ(RunBench(arguments, output), 0u) << arguments;
        EXPECT_TRUE(output.starts_with("usage: panelbench PANEL")) << output;
        for (const char* option : {"--gauges", "--scale", "--render", "--click", "--live", "--list", "--time-limit",
                                   "--window", "--kit", "NAME.kit", "panel.cfg", "--help", "Exit codes"}) {
            EXPECT_NE(output.find(option), std::string::npos) << option;
        }
        for (size_t at = 0; at < output.size();) {
            size_t end = output.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "a line without its CR LF at " << at;
            EXPECT_LE(end - at, 79u) << output.substr(at, end - at);
            at = end + 2;
        }
    }
}

}  // namespace
