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

// The element flags and the icons' variable id: a control's (the switch, and every control of a
// kit: its icons, a button's pressed cap among them), and a light's (the lamp, and every light of a
// kit: an annunciator, a lamp on a condition, a button's light).
constexpr uint32_t kControlBackgroundFlags = 0x40000000;
constexpr uint32_t kControlIconFlags = 3;
constexpr uint32_t kControlIconVariableId = 14;
constexpr uint32_t kLightBackgroundFlags = 1;
constexpr uint32_t kLightIconFlags = 7;
constexpr uint32_t kLightIconVariableId = 0;

// Mouse areas: the cursor of every entry but a control's click areas, and the codes of a control's
// enclosing area and of each of its click areas (the switch's one, and every kit control's).
constexpr int32_t kNoCursor = -1;
constexpr uint32_t kControlAreaHelpId = 0xA13A;
constexpr int32_t kControlClickCursor = 5;
constexpr uint32_t kControlClickEventFlags = 0x20000000;
