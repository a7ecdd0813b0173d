// lamp_colours.h - the lamp colours (lamp_colours.inc) in C++, in the order messages list them.
// Constants only.
#pragma once

#include <stddef.h>

struct LampRgb {
    int red, green, blue;
};

struct LampColour {
    const char* name;
    LampRgb unlitMiddle, unlitEdge, unlitShine, shadow, dark, bright;
    LampRgb hotGlass[5];  // the last the hottest
    LampRgb hot, glint;
};

#define RGB(red, green, blue) {red, green, blue}
#define GLASS(a, b, c, d, e) {a, b, c, d, e}
#define INKS(...)
inline constexpr LampColour kLampColours[] = {
#define LAMP_COLOUR(name, middle, edge, shine, shadow, dark, bright, glass, hot, glint, inks) \
    {#name, middle, edge, shine, shadow, dark, bright, glass, hot, glint},
#include "lamp_colours.inc"
#undef LAMP_COLOUR
};
#undef INKS
#undef GLASS
#undef RGB

inline constexpr size_t kLampColourCount = sizeof kLampColours / sizeof kLampColours[0];
