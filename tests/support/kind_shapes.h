// kind_shapes.h - the records a gauge module of each kind must hold: its background's flags, the
// two-picture icons of the background's next-element list and its mouse-area list; and the checks
// of a loaded module against them. For the tests of the kinds' modules, whether add_kind_module
// built them or gaugekit made them of a kit.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <vector>

#include "gauge_host.h"
#include "gauge_records.h"
#include "modules_under_test.h"  // ModuleKind

struct IconShape {
    uint32_t firstBitmap;  // its second picture is three further on
    uint32_t flags;
    uint32_t variableId;
    bool blankFirst;  // picture 0 wholly index 0, so that the host leaves it undrawn
};

// One entry of a mouse-area list; what a row leaves out is what every bracket entry holds.
struct AreaShape {
    uint32_t kind;
    int32_t x = 0, y = 0, width = 0, height = 0, cursor = -1;
    uint32_t helpId = 0, eventFlags = 0;
    bool hasFunction = false;
};

struct RecordShape {
    uint32_t backgroundFlags;
    bool blankBackground;  // wholly index 0
    std::vector<IconShape> icons;
    std::vector<AreaShape> areas;
};

// The records of a module of `kind`; `positions` is a selector's number of labels.
RecordShape RecordShapeOf(ModuleKind kind, int positions = 0);

// The header of the first gauge the Linkage export of a loaded module names; null, with a failure on
// record, where there is no such export or the header does not lie whole in the image.
GaugeHeader* FirstGaugeOf(HMODULE module);
// The records of a module as the platform loads it, before any host has written into them: the
// gauge's one background, its failure list, and the icons of its next-element list as `shape`
// says, each with its own value callback in the module's code.
void ExpectIcons(HMODULE module, const GaugeHeader* header, const RecordShape& shape);
// The mouse-area list install handed `host`, entry by entry as `areas` says; each click area with a
// mouse function of its own in the module's code.
void ExpectMouseAreas(const GaugeHost& host, const std::vector<AreaShape>& areas);
