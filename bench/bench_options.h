// bench_options.h - panelbench's command line.
#pragma once

#include <string>
#include <vector>

constexpr char kBenchUsage[] =
    "usage: panelbench PANEL [--gauges DIR] [--scale N]\n"
    "       panelbench PANEL --render OUT.png [--click GAUGE[@X,Y] ...] [--live] [--gauges DIR] [--scale N]\n"
    "       panelbench --list FILE.gau\n"
    "       panelbench --version\n";

// One click of --click: GAUGE clicks the gauge's first click area, GAUGE@X,Y the point X,Y of the
// gauge, in its pixels from its top-left corner.
struct BenchClick {
    std::string gauge;  // its panel key or its gauge name
    bool atPoint = false;
    int x = 0, y = 0;
    bool operator==(const BenchClick&) const = default;
};

struct BenchOptions {
    std::string panel;               // the panel file
    std::string gauges;              // where the panel's modules are; empty: beside panelbench.exe
    std::string render;              // write one frame to this PNG instead of opening a window
    std::vector<BenchClick> clicks;  // the clicks, in order, before that frame
    std::string list;                // print what this module offers
    bool live = false;               // --render on the real registry and blocks, not a private copy
    int scale = 1;
};

// False, with `error` saying what is wrong, for a command line that is not one of the usage's.
bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error);
