// bench_test_support.h - what the bench's tests share: where the modules and the FAULTY fixture
// are, and the choice of the routine FAULTY faults in.
#pragma once

#include <windows.h>

#include <stdlib.h>

#include <string>

inline std::string Environment(const char* name) { return getenv(name) ? getenv(name) : ""; }
inline std::string DistDir() { return Environment("GAUGE_DIST_DIR"); }
inline std::string FixtureDir() { return Environment("GAUGE_FIXTURE_DIR"); }

// FAULTY beside a delivered lamp, which must go on working whatever the other does.
inline std::string FaultyPanelText()
{
    return "gauge00=" + FixtureDir() + "/FAULTY!FAULTY, 0, 0\ngauge01=TAVR_BULB!TAVR_BULB, 40, 0\n";
}

// Names the routine FAULTY faults in (FAULTY_GAUGE_FAULT, inherited by programs started meanwhile)
// for as long as it lives.
class FaultChoice {
public:
    explicit FaultChoice(const char* routine) { SetEnvironmentVariableA("FAULTY_GAUGE_FAULT", routine); }
    ~FaultChoice() { SetEnvironmentVariableA("FAULTY_GAUGE_FAULT", nullptr); }
    FaultChoice(const FaultChoice&) = delete;
    FaultChoice& operator=(const FaultChoice&) = delete;
};
