// aircraft_panel.h - the tests' aircraft panel configuration (tests/support/aircraft/panel.cfg),
// an FS98 panel of four windows with CR LF line ends, read whole.
#pragma once

#include <string>

#include "test_support.h"

inline std::string AircraftPanelBytes()
{
    std::string bytes = ReadAll(SourcePath("tests/support/aircraft/panel.cfg"));
    EXPECT_GT(bytes.size(), 1000u);
    return bytes;
}
