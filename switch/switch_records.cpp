// switch_records.cpp - TAVR_TOGGLE's gauge records: lever picture over a black frame, one click area.
#include "gauge_module.h"
#include "switch_gauge.h"

const char GaugeName[] = "TAVR_TOGGLE";

namespace {
constinit FailurePair Failures[2] = {{1, 2}, {0, 0}};
constinit IconElement Lever = MakeIcon(3, 14, SwitchValueCallback, Failures);
constinit ElementHeader* BackgroundNext[2] = {&Lever.header, nullptr};
constinit StaticImageElement Background = MakeBackground(0x40000000, BackgroundNext, Failures);
}  // namespace

constinit ElementHeader* GaugeElementList[2] = {&Background.header, nullptr};

// The click area is the lever's 50 x 90 inside an enclosing area of the same size at (1, 1).
constinit MouseArea GaugeMouseAreas[6] = {
    MakeMouseBracket(kMouseOpen),
    {kMouseOpen, 1, 1, 50, 90, -1, 0xA13A, 0, 0, nullptr, 0},
    {kMouseArea, 0, 0, 50, 90, 5, 0, 0x20000000, 0, SwitchClick, 0},
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
