// host_codes.h - the values the gauges carry in their records whose meaning is the host's own:
// codes and words the host reads, named by the record and field that hold them. Nothing in a
// module or the stand-in host depends on what they mean; each is the value its gauge carries.
#pragma once

#include <stdint.h>

#include "gauge_records.h"

// The gauge header, both gauges.
constexpr uint32_t kGaugeHeaderVersion = 610;
constexpr uint32_t kGaugeHeaderUnknownAt44 = 100;

// The elements, both gauges: the one pair of failure codes both elements share, and the double the
// icon carries.
constexpr FailurePair kFailureCodes = {1, 2};
constexpr double kIconUnknownAt100 = 1.0;

// The element flags and the icon's variable id of each gauge.
constexpr uint32_t kSwitchBackgroundFlags = 0x40000000;
constexpr uint32_t kSwitchIconFlags = 3;
constexpr uint32_t kSwitchIconVariableId = 14;
constexpr uint32_t kLampBackgroundFlags = 1;
constexpr uint32_t kLampIconFlags = 7;
constexpr uint32_t kLampIconVariableId = 0;

// Mouse areas: the cursor of every entry but the switch's click area, and the codes of the
// switch's enclosing area and of its click area.
constexpr int32_t kNoCursor = -1;
constexpr uint32_t kSwitchAreaHelpId = 0xA13A;
constexpr int32_t kSwitchClickCursor = 5;
constexpr uint32_t kSwitchClickEventFlags = 0x20000000;
