// test_support.cpp - module paths, helper processes, the handle probe and the loaded-gauge fixture.
#include "test_support.h"

#include <stdlib.h>

namespace {
// Finds built modules, sources and scratch files for the gauge tests through environment
// variables, starts helper processes and keeps a module loaded for the length of a test. The path
// helpers share one lookup, which records a test failure for an unset variable and carries on with
// an empty string. RanInFreshProcess runs the current test again in a child of the same executable
// through RunProgram, and one environment variable tells parent and child apart.
std::string FromEnvironment(const char* name)
{
    const char* value = getenv(name);
    if (!value) ADD_FAILURE() << name << " is not set; run the tests through ctest";
    return value ? value : "";
}

std::string ThisProgram()
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

// Names the case that a process of its own runs; set only in that process's environment.
constexpr char kAloneVariable[] = "GAUGE_TEST_ALONE";
}  // namespace

std::string ModulePath(const std::string& gauge) { return FromEnvironment("GAUGE_DIST_DIR") + "/" + gauge + ".gau"; }
std::string SourcePath(const std::string& relative) { return FromEnvironment("GAUGE_SOURCE_DIR") + "/" + relative; }
std::string VariantPath(const std::string& stateName, const std::string& gauge)
{
    return FromEnvironment("GAUGE_VARIANT_DIR") + "/" + stateName + "/" + gauge + ".gau";
}
std::string WorkPath(const std::string& name) { return FromEnvironment("TEST_WORK_DIR") + "/" + name; }

std::string BesideThisProgram(const std::string& file)
{
    std::string self = ThisProgram();
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the result is the
    // bare file name.
    return self.substr(0, self.find_last_of("\\/") + 1) + file;
}

DWORD RunProgram(const std::string& commandLine, DWORD timeoutMs)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::string line = commandLine;  // CreateProcessA may write into its command line
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "CreateProcessA(" << commandLine << ") failed with " << GetLastError();
        return STILL_ACTIVE;
    }
    // STILL_ACTIVE doubles as the failure result: a program that did not start or ran out of time
    // returns it too.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        ADD_FAILURE() << commandLine << " did not end within " << timeoutMs << " ms";
        TerminateProcess(process.hProcess, STILL_ACTIVE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

bool RanInFreshProcess()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    char running[512] = {};
    DWORD length = GetEnvironmentVariableA(kAloneVariable, running, sizeof running);
    // The length is 0 when the variable is unset and at least the buffer size when the value does
    // not fit. A match means this is the child, and false tells the test to run its body here.
    if (length > 0 && length < sizeof running && name == running) return false;

    // Set before the launch because the child inherits this environment, and removed afterwards so
    // that the parent's later tests do not see it.
    SetEnvironmentVariableA(kAloneVariable, name.c_str());
    DWORD code = RunProgram("\"" + ThisProgram() + "\" --gtest_color=no --gtest_filter=" + name, 120000);
    SetEnvironmentVariableA(kAloneVariable, nullptr);
    EXPECT_EQ(code, 0u) << name << " failed in its own process; its output is above";
    return true;
}

uintptr_t NextHandleValue()
{
    HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_NE(probe, nullptr) << "CreateEventA failed with " << GetLastError();
    // Closed before returning, so the result is a number to compare and not a handle to use.
    CloseHandle(probe);
    return reinterpret_cast<uintptr_t>(probe);
}

LoadedGauge::LoadedGauge(const std::string& gauge) : recorder(ServiceRecorder::Instance())
{
    recorder.Clear();
    if (!host.Load(ModulePath(gauge))) ADD_FAILURE() << host.Error();
}

LoadedGauge::~LoadedGauge()
{
    // Unloading comes first, so that calls recorded while the module shuts down are cleared too.
    host.Unload();
    recorder.Clear();
}
