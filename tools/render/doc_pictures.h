// doc_pictures.h - the pictures of the gauges shown in the README: which module, at which value.
#pragma once

#include <string>

#include "canvas.h"

struct DocPicture {
    const char* file;   // in docs/
    const char* gauge;  // the module's name, without ".gau"
    double value;       // what the gauge's value callback would return
};

inline constexpr DocPicture kDocPictures[] = {
    {"switch-down.png", "TAVR_TOGGLE", 0.0},
    {"switch-up.png", "TAVR_TOGGLE", 1.0},
    {"lamp-unlit.png", "TAVR_BULB", 0.0},
    {"lamp-lit.png", "TAVR_BULB", 1.0},
};

constexpr int kDocScale = 4;                // large enough to see every pixel
constexpr Rgba kDocPanel{60, 64, 68, 255};  // a dark grey panel behind the gauge

// Draws one picture from the module at `modulePath`: the gauge on a panel of its own size, scaled.
bool RenderDocPicture(const DocPicture& picture, const std::string& modulePath, Canvas& canvas, std::string* error);
