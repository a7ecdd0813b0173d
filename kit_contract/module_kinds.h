// module_kinds.h - the table of kinds (kinds.inc) in C++: ModuleKind, each kind's row, and the
// limits the rows set. Constants only, for gaugekit and the tests as for the modules' own code.
#pragma once

#include <stddef.h>

#include "gauge_geometry.h"

// What a module of a kind carries besides its names (kind_settings.h).
enum KindSettings { kNoSettings, kControl, kLight, kControlAndLight };
// Whose state word a module of a kind shows.
enum KindStateName { kOwnStateName, kFollowedStateName, kNoStateName };
// Where a module's pictures come from.
enum KindPictures { kFolderPictures, kDrawnPictures };
enum KindBackground { kBlankBackground, kDrawnBackground };

enum class ModuleKind {
#define GAUGE_KIND(Name, ...) Name,
#include "kinds.inc"
#undef GAUGE_KIND
};

struct KindRow {
    ModuleKind kind;
    const char* id;    // "Switch3", as ModuleKind names it
    const char* name;  // "switch3"
    const char* line;
    const char* folder;
    unsigned firstPositions, lastPositions;  // 0, 0 for a light
    KindSettings settings;
    KindStateName stateName;
    KindPictures pictures;
    KindBackground background;
    int width, height;
    const char* icons;  // "0/1 0/1 ...", "%" for an icon's number
};

inline constexpr KindRow kKindRows[] = {
#define GAUGE_KIND(Name, name, line, folder, first, last, settings, state, pictures, background, width, height, icons) \
    {ModuleKind::Name, #Name, name, line, folder, first, last, settings, state, pictures, background, width, height, icons},
#include "kinds.inc"
#undef GAUGE_KIND
};

constexpr const KindRow& RowOf(ModuleKind kind) { return kKindRows[static_cast<size_t>(kind)]; }
constexpr bool IsControl(ModuleKind kind) { return RowOf(kind).lastPositions > 0; }
constexpr bool HasControlSettings(ModuleKind kind)
{
    return RowOf(kind).settings == kControl || RowOf(kind).settings == kControlAndLight;
}
constexpr bool HasLightSettings(ModuleKind kind)
{
    return RowOf(kind).settings == kLight || RowOf(kind).settings == kControlAndLight;
}

// The fewest and the most positions a control of any kind may have.
inline constexpr unsigned kMinPositions = [] {
    unsigned fewest = ~0u;
    for (const KindRow& row : kKindRows)
        if (row.lastPositions > 0 && row.firstPositions < fewest) fewest = row.firstPositions;
    return fewest;
}();
inline constexpr unsigned kMaxPositions = [] {
    unsigned most = 0;
    for (const KindRow& row : kKindRows)
        if (row.lastPositions > most) most = row.lastPositions;
    return most;
}();
