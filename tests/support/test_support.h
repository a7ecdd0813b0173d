// test_support.h - shared pieces of the gauge tests: where the built modules are, and a fixture
// that loads one into the stand-in host.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <ctype.h>

#include <functional>
#include <string>

#include "gauge_host.h"
#include "hex_text.h"

// A text as a part of a test's name, each character that is not a letter or digit made '_':
// "kits/example/BATTERY" is kits_example_BATTERY.
inline std::string TestName(const std::string& text)
{
    std::string name = text;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Windows path of a built module, e.g. ModulePath("TAVR_BULB") for dist/TAVR_BULB.gau.
std::string ModulePath(const std::string& gauge);
// Windows path of a file of the source tree, e.g. SourcePath("docs/lamp-lit.png").
std::string SourcePath(const std::string& relative);
// Windows path of a module built as a variant with another StateName, for the tests only.
std::string VariantPath(const std::string& stateName, const std::string& gauge);
// Windows path of a scratch folder for this test program.
std::string WorkPath(const std::string& name);
// Windows path of a file in the folder of the running test program (its helper programs).
std::string BesideThisProgram(const std::string& file);

// The switch's click, the "KLICK" resource of type "WAV" in `module`, as the platform holds it: its
// image, with its size in `size` when given; null when the module has none.
const uint8_t* ClickWaveImage(HMODULE module, DWORD* size = nullptr);

// The value of an environment variable CTest gives the test; "", with a failure on record, when it
// is not set.
std::string FromEnvironment(const std::string& name);
// A file's bytes; with a failure on record when it cannot be read.
std::string ReadAll(const std::string& path);
// "+0x2040": where an address lies in the module `host` has loaded, as the host's messages name it.
std::string Offset(const GaugeHost& host, const void* address);

// Runs a program to its end, its output going to this program's; returns its exit code, or
// STILL_ACTIVE after a failure on record when it could not be started or did not end in time. The
// command line is UTF-8, and may hold any letters.
DWORD RunProgram(const std::string& commandLine, DWORD timeoutMs = 30000);
// The same, with what the program writes to its standard output and error in `output`, started in
// `folder` (UTF-8) when one is given, else in this program's current folder.
DWORD RunProgramCapturing(const std::string& commandLine, std::string& output, DWORD timeoutMs = 30000,
                          const std::string& folder = "");
// How a program is started and waited for: its creation flags (a console of its own, say), the
// folder it starts in (UTF-8; this program's current folder when empty), how long it may run, and,
// when it has not ended after `patienceMs`, what to do meanwhile (press a key in its console)
// before the rest of the wait.
struct RunOptions {
    DWORD creation = 0;
    std::string folder;
    DWORD timeoutMs = 30000;
    DWORD patienceMs = 0;
    std::function<void(DWORD processId)> stillRunning;
};
// RunProgramCapturing of a command line of wide characters, as Explorer or a console hands a
// program names outside the ANSI code page.
DWORD RunCapturing(const std::wstring& commandLine, std::string& output, const RunOptions& options);

// A program started as RunProgramCapturing starts one and finished later, so that several run side
// by side; each gets the environment this program has when it starts.
class CapturedRun {
public:
    CapturedRun() = default;
    ~CapturedRun();  // ends a program not finished
    CapturedRun(const CapturedRun&) = delete;
    CapturedRun& operator=(const CapturedRun&) = delete;

    // False, with a failure on record, when the program cannot be started. The command line of
    // the first is UTF-8.
    bool Start(const std::string& commandLine, const std::string& folder = "");
    bool Start(const std::wstring& commandLine, const RunOptions& options);
    // Waits for its end, as RunProgramCapturing does: its exit code, and what it wrote, appended
    // to `output`.
    DWORD Finish(std::string& output, DWORD timeoutMs = 30000);
    DWORD Finish(std::string& output, const RunOptions& options);

private:
    std::wstring commandLine_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION process_ = {};
};

// Presses a key in the console of another process, as a user of its window would: attaches this
// program to that console for as long as it takes.
void PressAKeyIn(DWORD processId);

// Runs one case of this program (a disabled one too) in a new process of this program; returns
// that process's exit code, 0 when the case passed. Its output goes to this program's.
DWORD RunCaseInNewProcess(const std::string& testName);

// Named kernel objects live as long as any process holds a handle to them, and a gauge may never
// close its own. A case that needs a name nobody holds yet starts with
//     if (RanInFreshProcess()) return;
// which runs the case again, alone, in a new process of this program and checks its result there;
// in that new process it returns false and the case goes on.
bool RanInFreshProcess();

// Loads one delivered module with services table 0; unloads it (and its record) afterwards.
class LoadedGauge {
public:
    explicit LoadedGauge(const std::string& gauge);
    GaugeHost host;
    ServiceRecorder& recorder;  // the host's
};
