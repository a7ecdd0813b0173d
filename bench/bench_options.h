// bench_options.h - panelbench's command line.
#pragma once

#include <string>
#include <vector>

constexpr char kBenchUsage[] =
    "usage: panelbench PANEL [--gauges DIR] [--scale N]\n"
    "       panelbench PANEL --render OUT.png [--click GAUGE ...] [--live] [--gauges DIR] [--scale N]\n"
    "       panelbench --list FILE.gau\n";

struct BenchOptions {
    std::string panel;                // the panel file
    std::string gauges;               // where the panel's modules are; empty: beside panelbench.exe
    std::string render;               // write one frame to this PNG instead of opening a window
    std::vector<std::string> clicks;  // gauges to click, in order, before that frame
    std::string list;                 // print what this module offers
    bool live = false;                // --render on the real registry and blocks, not a private copy
    int scale = 1;
};

// False, with `error` saying what is wrong, for a command line that is not one of the usage's.
bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error);
