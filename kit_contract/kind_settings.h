// kind_settings.h - what a module of a kit carries besides its names, as its kind's row of the
// table (kinds.inc) says: where its control starts and how many positions it has, and when its
// light is lit. Plain words in the module's constants, which the host never reads: the build
// compiles a module's values in, and gaugekit writes them over those of the kind's template
// (template_settings.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "module_kinds.h"  // kMinPositions, kMaxPositions: a control's fewest and most positions

constexpr unsigned kMaxLightTerms = 8;  // the conditions one light may combine
constexpr unsigned kSettingsNameSize = 12;  // "SWT" and five digits, a NUL, and room to a word

// A switch, selector or button: the position it takes where no position is stored, and how many it has.
struct ControlSettings {
    int32_t startPosition;  // 0 to positionCount - 1
    int32_t positionCount;  // kMinPositions to kMaxPositions
};
static_assert(sizeof(ControlSettings) == 8);
static_assert(offsetof(ControlSettings, positionCount) == 4);

// One condition of a light: the state word of `stateName` shows `position`. A word of a control
// of more than two positions is first brought within its positions (below 0 counts as the first,
// past the last as the last), as that control shows it; with positionCount 0 the word itself is
// compared, as a two-position switch, and a lamp, read it.
struct LightTerm {
    char stateName[kSettingsNameSize];  // "" in a term that is not used
    int32_t position;
    int32_t positionCount;
};
static_assert(sizeof(LightTerm) == 20);
static_assert(offsetof(LightTerm, position) == 12 && offsetof(LightTerm, positionCount) == 16);

enum : uint32_t {
    kLightAny = 0,  // lit while any of the terms holds
    kLightAll = 1,  // lit while all of them hold
};

// When a lamp, an annunciator or a button's light is lit: while the terms hold, combined by `mode`,
// or while the kit's lamp test holds, whatever the terms say. A flashing light is lit, while its
// terms hold, for the first half of every kFlashPeriodMs of the platform's clock; the lamp test
// lights it steadily.
struct LightSettings {
    uint32_t mode;       // kLightAny or kLightAll
    uint32_t termCount;  // 1 to kMaxLightTerms
    uint32_t flashing;   // 0 or 1
    LightTerm lampTest;  // its stateName "" when the kit has no lamp test
    LightTerm terms[kMaxLightTerms];
};
static_assert(sizeof(LightSettings) == 12 + 20 + 20 * kMaxLightTerms);
static_assert(offsetof(LightSettings, lampTest) == 12 && offsetof(LightSettings, terms) == 32);

constexpr uint32_t kFlashPeriodMs = 1000;
