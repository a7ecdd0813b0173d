// switch3_art.cpp - gaugekit's drawing of the three-position switch's pictures: the toggle's
// own levers down and up, and the centre lever between them.
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/kind_drawing.h"
#include "gauge_geometry.h"

namespace gaugekit {
namespace {

bool DrawLevers(std::vector<ArtFile>* files, std::string* fault)
{
    Add(files, "background.bmp", Blank(kSwitch3Width, kSwitch3Height));
    Add(files, "blank.bmp", Blank(kSwitch3Width, kSwitch3Height));
    for (const char* name : {"lever_down.bmp", "lever_centre.bmp", "lever_up.bmp"}) {
        Bitmap lever;
        std::string error;
        if (!ReadBitmap(Carried(std::string("switch/") + name), kSwitch3Width, kSwitch3Height, &lever, &error)) {
            *fault = std::string("the carried ") + name + ": " + error;
            return false;
        }
        Add(files, name, lever);
    }
    return true;
}

}  // namespace

bool DrawSwitch3Art(const ArtOrder&, std::vector<ArtFile>* files, std::string* fault)
{
    return DrawLevers(files, fault);
}

}  // namespace gaugekit
