// aircraft_panel_test.cpp - panelbench.exe on an aircraft's panel.cfg that the tests make
// (test_aircraft.h): each window rendered against the picture worked out from its background's
// pixels, its size_mm and its modules' bitmaps; clicks in a later window at a scale; the listing of
// the panel; every path in Greek and Cyrillic, given and dropped; and, after every run, no trace of
// another maker's module having run, while that module leaves one whenever it is loaded.
#include <algorithm>
#include <map>

#include "bench_test_support.h"
#include "composed_gauge.h"
#include "panel_driver.h"
#include "platform/files.h"
#include "pe_file.h"
#include "png_file.h"
#include "test_aircraft.h"

namespace {

using test_aircraft::Gauge;
using test_aircraft::Window;

// The aircraft, made once for the program's cases in its work folder and removed after them.
std::string AircraftRoot()
{
    std::string root = WorkPath("aircraft");
    for (char& c : root) c = c == '/' ? '\\' : c;
    return root;
}

class AircraftEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveTree(AircraftRoot(), &error)) << error;
        ASSERT_TRUE(gaugekit::MakeDirectories(AircraftRoot() + "\\elsewhere", &error)) << error;
        ASSERT_TRUE(test_aircraft::Make(AircraftRoot(), DistDir(), FixtureDir(), error)) << error;
    }
    void TearDown() override
    {
        std::string error;
        EXPECT_TRUE(gaugekit::RemoveTree(AircraftRoot(), &error)) << error;
    }
};
testing::Environment* const kAircraft = testing::AddGlobalTestEnvironment(new AircraftEnvironment);

class AircraftTest : public testing::Test {
protected:
    static void SetUpTestSuite() { root_ = AircraftRoot(); }
    void TearDown() override { ExpectNoTrace(); }

    static std::string Gauges() { return test_aircraft::GaugesFolder(root_); }
    static std::string Module(const std::string& name) { return Gauges() + "\\" + name + ".gau"; }

    // The traces OTHER_MAKER leaves when anything of it runs: there must be none.
    static void ExpectNoTrace()
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(Wide(Gauges() + "\\*.ran").c_str(), &found);
        EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a routine of another maker's module ran: "
                                                << (search == INVALID_HANDLE_VALUE ? "" : Utf8(found.cFileName));
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
    }

    // Runs the bench on the aircraft's panel.cfg with `arguments` and reads its picture.
    static DWORD Render(const std::string& arguments, Canvas& frame, std::string& output)
    {
        const std::string png = root_ + "\\render.png";
        DeleteFileW(Wide(png).c_str());
        const DWORD code = RunBench(Quoted(test_aircraft::PanelConfig(root_)) + " " + arguments + " --render " + Quoted(png), output);
        if (code == 0) {
            EXPECT_TRUE(ReadPng(png, frame)) << png;
        }
        DeleteFileW(Wide(png).c_str());
        return code;
    }

    static std::string root_;
};

std::string AircraftTest::root_;

const Window& WindowNumbered(int number) { return test_aircraft::kWindows[number]; }

// The line of panel.cfg that holds `key` in window `number`'s section, counted from 1.
int LineOf(int number, const std::string& key)
{
    const std::string text = test_aircraft::PanelText();
    char section[16];
    snprintf(section, sizeof section, "[Window%02d]", number);
    int line = 1;
    bool inside = false;
    for (size_t at = 0; at < text.size(); ++line) {
        const size_t end = text.find("\r\n", at);
        const std::string content = text.substr(at, end - at);
        if (content.starts_with("[")) inside = content == section;
        if (inside && content.starts_with(key + "=")) return line;
        at = end + 2;
    }
    ADD_FAILURE() << key << " is in no line of window " << number;
    return 0;
}

// Each layer's pixels that are not index 0, over what lies below: the host's drawing of bitmaps.
void DrawLayers(Canvas& canvas, const std::string& module, const std::vector<uint32_t>& bitmaps, int left, int top)
{
    HMODULE data = LoadLibraryExW(Wide(module).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr) << module;
    for (uint32_t id : bitmaps) {
        ModuleBitmap layer;
        EXPECT_TRUE(layer.Load(data, id)) << layer.Error();
        for (int row = 0; row < layer.Height(); ++row) {
            for (int column = 0; column < layer.Width(); ++column) {
                if (layer.Index(column, row) && canvas.Contains(left + column, top + row))
                    canvas.At(left + column, top + row) = layer.Opaque(layer.Index(column, row));
            }
        }
    }
    FreeLibrary(data);
}

// A gauge's size, from its module's background bitmap; an outline's, for a module not there.
std::pair<int, int> SizeOf(const std::string& module)
{
    if (GetFileAttributesW(Wide(module).c_str()) == INVALID_FILE_ATTRIBUTES) return {64, 32};
    HMODULE data = LoadLibraryExW(Wide(module).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ModuleBitmap background;
    EXPECT_TRUE(background.Load(data, GAUGE_BACKGROUND_BITMAP)) << module;
    const std::pair<int, int> size = {background.Width(), background.Height()};  // read in place: before the module goes
    FreeLibrary(data);
    return size;
}

// What window `number` must look like at `scale`, its controls showing `values` (by module;
// picture 0 of every icon when not given): the plate, the background stretched to size_mm's units
// (each unit the background's pixel under it), every gauge at its place; another maker's drawn as
// its first values show it, in a frame of every other unit one unit outside it; a module not there
// as a one-unit outline of 64 x 32.
Canvas Expected(const std::string& gauges, int number, const std::map<std::string, std::vector<double>>& values, int scale)
{
    const Window& window = WindowNumbered(number);
    const int across = window.sizeWidth;
    const int down = window.sizeHeight ? window.sizeHeight : (window.height * across + window.width / 2) / window.width;
    int width = across, height = down;
    for (const Gauge& gauge : test_aircraft::kGauges) {
        if (gauge.window != number) continue;
        const auto [w, h] = SizeOf(gauges + "\\" + gauge.module + ".gau");
        width = std::max(width, gauge.x + w + kPanelMargin);
        height = std::max(height, gauge.y + h + kPanelMargin);
    }
    Canvas units(width, height, kPanelColour);
    for (int v = 0; v < down; ++v) {
        for (int u = 0; u < across; ++u)
            units.At(u, v) = test_aircraft::BackgroundPixel(number, u * window.width / across, v * window.height / down);
    }
    for (const Gauge& gauge : test_aircraft::kGauges) {
        if (gauge.window != number) continue;
        const std::string module = gauges + "\\" + gauge.module + ".gau";
        const auto [w, h] = SizeOf(module);
        if (std::string(gauge.module) == "NO_SUCH") {
            for (int y = gauge.y; y < gauge.y + h; ++y) {
                for (int x = gauge.x; x < gauge.x + w; ++x) {
                    if (x == gauge.x || y == gauge.y || x == gauge.x + w - 1 || y == gauge.y + h - 1)
                        units.At(x, y) = kMissingColour;
                }
            }
        } else if (std::string(gauge.module) == "OTHER_MAKER") {
            // OTHER_DIAL's icon shows bitmap 4096 first, OTHER_LIT's 4099.
            DrawLayers(units, module, {255, std::string(gauge.gauge) == "OTHER_LIT" ? 4099u : 4096u}, gauge.x, gauge.y);
            for (int y = gauge.y - 1; y <= gauge.y + h; ++y) {
                for (int x = gauge.x - 1; x <= gauge.x + w; ++x) {
                    const bool ring = x == gauge.x - 1 || y == gauge.y - 1 || x == gauge.x + w || y == gauge.y + h;
                    if (ring && (x - gauge.x + 1 + y - gauge.y + 1) % 2 == 0) units.At(x, y) = kNotRunningColour;
                }
            }
        } else {
            const auto given = values.find(gauge.module);
            std::vector<double> shown = given == values.end() ? std::vector<double>{0} : given->second;
            ComposeGauge(units, module, shown, gauge.x, gauge.y, 1);
        }
    }
    Canvas drawn(width * scale, height * scale);
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) drawn.At(x, y) = units.At(x / scale, y / scale);
    }
    return drawn;
}

struct WindowCase {
    const char* name;
    const char* choice;  // --window
    int number;
    const char* status;
    std::vector<std::string> notes;  // each a part of a line the bench prints
};

const WindowCase kWindowCases[] = {
    {"MainPanelByNumber", "0", 0,
     "TAVR_TOGGLE 0   TAVR_BULB 0   OTHER_MAKER not run   OTHER_LIT not run   NO_SUCH not had",
     {"(gauge02): OTHER_DIAL is another maker's module (Other Gauge Works): drawn from its file, not run",
      "(gauge03): OTHER_LIT is another maker's module (Other Gauge Works): drawn from its file, not run",
      "(gauge04): NO_SUCH is not had, and shown as its outline: cannot read the module "}},
    {"RadioStackByTitle", "Radio Stack", 1, "OTHER_LIT not run   TAVR_BULB 0",
     {"(gauge00): OTHER_LIT is another maker's module (Other Gauge Works): drawn from its file, not run"}},
    {"OverheadByTitleInAnyCase", "OVERHEAD", 2, "BATTERY 0   ALTERNATOR 1   PUMP_L 0,0   PUMP_R 0,0", {}},
    {"CompassByTwoDigits", "03", 3, "TAVR_TOGGLE 0", {}},
};

class WindowRenderTest : public AircraftTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(WindowRenderTest, IsItsBackgroundAtItsUnitsWithEveryGaugeAtItsPlace)
{
    const WindowCase& c = GetParam();
    Canvas frame;
    std::string output;
    ASSERT_EQ(Render("--window " + Quoted(c.choice), frame, output), 0u) << output;
    const std::map<std::string, std::vector<double>> starting = {{"ALTERNATOR", {1}}, {"PUMP_L", {0, 0}}, {"PUMP_R", {0, 0}}};
    EXPECT_EQ(PixelsDiffering(frame, Expected(Gauges(), c.number, starting, 1), c.name), 0);
    EXPECT_NE(output.find(std::string(c.status) + "\r\n"), std::string::npos) << output;
    // The notes of its own gauges, and none of another window's.
    size_t notes = 0;
    for (size_t at = output.find("panelbench: panel.cfg: line "); at != std::string::npos;
         at = output.find("panelbench: panel.cfg: line ", at + 1))
        ++notes;
    EXPECT_EQ(notes, c.notes.size()) << output;
    for (const std::string& note : c.notes) EXPECT_NE(output.find(note), std::string::npos) << note;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowRenderTest, testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Clicks reach the gauges of the window chosen, at any scale, framed and outlined at that scale too.
struct ClickCase {
    const char* name;
    int number;
    int scale;
    const char* clicks;
    std::map<std::string, std::vector<double>> values;
    const char* status;
};

const ClickCase kClickCases[] = {
    {"MainPanelAtTwo", 0, 2, "gauge00", {{"TAVR_TOGGLE", {1}}},
     "TAVR_TOGGLE 1   TAVR_BULB 0   OTHER_MAKER not run   OTHER_LIT not run   NO_SUCH not had"},
    {"CompassAtThree", 3, 3, "TAVR_TOGGLE@25,45", {{"TAVR_TOGGLE", {1}}}, "TAVR_TOGGLE 1"},
};

class WindowClickTest : public AircraftTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(WindowClickTest, ReachesTheGaugesOfTheWindowChosen)
{
    const ClickCase& c = GetParam();
    Canvas frame;
    std::string output;
    ASSERT_EQ(Render("--window " + std::to_string(c.number) + " --scale " + std::to_string(c.scale) + " --click " + c.clicks,
                     frame, output),
              0u)
        << output;
    EXPECT_EQ(PixelsDiffering(frame, Expected(Gauges(), c.number, c.values, c.scale), c.name), 0);
    EXPECT_NE(output.find(std::string(c.status) + "\r\n"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Clicks, WindowClickTest, testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AircraftTest, RefusesAClickOnAGaugeThatDoesNotRunAndAWindowItHasNot)
{
    struct Refusal {
        const char* arguments;
        const char* message;
    };
    const Refusal refusals[] = {
        {"--click OTHER_LIT",
         "panelbench: OTHER_LIT takes no click: it is another maker's module (Other Gauge Works), drawn from its file "
         "and not run"},
        {"--click NO_SUCH", "panelbench: NO_SUCH takes no click: it is not had: cannot read the module "},
        {"--click BATTERY", "panelbench: no gauge BATTERY in window 00 Main Panel"},
        {"--window Cockpit",
         "no window Cockpit in %; its windows: window 00 Main Panel, window 01 Radio Stack, window 02 Overhead, "
         "window 03 Compass"},
    };
    for (const Refusal& refusal : refusals) {
        Canvas frame;
        std::string output;
        EXPECT_EQ(Render(refusal.arguments, frame, output), 2u) << refusal.arguments;
        std::string message = refusal.message;
        if (size_t at = message.find('%'); at != std::string::npos)
            message.replace(at, 1, test_aircraft::PanelConfig(root_));
        EXPECT_NE(output.find(message), std::string::npos) << output << "\nhas not\n" << message;
    }
}

TEST_F(AircraftTest, ListNamesEveryWindowAndHowItsGaugesAreShownRunningNone)
{
    std::string output;
    ASSERT_EQ(RunBench("--list " + Quoted(test_aircraft::PanelConfig(root_)), output), 0u);
    auto line = [](int window, const char* key) { return std::string(key) + " (line " + std::to_string(LineOf(window, key)) + ") "; };
    const std::string lines[] = {
        "panel.cfg: an aircraft's panel configuration, 4 windows; its modules from " + Gauges() + "\r\n",
        "window 01 Radio Stack: background radios.bmp, size_mm 320,200, 2 gauges\r\n",
        "window 02 Overhead: background overhead.bmp, size_mm 1600, 4 gauges\r\n",
        line(0, "gauge02") + "OTHER_MAKER at 140,20: another maker's module (Other Gauge Works): drawn from its file, "
                             "not run\r\n",
        line(1, "gauge00") + "OTHER_LIT at 20,20: another maker's module (Other Gauge Works): drawn from its file, not "
                             "run\r\n",
        line(2, "gauge00") + "BATTERY at 40,40: the project's module: it runs\r\n",
        line(0, "gauge04") + "NO_SUCH at 140,100: not had: cannot read the module " + Module("NO_SUCH"),
    };
    for (const std::string& line : lines) EXPECT_NE(output.find(line), std::string::npos) << output << "\nhas not\n" << line;
}

// The whole aircraft lies below folders in Greek and Cyrillic with spaces: the panel given from its
// folder, and dropped (its full path, the bench started elsewhere), draws as by its full path.
TEST_F(AircraftTest, PanelGivenOrDroppedOnAnyPathDrawsTheSame)
{
    Canvas byPath;
    std::string output;
    ASSERT_EQ(Render("", byPath, output), 0u) << output;
    struct Given {
        std::string folder, arguments, picture;
    };
    const std::string panel = test_aircraft::PanelFolder(root_);
    const Given given[] = {
        {panel, "panel.cfg --render \"картинка окна.png\"", panel + "\\картинка окна.png"},
        {root_ + "\\elsewhere", Quoted(panel + "\\panel.cfg") + " --render \"..\\εικόνα του πίνακα.png\"",
         root_ + "\\εικόνα του πίνακα.png"},
        {root_ + "\\elsewhere", Quoted(panel + "\\panel.cfg") + " --gauges " + Quoted(Gauges()) + " --render x.png",
         root_ + "\\elsewhere\\x.png"},
    };
    for (const Given& g : given) {
        ASSERT_EQ(RunBench(g.arguments, output, g.folder), 0u) << g.arguments << "\n" << output;
        EXPECT_EQ(output.find('?'), std::string::npos) << output;
        Canvas frame;
        ASSERT_TRUE(ReadPng(g.picture, frame)) << g.picture;
        EXPECT_EQ(PixelsDiffering(frame, byPath, g.arguments), 0);
        DeleteFileW(Wide(g.picture).c_str());
    }
}

// A module of another maker's whose records point out of its image is an outline, with the pointer
// named; none of it runs.
TEST_F(AircraftTest, AnotherMakersModuleWithAWildPointerIsAnOutlineWithTheReason)
{
    std::string bytes, error;
    ASSERT_TRUE(gaugekit::ReadWholeFile(Module("OTHER_MAKER"), 1 << 20, &bytes, &error)) << error;
    // The word of Linkage's first gauge, where the file holds it.
    pe::File image;
    ASSERT_TRUE(pe::File::Parse(bytes, &image, &error)) << error;
    pe::ExportTable exports;
    ASSERT_TRUE(image.Exports(&exports, &error)) << error;
    const auto linkage = std::find_if(exports.exports.begin(), exports.exports.end(),
                                      [](const pe::Export& e) { return e.name == "Linkage"; });
    ASSERT_NE(linkage, exports.exports.end());
    const pe::Section* section = image.SectionAt(linkage->rva);
    ASSERT_NE(section, nullptr);
    const uint32_t wild = 0xDEAD0000;
    bytes.replace(section->rawPointer + linkage->rva - section->virtualAddress + offsetof(ModuleLinkage, gauges), 4,
                  reinterpret_cast<const char*>(&wild), 4);
    ASSERT_TRUE(gaugekit::WriteWholeFile(Module("WILD"), bytes, &error)) << error;
    const std::string panel = test_aircraft::PanelFolder(root_) + "\\wild.cfg";
    ASSERT_TRUE(gaugekit::WriteWholeFile(panel, "[Window Titles]\r\nwindow00=Wild\r\n[Window00]\r\ngauge00=WILD, 4, 4\r\n", &error))
        << error;
    std::string output;
    EXPECT_EQ(RunBench(Quoted(panel) + " --render " + Quoted(root_ + "\\wild.png"), output), 0u);
    EXPECT_NE(output.find("(gauge00): WILD is not had, and shown as its outline: " + Module("WILD") +
                          ": Linkage's gauge 1's header at 0xDEAD0000 lies outside the module"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("WILD not had\r\n"), std::string::npos) << output;
    for (const std::string& file : {Module("WILD"), panel, root_ + "\\wild.png"}) DeleteFileW(Wide(file).c_str());
}

// The traces are real: loaded, OTHER_MAKER leaves its entry point's, and a routine called its own.
TEST_F(AircraftTest, AnotherMakersModuleLeavesATraceWhenItRuns)
{
    const std::string folder = root_ + "\\loaded here", copy = folder + "\\OTHER_MAKER.gau";
    std::string error;
    ASSERT_TRUE(gaugekit::MakeDirectories(folder, &error)) << error;
    ASSERT_TRUE(CopyFileW(Wide(Module("OTHER_MAKER")).c_str(), Wide(copy).c_str(), FALSE));
    HMODULE module = LoadLibraryW(Wide(copy).c_str());
    ASSERT_NE(module, nullptr);
    auto* linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(module, "Linkage"));
    ASSERT_NE(linkage, nullptr);
    linkage->gauges[0]->query();
    FreeLibrary(module);
    for (const char* trace : {".DllMain.ran", ".query.ran"})
        EXPECT_NE(GetFileAttributesW(Wide(copy + trace).c_str()), INVALID_FILE_ATTRIBUTES) << trace;
    EXPECT_TRUE(gaugekit::RemoveTree(folder, &error)) << error;
}

}  // namespace
