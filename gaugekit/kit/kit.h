// kit.h - gaugekit: a kit as its file gives it, and the files that make one gauge's module.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module_kinds.h"

namespace gaugekit {

// One condition of a light: the control `ref` names (a gauge of the kit, or a state name) shows
// `position`. Counted as the control counts: a switch's word is compared as it is (positionCount 0,
// as a lamp reads it), that of a control of more positions brought within them first.
struct KitTerm {
    std::string ref;           // as the kit gives it: a gauge name or a state name
    std::string positionName;  // as the kit gives it after "=", or "" for a bare REF
    std::string stateName;     // the state word it reads
    int position = 1;
    int positionCount = 0;  // 0, or 2 to 8
};

// How a light combines its conditions.
enum class LightMode { kAny, kAll };

// One line of a kit file.
struct KitGauge {
    // The kind its line names (switch, lamp, switch3, selector, button, annunciator); a switch that
    // names its start, or a lamp lit by settings of its own, makes a module of another row of the
    // same line (TemplateOf).
    ModuleKind kind = ModuleKind::Switch;
    std::string name;       // the module's file name without ".gau", and its gauge name
    int line = 0;           // the kit file's line that gives it
    std::string stateName;  // a lamp that follows a switch of the kit takes that switch's
    std::string follows;    // the switch a lamp names with "follows", or ""
    std::string colour;     // a lamp's colour name ("red" unless the kit names one); "" for a switch
    bool placed = false;    // at=X,Y given
    int x = 0, y = 0;
    std::string art;  // the art folder as the kit gives it, relative to the kit file's own; ""

    // The kinds of several icons. A control: where it starts when nothing is stored, and its
    // positions' names (a selector's labels, in clockwise order).
    bool startGiven = false;
    int start = 0;
    std::vector<std::string> labels;
    // A button's or an annunciator's legend, one or two lines, and an annunciator's size.
    std::vector<std::string> legend;
    int width = 0, height = 0;
    // A light's conditions ("when"): a lamp, an annunciator, or a button that lights otherwise than
    // while it is on. Empty for a lamp that follows one state name, and a button lit while on.
    LightMode mode = LightMode::kAny;
    std::vector<KitTerm> terms;
    bool flashing = false;

    // The placard set on the window's background above the gauge, one or two lines; none when
    // empty. A control's is its name with "_" as spaces unless the kit gives one (label="...") or
    // none (label=none); a light has one only when the kit gives it.
    std::vector<std::string> placard;
    int placardWidth = 0, placardHeight = 0;  // its ink's size, set before the layout
};

// The kit's window in an aircraft's panel: a window of its own (a title, and the placement keys the
// builder gives), or, with `existing`, a window the aircraft has already, by its title or number.
struct KitWindow {
    int line = 0;       // the kit's window line, or 0 for none
    std::string title;  // the kit's own window's title; empty: the kit's name
    std::optional<int> position, visible, ident;
    bool existing = false;
    std::string existingTitle;  // the aircraft's window of this title, or
    int existingNumber = -1;    // of this number
};

struct Kit {
    std::string name;                // from the kit file's name: NAME of NAME.kit
    std::string shown;               // the kit file as messages name it
    std::vector<KitGauge> gauges;    // in the order of the kit's lines
    std::vector<std::string> notes;  // "FILE:LINE: note: ..." lines
    std::string lampTest;            // the switch or button that lights every light, or ""
    int lampTestLine = 0;
    KitWindow window;
    // Gauge lines in the form of the simulator's later versions, "gaugeNN=NAME!NAME, x, y", rather
    // than the host's own "gaugeNN=NAME, x, y".
    bool namedGauges = false;
};

// Where a gauge's top-left corner stands on the panel, in pixels.
struct Place {
    int x = 0, y = 0;
};

// The pictures and click one module carries, as the files an art folder holds: each picture a whole
// .bmp file (with its 14-byte file header), the click a whole .wav file (controls only).
struct ModuleArt {
    std::string background;
    std::string first;   // the icon's first picture: lever down, lamp unlit
    std::string second;  // the icon's second picture: lever up, lamp lit
    std::string click;
    // A drawn kind's icon pictures, each with the bitmap number its template gives it (icon k's
    // first 4096 + 16k, its second that plus 3), in place of `first` and `second`.
    std::vector<std::pair<uint16_t, std::string>> icons;
};

}  // namespace gaugekit
