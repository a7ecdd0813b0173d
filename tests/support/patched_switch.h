// patched_switch.h - a fixture for the tests that watch the loaded switch's own calls to the
// platform: it loads the switch with its settings cleared, replaces the imports a test names by
// that test's hooks, and hands the switch a recording DirectSound device when a hook gives it one.
// The hooks are static functions; they reach the running test through Current().
#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "import_patch.h"
#include "registry_fixture.h"
#include "sound_proxy.h"
#include "test_support.h"

// The bytes of the switch's click samples, the size of the proxy buffer it is handed.
constexpr DWORD kClickSampleBytes = 1534;

template <typename Derived>
class PatchedSwitchTest : public testing::Test {
protected:
    PatchedSwitchTest() { current_ = static_cast<Derived*>(this); }
    ~PatchedSwitchTest() override { current_ = nullptr; }

    // Every import the test replaced was found; the proxy device hands out the proxy buffer.
    void SetUp() override
    {
        for (const auto& [function, patch] : patches_) ASSERT_TRUE(patch->Applied()) << function << " is not imported";
        device.buffer = &buffer;
    }

    // The test running now, for the hooks.
    static Derived& Current() { return *current_; }
    // Replaces the switch's import of `function` from `dll` by `hook` until the test ends; the
    // patch returned passes calls on to the original.
    template <typename Fn>
    const ImportPatch& Patch(const char* dll, const char* function, Fn* hook)
    {
        patches_.emplace_back(function, std::make_unique<ImportPatch>(host.Module(), dll, function, hook));
        return *patches_.back().second;
    }

    FreshSettings settings;  // the lever starts down, and no position is left stored
    LoadedGauge gauge{"TAVR_TOGGLE"};
    GaugeHost& host = gauge.host;
    ServiceRecorder& recorder = gauge.recorder;
    ProxyBuffer buffer{kClickSampleBytes, recorder};
    ProxyDevice device{recorder};

private:
    // Declared after the gauge, so that they are undone before it is unloaded.
    std::vector<std::pair<const char*, std::unique_ptr<ImportPatch>>> patches_;
    inline static Derived* current_ = nullptr;
};
