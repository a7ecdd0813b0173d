// bench_test_support.h - what the bench's tests share: where the modules and the FAULTY fixture
// are, the choice of what FAULTY does, running panelbench.exe, files in the work folder.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <ctype.h>
#include <stdlib.h>

#include <string>

#include "test_support.h"
#include "wide_text.h"

inline std::string Environment(const char* name) { return getenv(name) ? getenv(name) : ""; }
inline std::string DistDir() { return Environment("GAUGE_DIST_DIR"); }
inline std::string FixtureDir() { return Environment("GAUGE_FIXTURE_DIR"); }

// `message` is `start` and then the platform's words for the error, as Win32ErrorText gives them:
// a line of text, not only a number. The words differ between Windows and Wine, so only their form
// is checked.
inline testing::AssertionResult SaysInWords(const std::string& message, const std::string& start)
{
    if (!message.starts_with(start))
        return testing::AssertionFailure() << "\"" << message << "\" does not start \"" << start << "\"";
    std::string words = message.substr(start.size());
    size_t letters = 0;
    for (char c : words) letters += isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    if (letters < 3 || words.find('\n') != std::string::npos) {
        return testing::AssertionFailure() << "no words on one line after \"" << start << "\" in \"" << message << "\"";
    }
    return testing::AssertionSuccess();
}

// Writes `text` as the file `name` (UTF-8) of the test's work folder; its Windows path.
inline std::string WriteWorkFile(const std::string& name, const std::string& text)
{
    std::string path = WorkPath(name);
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path << ": error " << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) << path;
    CloseHandle(file);
    return path;
}

// FAULTY beside a delivered lamp, which must go on working whatever the other does.
inline std::string FaultyPanelText()
{
    return "gauge00=" + FixtureDir() + "/FAULTY!FAULTY, 0, 0\ngauge01=TAVR_BULB!TAVR_BULB, 40, 0\n";
}

// Sets an environment variable of this process (inherited by programs started meanwhile) for as
// long as it lives.
class EnvironmentChoice {
public:
    EnvironmentChoice(const char* name, const std::string& value) : name_(name)
    {
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~EnvironmentChoice() { SetEnvironmentVariableA(name_, nullptr); }
    EnvironmentChoice(const EnvironmentChoice&) = delete;
    EnvironmentChoice& operator=(const EnvironmentChoice&) = delete;

private:
    const char* name_;
};

// Names the routine FAULTY faults in (FAULTY_GAUGE_FAULT) for as long as it lives.
class FaultChoice : public EnvironmentChoice {
public:
    explicit FaultChoice(const char* routine) : EnvironmentChoice("FAULTY_GAUGE_FAULT", routine) {}
};

inline std::string Bench() { return DistDir() + "/panelbench.exe"; }
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
// The bench looks for a panel's modules beside the panel file: a panel of the delivered modules
// made elsewhere, or a shipped one, names their folder.
inline std::string DistGauges() { return " --gauges " + Quoted(DistDir()); }

// Runs panelbench.exe with `arguments` (UTF-8) to its end, started in `folder` when one is given;
// its exit code, what it printed in `output` (standard output and error together, in the order
// written) and on this program's output.
inline DWORD RunBench(const std::string& arguments, std::string& output, const std::string& folder = "")
{
    DWORD code = RunProgramCapturing(Quoted(Bench()) + " " + arguments, output, 30000, folder);
    std::cout << output;
    return code;
}
