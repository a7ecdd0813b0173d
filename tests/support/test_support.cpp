// test_support.cpp - module paths, helper processes, the handle probe and the loaded-gauge fixture.
#include "test_support.h"

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "wide_text.h"

// Finds the built modules through environment variables and runs other programs, or single cases
// of this one, in processes of their own. The ways of running share one path: StartWithHandles
// starts the child, WaitForEnd waits for it, closes its handles and gives the exit code, and
// CapturedRun adds a temporary file that collects the output. Trouble is recorded as a non-fatal
// test failure and the function still returns, so a caller goes on and has to look at the result.
std::string FromEnvironment(const std::string& name)
{
    const char* value = getenv(name.c_str());
    if (!value) ADD_FAILURE() << name << " is not set; run the tests through ctest";
    return value ? value : "";
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Offset(const GaugeHost& host, const void* address)
{
    char text[16];
    snprintf(
        text, sizeof text, "+0x%X",
        static_cast<unsigned>(static_cast<const uint8_t*>(address) - reinterpret_cast<const uint8_t*>(host.Module())));
    return text;
}

namespace {

std::string ThisProgram()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Utf8(std::wstring_view(path, length));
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
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the result is the file's
    // name alone.
    return self.substr(0, self.find_last_of("\\/") + 1) + file;
}

const uint8_t* ClickWaveImage(HMODULE module, DWORD* size)
{
    HRSRC found = FindResourceA(module, "KLICK", "WAV");
    // The size becomes 0 when nothing is found. The pointer returned lies in the module's own
    // image: it needs no freeing and holds only while the module stays loaded.
    if (size) *size = found ? SizeofResource(module, found) : 0;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    return loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
}

namespace {

// The command line and the folder are started as wide characters: any name a user may give.
bool StartWithHandles(const std::wstring& commandLine, HANDLE output, HANDLE error, const RunOptions& options,
                      PROCESS_INFORMATION& process)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = error;
    process = {};
    std::wstring line = commandLine;  // CreateProcessW may write into its command line
    const std::wstring folder = Wide(options.folder);
    // Inheritance must be on for the child to get the handles set above. The null environment
    // hands down this program's own as it stands now, which is how RanInFreshProcess passes its
    // variable on.
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, options.creation, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        return true;
    }
    ADD_FAILURE() << "cannot start " << Utf8(commandLine) << ": error " << GetLastError();
    return false;
}

DWORD WaitForEnd(const std::wstring& commandLine, PROCESS_INFORMATION& process, const RunOptions& options)
{
    // The callback runs at most once, and the full timeoutMs starts after it, so the whole wait
    // can last patienceMs + timeoutMs.
    if (options.stillRunning && WaitForSingleObject(process.hProcess, options.patienceMs) == WAIT_TIMEOUT)
        options.stillRunning(process.dwProcessId);
    // This value stays when the wait fails, so a program that itself exits with 259 (STILL_ACTIVE)
    // looks the same to the caller.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, options.timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        ADD_FAILURE() << Utf8(commandLine) << " did not end within " << options.timeoutMs << " ms";
        TerminateProcess(process.hProcess, STILL_ACTIVE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Cleared handles tell ~CapturedRun that no process is left to end.
    process = {};
    return code;
}

}  // namespace

DWORD RunProgram(const std::string& commandLine, DWORD timeoutMs)
{
    RunOptions options;
    options.timeoutMs = timeoutMs;
    PROCESS_INFORMATION process;
    const std::wstring line = Wide(commandLine);
    if (!StartWithHandles(line, GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE), options, process))
        return STILL_ACTIVE;
    return WaitForEnd(line, process, options);
}

DWORD RunProgramCapturing(const std::string& commandLine, std::string& output, DWORD timeoutMs,
                          const std::string& folder)
{
    RunOptions options;
    options.timeoutMs = timeoutMs;
    options.folder = folder;
    return RunCapturing(Wide(commandLine), output, options);
}

DWORD RunCapturing(const std::wstring& commandLine, std::string& output, const RunOptions& options)
{
    CapturedRun run;
    output.clear();
    return run.Start(commandLine, options) ? run.Finish(output, options) : STILL_ACTIVE;
}

CapturedRun::~CapturedRun()
{
    // Finish is called for its waiting and its closing of the process handles. It also reads the
    // file, so the file is closed after it.
    if (process_.hProcess) {
        TerminateProcess(process_.hProcess, STILL_ACTIVE);
        std::string ignored;
        Finish(ignored, 10000);
    }
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool CapturedRun::Start(const std::string& commandLine, const std::string& folder)
{
    RunOptions options;
    options.folder = folder;
    return Start(Wide(commandLine), options);
}

bool CapturedRun::Start(const std::wstring& commandLine, const RunOptions& options)
{
    // Kept for the messages of WaitForEnd. One object serves one Start: a second would overwrite
    // file_ and process_ while they are still open.
    commandLine_ = commandLine;
    wchar_t temporary[MAX_PATH] = {}, path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    // With 0 as its number this call creates the file to claim a unique name, so the open below
    // must accept an existing file, as CREATE_ALWAYS does.
    if (!GetTempFileNameW(temporary, L"out", 0, path)) {
        ADD_FAILURE() << "GetTempFileNameW failed with " << GetLastError();
        return false;
    }
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    // The handle is inheritable so that the child can write through it. The file goes away once
    // the last handle to it, the child's included, is closed.
    file_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << Utf8(path) << ": error " << GetLastError();
        return false;
    }
    // One handle serves both streams, so output and error text share a file position and land in
    // the order they were written.
    return StartWithHandles(commandLine, file_, file_, options, process_);
}

DWORD CapturedRun::Finish(std::string& output, DWORD timeoutMs)
{
    RunOptions options;
    options.timeoutMs = timeoutMs;
    return Finish(output, options);
}

DWORD CapturedRun::Finish(std::string& output, const RunOptions& options)
{
    DWORD code = WaitForEnd(commandLine_, process_, options);
    // The child's inherited handle shares this one's file position; without the rewind, reading
    // would start where the child stopped writing and find nothing.
    SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file_, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    return code;
}

void PressAKeyIn(DWORD processId)
{
    // A process can be attached to one console at a time, so this one must leave its own before it
    // joins another. It does not rejoin the old one afterwards.
    FreeConsole();
    if (!AttachConsole(processId)) {
        ADD_FAILURE() << "cannot attach to the console of process " << processId << ": error " << GetLastError();
        return;
    }
    HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD key = {};
    key.EventType = KEY_EVENT;
    key.Event.KeyEvent.bKeyDown = TRUE;
    key.Event.KeyEvent.wRepeatCount = 1;
    key.Event.KeyEvent.uChar.UnicodeChar = L' ';
    DWORD written = 0;
    EXPECT_TRUE(WriteConsoleInputW(input, &key, 1, &written)) << "error " << GetLastError();
    CloseHandle(input);
    FreeConsole();
}

DWORD RunCaseInNewProcess(const std::string& testName)
{
    // The new process runs this one case whatever share of the cases this one runs (a CTest shard),
    // once, and writes no report over this one's: this process has read its own settings already.
    for (const char* setting : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_REPEAT", "GTEST_OUTPUT"})
        SetEnvironmentVariableA(setting, nullptr);
    // The quotes keep a path with spaces in one piece. Disabled cases are let in so that second
    // halves such as PairTest.DISABLED_ReloadedInANewProcess can be run this way.
    return RunProgram("\"" + ThisProgram() +
                          "\" --gtest_color=no --gtest_also_run_disabled_tests --gtest_filter=" + testName,
                      120000);
}

bool RanInFreshProcess()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    char running[512] = {};
    DWORD length = GetEnvironmentVariableA(kAloneVariable, running, sizeof running);
    // Only a process whose variable holds this very case's name goes on with the case, which keeps
    // the child from starting a child of its own.
    if (length > 0 && length < sizeof running && name == running) return false;

    // Set only around the run: the child gets its copy of the environment when it starts, and
    // programs started later must not inherit the name.
    SetEnvironmentVariableA(kAloneVariable, name.c_str());
    DWORD code = RunCaseInNewProcess(name);
    SetEnvironmentVariableA(kAloneVariable, nullptr);
    // A timeout or a failed start gives STILL_ACTIVE and so fails here too. The answer is true
    // even then, and the caller returns with the failure on record.
    EXPECT_EQ(code, 0u) << name << " failed in its own process; its output is above";
    return true;
}

// The class declares host before recorder, so the host exists when the reference is bound; keep
// that order. A failed load does not stop the constructor, and the case goes on.
LoadedGauge::LoadedGauge(const std::string& gauge) : recorder(host.Recorder())
{
    if (!host.Load(ModulePath(gauge))) ADD_FAILURE() << host.Error();
}
