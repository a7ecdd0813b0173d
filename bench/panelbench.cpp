// panelbench.cpp - panelbench: try gauge modules on a panel of their own, without the simulator.
//     panelbench PANEL [--gauges DIR] [--scale N]                  a window with the panel
//     panelbench PANEL --render OUT.png [--click GAUGE ...] ...    one frame to a PNG, no window
//     panelbench --list FILE.gau                                   what a module offers
#include <windows.h>

#include <stdio.h>

#include "bench_options.h"
#include "bench_window.h"
#include "module_listing.h"
#include "panel_driver.h"
#include "png_file.h"

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

std::string ThisProgram()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

void PrintFaults(const PanelDriver& driver)
{
    for (const std::string& fault : driver.Faults()) fprintf(stderr, "panelbench: %s\n", fault.c_str());
}

int List(const std::string& module)
{
    std::string text, error;
    if (!ListModule(module, text, error)) {
        fprintf(stderr, "panelbench: %s\n", error.c_str());
        return 2;
    }
    fputs(text.c_str(), stdout);
    return 0;
}

// Loads, applies the clicks in order, draws one frame into `options.render` and kills the gauges.
int Render(PanelDriver& driver, const BenchOptions& options)
{
    driver.Start();
    driver.Tick();
    std::string error;
    for (const std::string& gauge : options.clicks) {
        if (!driver.Click(gauge, error)) break;
        driver.Tick();
    }
    Canvas frame = driver.Render(options.scale);
    printf("%s\n", driver.StatusLine().c_str());
    driver.Stop();
    PrintFaults(driver);
    if (!error.empty()) {
        fprintf(stderr, "panelbench: %s\n", error.c_str());
        return 2;
    }
    if (!WritePng(frame, options.render)) {
        fprintf(stderr, "panelbench: cannot write %s\n", options.render.c_str());
        return 2;
    }
    return driver.Faults().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchOptions options;
    std::string error;
    if (!ParseBenchOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        fprintf(stderr, "panelbench: %s\n%s", error.c_str(), kBenchUsage);
        return 2;
    }
    if (!options.list.empty()) return List(options.list);

    std::vector<PanelGauge> panel;
    if (!ReadPanelFile(options.panel, panel, error)) {
        fprintf(stderr, "panelbench: %s\n", error.c_str());
        return 2;
    }
    PanelDriver driver;
    std::string gauges = options.gauges.empty() ? FolderOf(ThisProgram()) : options.gauges;
    if (!driver.Load(panel, gauges, error)) {
        fprintf(stderr, "panelbench: %s: %s\n", options.panel.c_str(), error.c_str());
        return 2;
    }
    if (!options.render.empty()) return Render(driver, options);
    return RunPanelWindow(driver, "panelbench - " + FileNameOf(options.panel), options.scale);
}
