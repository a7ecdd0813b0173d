// panel_driver.h - the bench's panel: the gauges of a panel file loaded into the stand-in host and
// driven as the panel system drives them, drawn together on one plain panel.
//
// The host loads a module once, and one module's gauge is one gauge: a module named on several
// lines is loaded once, and a gauge named on several lines (the same lamp twice, or in two windows)
// is installed and run once and shown at each of its places, each showing its one value, each
// taking clicks for it. Two gauges of one module are two gauges of the one loaded module.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench_options.h"
#include "canvas.h"
#include "file_identity.h"
#include "gauge_host.h"
#include "module_guards.h"
#include "mouse_areas.h"
#include "panel_file.h"
#include "panel_limits.h"  // kPanelMargin, kMaxPanelSide
#include "panel_plate.h"

constexpr Rgba kPanelColour{kPlateColour.red, kPlateColour.green, kPlateColour.blue, 255};  // behind the gauges
constexpr Rgba kFaultColour{230, 40, 40, 255};  // the border drawn around a gauge that faulted

// One module file of the panel, by its identity, whatever spelling its lines give it.
struct BenchModule {
    GaugeHost host;
    FileIdentity identity;
};

// One gauge of a module, however many lines name it.
struct BenchGauge {
    BenchModule* module = nullptr;
    unsigned index = 0;              // in its module's Linkage
    PanelGauge place;                // the first line that names it
    std::string label;               // "TAVR_BULB (gauge00)", "TAVR_BULB (gauge00, gauge03)": in messages
    int width = 0, height = 0;       // of its background bitmap
    std::vector<MouseEntry> mouse;   // as handed over at install
    std::vector<double> values;      // of each icon, from the latest value calls
    bool faulted = false;            // a routine raised an exception: no more calls but kill
    std::set<std::string> reported;  // faults already on record, each reported once
};

// One line of the panel: where a gauge shows.
struct BenchPlace {
    PanelGauge place;
    BenchGauge* gauge = nullptr;
};

class PanelDriver {
public:
    // `guards` are applied to every module Load() loads, before its first routine runs.
    explicit PanelDriver(const RunGuards& guards = {}) : guarded_(guards) {}
    ~PanelDriver() { Stop(); }
    PanelDriver(const PanelDriver&) = delete;
    PanelDriver& operator=(const PanelDriver&) = delete;

    // Loads the module of every line from `gaugesFolder` (a file name with a folder of its own, or
    // an absolute one, as it stands), checks its records and writes the services table into its
    // ImportTable. False, with `error` naming the line, when a module cannot be loaded, has records
    // the host cannot follow or no gauge of that name, or cannot be guarded as the run asks.
    bool Load(const std::vector<PanelGauge>& panel, const std::string& gaugesFolder, std::string& error);
    // False, with `error` saying the size and the limit, for a panel larger than kMaxPanelSide
    // across or down at `scale`.
    bool CheckSize(int scale, std::string& error) const;
    // The panel's background, an uncompressed bitmap file drawn under the gauges from the panel's
    // top-left corner; false, with `error` saying why, when it cannot be read as one.
    bool LoadBackground(const std::string& path, std::string& error);
    // The files of the loaded modules, as the system found them.
    std::vector<std::string> ModuleFiles() const;
    // GaugeInstall of every gauge, then GaugeInitialize of every gauge, in panel order.
    void Start();
    // One frame: update, generate and draw of every gauge, then the value callback of each of its
    // icons, in list order.
    void Tick();
    // A click at a point of the panel, in panel pixels: the function of the first area of kind 2
    // under it, of the topmost gauge there. False when no such area is under the point.
    bool ClickAt(int x, int y);
    // A click on the gauge named (its panel key or its gauge name; the first line that names it):
    // on its first area of kind 2 with a function, or, for a click at a point, on the first such
    // area under that point of the gauge. False, with `error` naming the gauge (and the point),
    // when there is none.
    bool Click(const BenchClick& click, std::string& error);
    // Whether Click would reach a function, without clicking; false with `error` as Click's.
    bool CanClick(const BenchClick& click, std::string& error) const;
    // GaugeKill of every installed gauge, puts back every import patched, then unloads every
    // module. Runs once.
    void Stop();

    int Width() const;  // the panel: every gauge and a margin, and the background
    int Height() const;
    // The panel at `scale`: plain background, every gauge at each of its places showing its
    // latest value.
    Canvas Render(int scale) const;
    // Each place's latest value, or that its gauge faulted: "TAVR_TOGGLE 1   TAVR_BULB 0"; a gauge
    // of more than one icon shows each icon's, in list order: "LANDING 0,1,0".
    std::string StatusLine() const;
    // Every fault so far, "GAUGE (gaugeNN): ROUTINE faulted: ...", in the order they happened.
    const std::vector<std::string>& Faults() const { return faults_; }
    // Every message box answered so far, "GAUGE (gaugeNN): ROUTINE: message box ...", in order.
    const std::vector<std::string>& MessageBoxes() const { return boxes_; }
    // The gauges, each once, in the order of the lines that first name them; and the places.
    const std::vector<std::unique_ptr<BenchGauge>>& Gauges() const { return gauges_; }
    const std::vector<BenchPlace>& Places() const { return places_; }
    // True when `x`, `y` of the panel lies on an area of kind 2.
    bool OverClickArea(int x, int y) const;

private:
    // The module of `path`, loaded for the line `place`, or the one loaded already from that file.
    BenchModule* ModuleOf(const std::string& path, const PanelGauge& place, std::string& error);
    // The host of the gauge's module with the gauge selected, its calls named for the gauge.
    static GaugeHost& Host(const BenchGauge& gauge);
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
    Canvas background_;
    GuardedModules guarded_;
    std::vector<std::string> faults_;
    std::vector<std::string> boxes_;
    bool installed_ = false;
};
