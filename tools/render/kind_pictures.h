// kind_pictures.h - the manual's pictures of the kinds a kit makes in each of their states: which
// module of the cockpit kit, and what each icon of its background's list shows.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

struct KindPicture {
    const char* file;            // below docs/
    const char* gauge;           // a module of the cockpit kit, without ".gau"
    std::vector<double> values;  // each icon's value, in list order
};

// A three-position switch down, centre and up; a selector at each of its four positions; a button
// off, on, and lit by the lamp test while off; an annunciator and a lamp on a condition unlit and lit.
inline const KindPicture kKindPictures[] = {
    {"kinds/switch3-down.png", "LANDING", {1, 0, 0}},   {"kinds/switch3-centre.png", "LANDING", {0, 1, 0}},
    {"kinds/switch3-up.png", "LANDING", {0, 0, 1}},     {"kinds/selector-0.png", "MAGNETOS", {1, 0, 0, 0}},
    {"kinds/selector-1.png", "MAGNETOS", {0, 1, 0, 0}}, {"kinds/selector-2.png", "MAGNETOS", {0, 0, 1, 0}},
    {"kinds/selector-3.png", "MAGNETOS", {0, 0, 0, 1}}, {"kinds/button-off.png", "PUMP_L", {0, 0}},
    {"kinds/button-on.png", "PUMP_L", {1, 1}},          {"kinds/button-lamp-test.png", "PUMP_L", {0, 1}},
    {"kinds/annunciator-unlit.png", "ALT_OFF", {0}},    {"kinds/annunciator-lit.png", "ALT_OFF", {1}},
    {"kinds/lamp-when-unlit.png", "TAXI_ON", {0}},      {"kinds/lamp-when-lit.png", "TAXI_ON", {1}},
};

constexpr int kKindPictureScale = 2;

// Draws one picture from the module at `modulePath`: the gauge on a panel of its own size, scaled,
// on the dark grey of the gauges' other pictures.
bool RenderKindPicture(const KindPicture& picture, const std::string& modulePath, Canvas& canvas, std::string* error);
