// annunciator_art.cpp - gaugekit's drawing of the annunciator's pictures: a legend light of the
// builder's size in a thin frame.
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/kind_drawing.h"
#include "gauge_geometry.h"

namespace gaugekit {
namespace {

constexpr int kAnnunciatorFrame = 2;
// Glass kept clear beside the legend, and above and below it: one pixel there, so that the least
// annunciator, 20 pixels high, holds two lines at the smallest size.
constexpr int kAnnunciatorLegendMargin = 2;
constexpr int kAnnunciatorLegendMarginAbove = 1;
constexpr int kAnnunciatorLargestEm = 20;

bool DrawLight(const ArtOrder& order, const FontFace& font, const Tint& tint, std::vector<ArtFile>* files,
               std::string* fault)
{
    const int w = order.width ? order.width : kAnnunciatorWidth, h = order.height ? order.height : kAnnunciatorHeight;
    if (w < kAnnunciatorMinWidth || w > kAnnunciatorMaxWidth || h < kAnnunciatorMinHeight ||
        h > kAnnunciatorMaxHeight) {
        *fault = "an annunciator is " + std::to_string(kAnnunciatorMinWidth) + " to " +
                 std::to_string(kAnnunciatorMaxWidth) + " pixels wide and " + std::to_string(kAnnunciatorMinHeight) +
                 " to " + std::to_string(kAnnunciatorMaxHeight) + " high, not " + Size(w, h);
        return false;
    }
    const int roomW = w - 2 * (kAnnunciatorFrame + kAnnunciatorLegendMargin);
    const int roomH = h - 2 * (kAnnunciatorFrame + kAnnunciatorLegendMarginAbove);
    // Capitals of one line about 3/10 of the annunciator's height, of two lines about 2/9.
    const int largest = std::min(kAnnunciatorLargestEm, order.legend.size() == 2 ? h * 3 / 10 : h * 5 / 12);
    TextBlock block;
    if (!CheckLegend(font, order.legend, fault) || !FitLegend(font, order.legend, largest, roomW, roomH, &block, fault))
        return false;
    const int64_t right = Px(w) - 1, bottom = Px(h) - 1;
    const int64_t faceL = Px(kAnnunciatorFrame), faceT = Px(kAnnunciatorFrame);
    const int64_t faceR = Px(w - kAnnunciatorFrame) - 1, faceB = Px(h - kAnnunciatorFrame) - 1;
    const Inside face = RoundedBox(faceL, faceT, faceR, faceB, kUnit);
    const Coverage legend = Set(font, order.legend, block, w * kSubpixel / 2, h * kSubpixel / 2, w, h);

    Canvas canvas(w, h);
    canvas.Draw(RoundedBox(0, 0, right, bottom, Px(2)), Lit(0, 0, right, bottom, {112, 116, 122}, {30, 32, 36}));
    canvas.Draw(RoundedBox(Px(1), Px(1), right - Px(1), bottom - Px(1), Px(1)), Colour{14, 14, 16});
    DrawUnlitFace(&canvas, face, faceL, faceT, faceR, faceB, legend, tint);
    Add(files, "background.bmp", canvas.Picture());
    Add(files, "blank.bmp", Blank(w, h));

    AddLitFace(files, canvas, face, faceL, faceT, faceR, faceB, legend, tint);
    return true;
}

}  // namespace

bool DrawAnnunciatorArt(const ArtOrder& order, std::vector<ArtFile>* files, std::string* fault)
{
    const FontFace* font = nullptr;
    const Tint* tint = nullptr;
    return LegendFontAndTint(order, &font, &tint, fault) && DrawLight(order, *font, *tint, files, fault);
}

}  // namespace gaugekit
