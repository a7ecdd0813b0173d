// kit.h - gaugekit: a kit as its file gives it, and the files that make one gauge's module.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace gaugekit {

// The kinds a kit line makes. A switch and a lamp as they always were; the others are the panel's
// further controls and lights.
enum class GaugeKind { kSwitch, kLamp, kSwitch3, kSelector, kButton, kAnnunciator };

// One line of a kit file.
struct KitGauge {
    GaugeKind kind = GaugeKind::kSwitch;
    std::string name;        // the module's file name without ".gau", and its gauge name
    int line = 0;            // the kit file's line that gives it
    std::string stateName;   // a lamp that follows a switch of the kit takes that switch's
    std::string follows;     // the switch a lamp names with "follows", or ""
    std::string colour;      // a lamp's colour name ("red" unless the kit names one); "" for a switch
    bool placed = false;     // at=X,Y given
    int x = 0, y = 0;
    std::string art;         // the art folder as the kit gives it, relative to the kit file's own; ""
};

struct Kit {
    std::string name;                  // from the kit file's name: NAME of NAME.kit
    std::string shown;                 // the kit file as messages name it
    std::vector<KitGauge> gauges;      // in the order of the kit's lines
    std::vector<std::string> notes;    // "FILE:LINE: note: ..." lines
};

// Where a gauge's top-left corner stands on the panel, in pixels.
struct Place {
    int x = 0, y = 0;
};

// The pictures and click one module carries, as the files an art folder holds: each picture a whole
// .bmp file (with its 14-byte file header), the click a whole .wav file (switch only).
struct ModuleArt {
    std::string background;
    std::string first;   // the icon's first picture: lever down, lamp unlit
    std::string second;  // the icon's second picture: lever up, lamp lit
    std::string click;
};

}  // namespace gaugekit
