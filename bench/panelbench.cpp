// panelbench.cpp - panelbench: try gauge modules on a panel of their own, without the simulator.
//     panelbench PANEL [--gauges DIR] [--scale N]                  a window with the panel
//     panelbench PANEL --render OUT.png [--click GAUGE[@X,Y] ...]  one frame to a PNG, no window
//     panelbench --list FILE.gau                                   what a module offers
// A wide-character program: its arguments, paths and messages may hold any letters.
#include <windows.h>

#include <new>

#include "bench_console.h"
#include "bench_options.h"
#include "bench_panel.h"
#include "bench_window.h"
#include "kit_design.h"
#include "module_listing.h"
#include "panel_listing.h"
#include "module_lookup.h"
#include "output_file.h"
#include "panel_driver.h"
#include "path_text.h"
#include "png_file.h"
#include "time_limit.h"
#include "wide_text.h"

namespace {

std::string ThisProgram()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Utf8(std::wstring_view(path, length));
}

int Refuse(const std::string& error)
{
    Say(error);
    return 2;
}

// What the gauges reported: the message boxes answered, then the faults.
void PrintReports(const PanelDriver& driver)
{
    for (const std::string& box : driver.MessageBoxes()) Say(box);
    for (const std::string& fault : driver.Faults()) Say(fault);
}

// Whether --list names a module (FILE.gau) rather than a panel file.
bool ListsModule(const std::string& path)
{
    const std::string name = FileNameOf(path);
    return name.size() > 4 && lstrcmpiW(Wide(name.substr(name.size() - 4)).c_str(), L".gau") == 0;
}

int List(const BenchOptions& options)
{
    if (!ListsModule(options.list)) {
        std::string text, error;
        if (!ListPanel(options.list, options.gauges, text, error)) return Refuse(error);
        Show(text);
        return 0;
    }
    IsolatedRun isolation;
    MessageBoxAnswers boxes;
    std::string text, error;
    if (!isolation.Begin(error)) return Refuse(error);
    RunTimeLimit limit(options.timeLimit, {[&] { isolation.Abandon(); }});
    if (!ListModule(options.list, {&isolation, &boxes}, text, error)) return Refuse(error);
    Show(text);
    return 0;
}

// The files the run reads, which its picture must never replace.
std::vector<InputFile> RunInputs(const BenchOptions& options, const PanelDriver& driver)
{
    std::vector<InputFile> inputs{{"the panel file", options.panel}, {"the bench itself", ThisProgram()}};
    if (!options.kit.empty()) inputs.push_back({"the kit", options.kit});
    for (const std::string& module : driver.ModuleFiles()) inputs.push_back({"the module", module});
    return inputs;
}

// What the panel and the gauges of `window` (every window's, by default) show without being wrong.
void PrintNotes(const BenchPanel& panel, const PanelDriver& driver, size_t window = PanelDriver::kEveryWindow)
{
    for (const std::string& note : panel.notes) Say(FileNameOf(panel.path) + ": " + note);
    for (const std::string& note : driver.Notes(window)) Say(FileNameOf(panel.path) + ": " + note);
}

// Starts the gauges, applies the clicks in order, draws one frame of the chosen window into
// `options.render` and kills the gauges. Everything that can be refused is refused before the first
// gauge starts, or (a gauge that takes no click) before the first click.
int Render(const BenchPanel& panel, size_t window, const std::string& gauges, const BenchOptions& options)
{
    // Declared in this order so that the gauges are killed and their modules unloaded first, and
    // the time limit watches them until then.
    IsolatedRun isolation;
    MessageBoxAnswers boxes;
    std::string error;
    if (!options.live && !isolation.Begin(error)) return Refuse(error);
    OutputFile output;
    RunTimeLimit limit(options.timeLimit, {[&] { output.Abandon(); }, [&] { isolation.Abandon(); }});
    PanelDriver driver({options.live ? nullptr : &isolation, &boxes});
    if (!driver.Load(panel, gauges, error)) return Refuse(options.panel + ": " + error);
    driver.SelectWindow(window);
    if (!driver.CheckSize(options.scale, error)) return Refuse(options.panel + ": " + error);
    if (!output.Claim(options.render, RunInputs(options, driver), error)) return Refuse(error);
    PrintNotes(panel, driver, window);

    driver.Start();
    for (const BenchClick& click : options.clicks) {
        if (driver.CanClick(click, error)) continue;
        driver.Stop();
        PrintReports(driver);
        return Refuse(error);
    }
    driver.Tick();
    for (const BenchClick& click : options.clicks) {
        driver.Click(click, error);  // every one checked above; a fault since then is on record
        driver.Tick();
    }
    Canvas frame = driver.Render(options.scale);
    Show(driver.StatusLine());
    driver.Stop();
    PrintReports(driver);
    std::vector<uint8_t> png;
    if (!EncodePng(frame, png)) return Refuse("out of memory while encoding " + options.render);
    if (!output.Write(png, error)) return Refuse(error);
    return driver.Faults().empty() ? 0 : 1;
}

int Run(const BenchOptions& options)
{
    if (options.help) {
        Show(std::string(kBenchUsage) + kBenchHelp);
        return 0;
    }
    if (!options.list.empty()) return List(options);

    BenchPanel panel;
    std::string error;
    if (!ReadBenchPanel(options.panel, panel, error)) return Refuse(error);
    const int window = ChooseWindow(panel, options.window, error);
    if (window < 0) return Refuse(error);
    // The kit's gauges, on a window of the aircraft's that the kit will stand in once installed.
    std::string note;
    if (!options.kit.empty() && !AddKitToCome(panel, options.kit, note, error)) return Refuse(error);
    if (!note.empty()) Say(note);
    for (const BenchClick& click : options.clicks) {
        bool found = false;
        for (const PanelGauge& gauge : panel.windows[window].gauges) found = found || NamesGauge(gauge, click.gauge);
        const std::string name = panel.windows[window].Name();
        if (!found) return Refuse("no gauge " + click.gauge + (name.empty() ? " on the panel" : " in " + name));
    }
    std::string gauges = ModulesFolder(panel.kind, options.panel, options.gauges);
    if (!options.render.empty()) return Render(panel, window, gauges, options);

    // The window runs the gauges as the simulator does: on the real registry and blocks.
    PanelDriver driver;
    if (!driver.Load(panel, gauges, error)) return Refuse(options.panel + ": " + error);
    driver.SelectWindow(window);
    if (!driver.CheckSize(1, error, true)) return Refuse(options.panel + ": " + error);
    KitDesign design;
    if (!options.kit.empty() && !design.Open(options.kit, driver, error)) return Refuse(error);
    PrintNotes(panel, driver);
    return RunPanelWindow(driver, panel, options.scale, options.kit.empty() ? nullptr : &design);
}

int RunCommandLine(const std::vector<std::string>& arguments)
{
    try {
        if (arguments.size() == 1 && arguments[0] == "--version") {
            printf("panelbench " GAUGE_VERSION "\n");
            return 0;
        }
        BenchOptions options;
        std::string error;
        if (!ParseBenchOptions(arguments, options, error)) {
            Say(error);
            ShowError(kBenchUsage);
            return 2;
        }
        return Run(options);
    } catch (const std::bad_alloc&) {
        // Everything the run had made is undone on the way here: the gauges killed, the modules
        // unloaded, a private registry removed.
        Say("out of memory");
        return 2;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
    int code = RunCommandLine(arguments);
    // Started from Explorer, with a panel file dropped onto it, the bench's console closes with it.
    HoldOwnConsole();
    return code;
}
