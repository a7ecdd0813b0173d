// panel_driver.h - the bench's panel: the gauges of every window of a panel loaded into the stand-in
// host and driven as the panel system drives them, one window drawn at a time over its background.
//
// The host loads a module once, and one module's gauge is one gauge: a module named on several
// lines is loaded once, and a gauge named on several lines (the same lamp twice, or in two windows)
// is installed and run once and shown at each of its places, each showing its one value, each
// taking clicks for it. Two gauges of one module are two gauges of the one loaded module.
//
// Only the project's own modules run (module_origin.h). Another maker's gauge is read from its
// module's file and drawn from its records and bitmaps as the host first draws it, with none of
// its code run, and marked so; a module that cannot be found or read is an outline of where it
// would stand, for a panel configuration of the host's (a panel file of the bench's refuses it).
//
// A window is drawn in its own units, those its size_mm sets: one unit is one pixel at scale 1. A
// gauge's bitmaps are one unit a pixel, and its place is in units, so gauges are drawn exactly;
// the background is stretched to size_mm units across (and to size_mm's height, or in proportion),
// each pixel of the view taking the background's pixel under it, (u * width / units,
// v * height / units down). When size_mm is the background's width, as gaugekit writes it, the
// background is drawn exactly too.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_options.h"
#include "bench_panel.h"
#include "canvas.h"
#include "file_gauge.h"
#include "file_identity.h"
#include "gauge_host.h"
#include "module_guards.h"
#include "mouse_areas.h"
#include "panel_file.h"
#include "panel_limits.h"  // kPanelMargin, kMaxPanelSide
#include "panel_plate.h"

constexpr Rgba kPanelColour{kPlateColour.red, kPlateColour.green, kPlateColour.blue, 255};  // behind the gauges
constexpr Rgba kFaultColour{230, 40, 40, 255};       // the border drawn around a gauge that faulted
constexpr Rgba kNotRunningColour{70, 150, 230, 255};  // the dotted frame around another maker's gauge
constexpr Rgba kMissingColour{240, 170, 40, 255};     // the outline of a gauge whose module is not had
// The outline of a gauge whose module is not had, when its line gives no size.
constexpr int kMissingWidth = 64, kMissingHeight = 32;

// `canvas` with every pixel drawn `scale` x `scale`.
Canvas Upscaled(const Canvas& canvas, int scale);

// How a gauge of the panel is shown.
enum class GaugeShown {
    Running,  // the project's module, loaded and driven
    Drawn,    // another maker's, drawn from its file, not run
    Missing,  // a module that cannot be found or read: an outline with its name and the reason
};

// One module file of the panel, by its identity, whatever spelling its lines give it.
struct BenchModule {
    std::string path;  // as the first line that names it leads to it
    FileIdentity identity;
    bool known = false;  // the identity was had
    GaugeShown shown = GaugeShown::Running;
    GaugeHost host;    // Running
    FileModule file;   // Drawn: its gauges read from its file
    std::string maker;  // Drawn: its CompanyName, or "" when it names none
    std::string why;    // Missing: why it cannot be had
};

// One gauge of a module, however many lines name it.
struct BenchGauge {
    BenchModule* module = nullptr;
    unsigned index = 0;              // in its module's Linkage
    PanelGauge place;                // the first line that names it
    std::string label;               // "TAVR_BULB (gauge00)", "TAVR_BULB (gauge00, gauge03)": in messages
    int width = 0, height = 0;       // of its background bitmap, or its outline's
    std::vector<MouseEntry> mouse;   // as handed over at install
    std::vector<double> values;      // of each icon, from the latest value calls
    bool faulted = false;            // a routine raised an exception: no more calls but kill
    std::set<std::string> reported;  // faults already on record, each reported once
    GaugeShown shown = GaugeShown::Running;  // its module's, or Missing when the module lacks it
    std::string why;                         // Missing: why it cannot be had
    GaugeShown Shown() const { return shown; }
    const FileGauge* Drawn() const { return module->file.Gauges().empty() ? nullptr : &module->file.Gauges()[index]; }
};

// One line of the panel: where a gauge shows, in which window.
struct BenchPlace {
    PanelGauge place;
    BenchGauge* gauge = nullptr;
    size_t window = 0;  // its index in the panel's windows
};

class PanelDriver {
public:
    // `guards` are applied to every module Load() loads, before its first routine runs.
    explicit PanelDriver(const RunGuards& guards = {}) : guarded_(guards) {}
    ~PanelDriver() { Stop(); }
    PanelDriver(const PanelDriver&) = delete;
    PanelDriver& operator=(const PanelDriver&) = delete;

    // Loads every window's background and the module of every line from `gaugesFolder` (a file
    // name with a folder of its own, or an absolute one, as it stands), checks its records and, for
    // one that runs, writes the services table into its ImportTable. False, with `error` naming the
    // line, when a module that runs cannot be loaded, has records the host cannot follow or no
    // gauge of that name, or cannot be guarded as the run asks; for a panel file of the bench's,
    // also when any module cannot be had. A background that cannot be read is a note: the window
    // shows its plate.
    bool Load(const BenchPanel& panel, const std::string& gaugesFolder, std::string& error);
    // The same for the gauges of one panel file of the bench's, with no background.
    bool Load(const std::vector<PanelGauge>& panel, const std::string& gaugesFolder, std::string& error);
    // What a window shows without being wrong: a background that cannot be read, a gauge drawn but
    // not run, a module not had. Each "line N (gaugeNN): ...", or naming the window, once.
    static constexpr size_t kEveryWindow = static_cast<size_t>(-1);
    std::vector<std::string> Notes(size_t window = kEveryWindow) const;

    // The windows, and the one the drawing, the clicks and the status below are of (the first
    // until another is chosen).
    size_t WindowCount() const { return windows_.size(); }
    const PanelWindow& Window(size_t index) const { return windows_[index].source; }
    size_t SelectedWindow() const { return selected_; }
    void SelectWindow(size_t index);

    // False, with `error` saying the size and the limit, for the selected window (`every`: any
    // window) larger than kMaxPanelSide across or down at `scale`.
    bool CheckSize(int scale, std::string& error, bool every = false) const;
    // The files of the loaded modules, as the system found them.
    std::vector<std::string> ModuleFiles() const;
    // GaugeInstall of every gauge that runs, then GaugeInitialize of every such gauge, in panel order.
    void Start();
    // One frame: update, generate and draw of every gauge that runs, then the value callback of
    // each of its icons, in list order.
    void Tick();
    // A click at a point of the window, in its units: the function of the first area of kind 2
    // under it, of the topmost gauge there. False when no such area is under the point.
    bool ClickAt(int x, int y);
    // A click on the gauge named (its panel key or its gauge name; the first line of the window
    // that names it): on its first area of kind 2 with a function, or, for a click at a point, on
    // the first such area under that point of the gauge. False, with `error` naming the gauge (and
    // the point), when there is none.
    bool Click(const BenchClick& click, std::string& error);
    // Whether Click would reach a function, without clicking; false with `error` as Click's.
    bool CanClick(const BenchClick& click, std::string& error) const;
    // GaugeKill of every installed gauge, puts back every import patched, then unloads every
    // module. Runs once.
    void Stop();

    // The window in its units: its background, and every gauge with a margin.
    int Width() const;
    int Height() const;
    // The window at `scale`: its plate and background, every gauge at each of its places showing
    // its latest value (another maker's as first drawn, framed in dots; a module not had outlined).
    Canvas Render(int scale) const;
    // Each place's latest value in the window, or that its gauge faulted, is not run or not had:
    // "TAVR_TOGGLE 1   TAVR_BULB 0"; a gauge of more than one icon shows each icon's, in list
    // order: "LANDING 0,1,0".
    std::string StatusLine() const;
    // One place's state as the status line shows it: "1", "0,1,0", "faulted", "not run" (another
    // maker's), "not had" (its module); and why a gauge is not run or not had, "" for one that runs.
    static std::string StateOf(const BenchPlace& place);
    static std::string WhyNotRun(const BenchGauge& gauge);
    // Every fault so far, "GAUGE (gaugeNN): ROUTINE faulted: ...", in the order they happened.
    const std::vector<std::string>& Faults() const { return faults_; }
    // Every message box answered so far, "GAUGE (gaugeNN): ROUTINE: message box ...", in order.
    const std::vector<std::string>& MessageBoxes() const { return boxes_; }
    // The gauges, each once, in the order of the lines that first name them; and the places of
    // every window.
    const std::vector<std::unique_ptr<BenchGauge>>& Gauges() const { return gauges_; }
    const std::vector<BenchPlace>& Places() const { return places_; }
    // A place's size on the window, in units.
    static int PlaceWidth(const BenchPlace& place);
    static int PlaceHeight(const BenchPlace& place);
    // The topmost place of the window whose box holds `x`, `y`; -1 when none. And a place moved
    // (the designer's drag), in units.
    int PlaceAt(int x, int y) const;
    void MovePlace(size_t place, int x, int y);
    // The other places of its window whose boxes meet the place's.
    std::vector<size_t> Overlapping(size_t place) const;
    // True when `x`, `y` of the window lies on an area of kind 2.
    bool OverClickArea(int x, int y) const;

private:
    struct BenchWindow {
        PanelWindow source;
        Canvas background;  // in the window's units
        int width, height;  // the window's units: size_mm's, or its background's pixels; 0 for none
    };
    // The module of `path`, had for the line `place`, or the one had already from that file.
    // Null, with `error`, when a module that should run cannot be loaded.
    BenchModule* ModuleOf(const std::string& path, const PanelGauge& place, bool strict, std::string& error);
    // Adds the place, and its gauge when no earlier line named it.
    bool AddPlace(const PanelGauge& place, size_t window, const std::string& gaugesFolder, bool strict,
                  std::string& error);
    // The window's background in its units. One that cannot be read is a note, the window showing
    // its plate; for a panel file of the bench's (`strict`), false with `error` instead.
    bool LoadBackground(BenchWindow& window, bool strict, std::string& error);
    // Notes a place whose gauge does not run, under its window.
    void NotePlace(const BenchPlace& place, const std::string& line);
    int WidthOf(size_t window) const;
    int HeightOf(size_t window) const;
    // The host of the gauge's module with the gauge selected, its calls named for the gauge.
    static GaugeHost& Host(const BenchGauge& gauge);
    static bool Runs(const BenchGauge& gauge) { return gauge.Shown() == GaugeShown::Running; }
    // Takes the result of the last call into `gauge` and the faults it left on record; a call that
    // faulted stops the gauge. `routine` names the call in messages that do not name it themselves.
    void Collect(BenchGauge& gauge, const std::string& routine, const CheckedResult& result);
    const MouseEntry* AreaAt(const BenchPlace& place, int x, int y) const;
    const MouseEntry* ClickEntry(const BenchClick& click, BenchGauge*& gauge, std::string& error) const;
    void CallMouseFunction(BenchGauge& gauge, const MouseEntry& entry);
    void TakeMessageBoxes(const BenchGauge& gauge, const std::string& routine);

    std::vector<std::unique_ptr<BenchModule>> modules_;
    std::vector<std::unique_ptr<BenchGauge>> gauges_;
    std::vector<BenchPlace> places_;
    std::vector<BenchWindow> windows_;
    size_t selected_ = 0;
    GuardedModules guarded_;
    std::vector<std::pair<size_t, std::string>> notes_;  // each with its window
    std::vector<std::string> faults_;
    std::vector<std::string> boxes_;
    bool installed_ = false;
};
