// bench_options.cpp - reading panelbench's command line.
#include "bench_options.h"

#include <stdlib.h>

namespace {
constexpr int kMaxScale = 16;
}

bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error)
{
    options = BenchOptions();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (argument == "--render" || argument == "--gauges" || argument == "--list" || argument == "--scale") {
            if (!hasValue) {
                error = argument + " needs a value";
                return false;
            }
            const std::string& value = arguments[++i];
            if (argument == "--render") options.render = value;
            if (argument == "--gauges") options.gauges = value;
            if (argument == "--list") options.list = value;
            if (argument == "--scale") {
                char* end = nullptr;
                long scale = strtol(value.c_str(), &end, 10);
                if (value.empty() || *end != '\0' || scale < 1 || scale > kMaxScale) {
                    error = "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" + value +
                            "\"";
                    return false;
                }
                options.scale = static_cast<int>(scale);
            }
        } else if (argument == "--live") {
            options.live = true;
        } else if (argument == "--click") {
            size_t before = options.clicks.size();
            while (i + 1 < arguments.size() && arguments[i + 1].compare(0, 2, "--") != 0) {
                options.clicks.push_back(arguments[++i]);
            }
            if (options.clicks.size() == before) {
                error = "--click needs at least one gauge";
                return false;
            }
        } else if (argument.compare(0, 2, "--") == 0) {
            error = "unknown option " + argument;
            return false;
        } else if (options.panel.empty()) {
            options.panel = argument;
        } else {
            error = "one panel file only, not also \"" + argument + "\"";
            return false;
        }
    }
    if (!options.list.empty()) {
        if (!options.panel.empty() || !options.render.empty() || !options.clicks.empty() || options.live) {
            error = "--list takes a module and nothing else";
            return false;
        }
        return true;
    }
    if (options.panel.empty()) {
        error = "no panel file given";
        return false;
    }
    if (!options.clicks.empty() && options.render.empty()) {
        error = "--click goes with --render; in the window, click with the mouse";
        return false;
    }
    if (options.live && options.render.empty()) {
        error = "--live goes with --render; the window always acts on the real state";
        return false;
    }
    return true;
}
