// drawn_pictures.h - the tests' view of the pictures gaugekit draws for the kinds: orders of each
// kind, the pictures drawn and read back in the modules' form, and what the tests measure of them.
#pragma once

#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/bmp.h"
#include "art/kind_art.h"
#include "gauge_geometry.h"

namespace drawn_pictures {

using gaugekit::ArtFile;
using gaugekit::ArtOrder;
using gaugekit::Bitmap;
using gaugekit::Rgb;

inline ArtOrder Selector(std::vector<std::string> labels)
{
    return {ModuleKind::Selector, "", std::move(labels), {}, 0, 0};
}
inline ArtOrder Button(std::vector<std::string> legend, std::string colour = "")
{
    return {ModuleKind::Button, std::move(colour), {}, std::move(legend), 0, 0};
}
inline ArtOrder Annunciator(std::vector<std::string> legend, std::string colour = "", int width = 0, int height = 0)
{
    return {ModuleKind::Annunciator, std::move(colour), {}, std::move(legend), width, height};
}

struct Drawn {
    std::vector<std::string> names;
    std::vector<Bitmap> pictures;
    const Bitmap& operator[](const std::string& name) const
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return pictures[i];
        }
        ADD_FAILURE() << "no " << name;
        return pictures.at(0);
    }
};

// The order's pictures, each read back as the modules' resources are: 8 bits, the size, colour 0 the
// only black, and written again in the modules' one form to the very bytes it came in.
inline Drawn Draw(const ArtOrder& order, int width, int height)
{
    std::vector<ArtFile> files;
    std::string fault;
    Drawn drawn;
    EXPECT_TRUE(gaugekit::DrawKindArt(order, &files, &fault)) << fault;
    for (const ArtFile& file : files) {
        Bitmap bitmap;
        std::string error;
        EXPECT_TRUE(gaugekit::ReadBitmap(file.bytes, width, height, &bitmap, &error)) << file.name << ": " << error;
        EXPECT_EQ(gaugekit::BitmapFile(bitmap), file.bytes) << file.name << " is not in the modules' form";
        drawn.names.push_back(file.name);
        drawn.pictures.push_back(bitmap);
    }
    return drawn;
}

inline int Lightness(const Rgb& c) { return (3 * c.red + 6 * c.green + c.blue) / 10; }

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

inline Box DrawnBox(const Bitmap& b)
{
    Box box;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (!b.At(x, y)) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

inline bool WhollyBlack(const Bitmap& b)
{
    for (uint8_t p : b.pixels) {
        if (p) return false;
    }
    return true;
}

// The angle of (x, y) seen from the selector's knob, in degrees clockwise from straight up.
inline double AngleFromKnob(double x, double y)
{
    return atan2(x - kSelectorCentreX, kSelectorHeight / 2.0 - y) * 180.0 / 3.14159265358979;
}

// The positions' angles as the selector spreads them: evenly over an arc centred on the top.
inline std::vector<double> PositionAngles(int n)
{
    const double arc[9] = {0, 0, 90, 180, 210, 240, 270, 270, 280};
    std::vector<double> angles;
    for (int k = 0; k < n; ++k) angles.push_back(-arc[n] / 2 + k * arc[n] / (n - 1));
    return angles;
}

}  // namespace drawn_pictures
