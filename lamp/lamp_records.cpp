// lamp_records.cpp - TAVR_BULB's gauge records: lit lens over the unlit lamp, no click area.
#include "gauge_module.h"
#include "lamp_gauge.h"

const char GaugeName[] = "TAVR_BULB";

namespace {
constinit FailurePair Failures[2] = {{1, 2}, {0, 0}};
constinit IconElement Lens = MakeIcon(7, 0, LampValueCallback, Failures);
constinit ElementHeader* BackgroundNext[2] = {&Lens.header, nullptr};
constinit StaticImageElement Background = MakeBackground(1, BackgroundNext, Failures);
}  // namespace

constinit ElementHeader* GaugeElementList[2] = {&Background.header, nullptr};

constinit MouseArea GaugeMouseAreas[3] = {
    MakeMouseBracket(kMouseOpen),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};
