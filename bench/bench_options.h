// bench_options.h - panelbench's command line.
#pragma once

#include <string>
#include <vector>

// What a refused command line is answered with; --help prints it and kBenchHelp. Neither has a
// line of more than 79 columns, for a console of 80.
constexpr char kBenchUsage[] = "usage: panelbench PANEL [NAME.kit] [--window W] [--gauges DIR] [--scale N]\n"
                               "       panelbench PANEL --render OUT.png [--click GAUGE[@X,Y] ...] [--live]\n"
                               "                  [--window W] [--gauges DIR] [--scale N] [--time-limit S]\n"
                               "       panelbench --list FILE.gau|PANEL [--time-limit S]\n"
                               "       panelbench --help | --version\n";
constexpr char kBenchHelp[] = "\n"
                              "Runs gauge modules on a panel of their own, without the simulator.\n"
                              "  PANEL                an aircraft's panel.cfg, each window on its background,\n"
                              "                       or a panel file, lines gaugeNN=FILE!GAUGE, x, y\n"
                              "  NAME.kit, --kit NAME.kit\n"
                              "                       the kit whose gauges the window lets you drag into\n"
                              "                       place, saved into the kit as at=X,Y\n"
                              "  --window W           the window of panel.cfg to show (first), by its number\n"
                              "                       or its title; window00 when none is given\n"
                              "  --gauges DIR         the folder of the panel's modules; by default the\n"
                              "                       simulator's Gauges folder for an aircraft's panel.cfg,\n"
                              "                       the folder the panel file is in for any other\n"
                              "  --scale N            every pixel drawn N times N, N from 1 to 16 (in the\n"
                              "                       window, the zoom it starts at)\n"
                              "  --render OUT.png     no window: one frame into OUT.png, on a registry\n"
                              "                       and state blocks of the run's own\n"
                              "  --click GAUGE[@X,Y]  before that frame, a click on a gauge (its name or\n"
                              "                       gaugeNN), at X,Y of the gauge if given\n"
                              "  --live               --render on the real registry and state blocks\n"
                              "  --list FILE.gau      what a module offers, read from its records\n"
                              "  --list PANEL         the windows and gauges of a panel, nothing run\n"
                              "  --time-limit S       how many seconds one call into a module may take in\n"
                              "                       --render and --list before the run is ended (default 10)\n"
                              "  --version            the bench's version\n"
                              "Exit codes: 0 done; 1 a gauge faulted; 2 a command line, panel file, module\n"
                              "or output the bench could not use; 3 a module did not return in time.\n";

// The largest --scale, and the window's largest zoom.
constexpr int kMaxScale = 16;

// The time limit's default and its largest, in seconds.
constexpr int kDefaultTimeLimit = 10;
constexpr int kMaxTimeLimit = 3600;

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
    std::string kit;                 // the kit whose gauges the window moves; "" for none
    std::string window;              // --window: a window's number or title; "" for the first
    std::string gauges;              // where the panel's modules are; empty: by the panel file's kind
    std::string render;              // write one frame to this PNG instead of opening a window
    std::vector<BenchClick> clicks;  // the clicks, in order, before that frame
    std::string list;                // print what this module offers
    bool live = false;               // --render on the real registry and blocks, not a private copy
    int scale = 1;
    int timeLimit = kDefaultTimeLimit;  // seconds one call into a module may take in --render and --list
    bool help = false;                  // --help: the usage and what each option does, nothing run
};

// False, with `error` saying what is wrong, for a command line that is not one of the usage's.
bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error);
