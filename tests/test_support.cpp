// test_support.cpp - module paths and the loaded-gauge fixture.
#include "test_support.h"

#include <stdlib.h>

namespace {
std::string FromEnvironment(const char* name)
{
    const char* value = getenv(name);
    if (!value) ADD_FAILURE() << name << " is not set; run the tests through ctest";
    return value ? value : "";
}
}  // namespace

std::string ModulePath(const std::string& gauge) { return FromEnvironment("GAUGE_DIST_DIR") + "/" + gauge + ".gau"; }
std::string SourcePath(const std::string& relative) { return FromEnvironment("GAUGE_SOURCE_DIR") + "/" + relative; }
std::string WorkPath(const std::string& name) { return FromEnvironment("TEST_WORK_DIR") + "/" + name; }

LoadedGauge::LoadedGauge(const std::string& gauge) : recorder(ServiceRecorder::Instance())
{
    recorder.Clear();
    if (!host.Load(ModulePath(gauge))) ADD_FAILURE() << host.Error();
}

LoadedGauge::~LoadedGauge()
{
    host.Unload();
    recorder.Clear();
}
