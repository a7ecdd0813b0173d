// mouse_areas.h - a gauge's mouse-area list read as the host reads it: brackets of kind 1 and 3
// nest, each opened area's corner counting from the enclosing one's, up to the entry of kind 0.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gauge_contract.h"

struct MouseEntry {
    const MouseArea* area;
    unsigned index;  // 1 for the list's first entry
    int depth;       // brackets open around this entry
    int left, top;   // the entry's corner on the gauge, in gauge pixels
    bool Contains(int x, int y) const
    {
        return x >= left && y >= top && x < left + area->width && y < top + area->height;
    }
};

// Every entry of `list`, the end entry included. False, with `error` saying which entry, when the
// list leaves the module's image, names a function outside the module's code, has an unknown kind,
// closes an area it never opened, or does not end within a bound far past any real gauge's list.
bool ReadMouseAreas(HMODULE module, const MouseArea* list, std::vector<MouseEntry>& entries, std::string& error);
