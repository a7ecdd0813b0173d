// test_support.h - shared pieces of the gauge tests: where the built modules are, and a fixture
// that loads one into the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gauge_host.h"

// Windows path of a built module, e.g. ModulePath("TAVR_BULB") for dist/TAVR_BULB.gau.
std::string ModulePath(const std::string& gauge);
// Windows path of a file of the source tree, e.g. SourcePath("docs/lamp-lit.png").
std::string SourcePath(const std::string& relative);
// Windows path of a scratch folder for this test program.
std::string WorkPath(const std::string& name);

// Loads one module with services table 0 and a clean recorder; unloads it afterwards.
class LoadedGauge {
public:
    explicit LoadedGauge(const std::string& gauge);
    ~LoadedGauge();
    GaugeHost host;
    ServiceRecorder& recorder;
};
