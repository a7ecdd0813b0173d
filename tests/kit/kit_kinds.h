// kit_kinds.h - what each module of the kits of the other kinds must be, by its kind: its size,
// the icons of its background's list and its mouse areas, and for a control its positions, where
// it starts with nothing stored and where a user clicks to move it on or back. For the tests that
// load the cockpit kit (kits/cockpit.kit) and the tests' kit of every kind and option.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "kind_shapes.h"
#include "kit_modules.h"

struct Point {
    int x, y;  // gauge pixels from its top-left corner
};

// The records of its kind, and what else the line of the kit makes of it.
struct KindShape : RecordShape {
    int width, height;
    int positions;  // a control's; 0 for a light
    int start;      // a control's position where nothing is stored
    Point forward;  // a click that moves a control one position on (up, clockwise, on/off)
    Point back;     // one that moves it one back; the forward point for a control of one area
    bool lit;       // it carries a light
};

// The modules of the cockpit kit, then those of the tests' kit of every kind.
std::vector<const KitModule*> KindKitModules();
// What the module of that kit line must be; a failure on record for a gauge this file does not know.
KindShape ShapeOf(const KitModule& module);
// Whether the module is a switch, three-position switch, selector or button.
bool IsControl(const KitModule& module);
// The position a control of `positions` shows for a state word: below 0 the first, past the last
// the last; and the word a forward or back click leaves: one position on or back from the one
// shown, or the word as it was where the control stands at that end already.
int Clamped(int word, int positions);
int Forward(const KitModule& module, int word);
int Back(const KitModule& module, int word);
// The test name of a kit module: kit_gauge.
std::string KitModuleName(const KitModule& module);
