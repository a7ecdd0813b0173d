// aircraft_panel.h - the tests' aircraft panel configuration (tests/support/aircraft/panel.cfg),
// an FS98 panel of four windows with CR LF line ends, read whole.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "test_support.h"

inline std::string AircraftPanelBytes()
{
    std::ifstream in(SourcePath("tests/support/aircraft/panel.cfg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(in.good() || in.eof()) << "cannot read the aircraft's panel.cfg";
    EXPECT_GT(bytes.size(), 1000u);
    return bytes;
}
