// button_art.cpp - gaugekit's drawing of the lit push button's pictures: a bezel, the cap standing
// out of its well, the legend on the cap's face.
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/kind_drawing.h"
#include "gauge_geometry.h"

namespace gaugekit {
namespace {

constexpr int kButtonCapInset = 4;   // pixels from the gauge's edge to the cap's side
constexpr int kButtonFaceInset = 7;  // to the cap's face
constexpr int kButtonLegendMargin = 2;
constexpr int kButtonShadowBand = 3;  // pixels of the face along its upper and left edges a latched cap shades
constexpr int kButtonLargestEm = 10;

bool DrawCap(const ArtOrder& order, const FontFace& font, const Tint& tint, std::vector<ArtFile>* files,
             std::string* fault)
{
    const int w = kButtonWidth, h = kButtonHeight;
    const int roomW = w - 2 * (kButtonFaceInset + kButtonLegendMargin);
    const int roomH = h - 2 * (kButtonFaceInset + kButtonLegendMargin);
    TextBlock block;
    if (!CheckLegend(font, order.legend, fault) ||
        !FitLegend(font, order.legend, kButtonLargestEm, roomW, roomH, &block, fault))
        return false;
    const int64_t right = Px(w) - 1, bottom = Px(h) - 1;
    const int64_t capL = Px(kButtonCapInset), capR = Px(w - kButtonCapInset) - 1;
    const int64_t capT = Px(kButtonCapInset), capB = Px(h - kButtonCapInset) - 1;
    const int64_t faceL = Px(kButtonFaceInset), faceR = Px(w - kButtonFaceInset) - 1;
    const int64_t faceT = Px(kButtonFaceInset), faceB = Px(h - kButtonFaceInset) - 1;
    const Inside face = RoundedBox(faceL, faceT, faceR, faceB, Px(2));
    const Inside side = Without(RoundedBox(capL, capT, capR, capB, Px(3)), face);
    // The latched cap's side stops a pixel short of the face, where the lit face's edge, drawn over
    // the latched picture, blends into the released cap's side.
    const Inside sideBesideFace =
        Without(RoundedBox(capL, capT, capR, capB, Px(3)),
                RoundedBox(faceL - Px(1), faceT - Px(1), faceR + Px(1), faceB + Px(1), Px(3)));
    const Coverage legend = Set(font, order.legend, block, w * kSubpixel / 2, h * kSubpixel / 2, w, h);

    Canvas canvas(w, h);
    canvas.Draw(RoundedBox(0, 0, right, bottom, Px(5)), Lit(0, 0, right, bottom, {120, 124, 130}, {34, 36, 40}));
    canvas.Draw(RoundedBox(Px(1), Px(1), right - Px(1), bottom - Px(1), Px(4)),
                Lit(0, 0, right, bottom, {70, 74, 80}, {48, 50, 54}));
    canvas.Draw(RoundedBox(Px(3), Px(3), right - Px(3), bottom - Px(3), Px(3)), Colour{12, 12, 14});  // the well
    canvas.Draw(side, Lit(capL, capT, capR, capB, {176, 178, 182}, {64, 66, 70}));
    DrawUnlitFace(&canvas, face, faceL, faceT, faceR, faceB, legend, tint);
    Add(files, "background.bmp", canvas.Picture());
    Add(files, "blank.bmp", Blank(w, h));

    // Latched in: the cap sits down in its well. Its side is gone from sight and the well's walls
    // show, the lower right one lit; the bezel's shadow falls across the face, deepest along its
    // upper and left edges, so that the legend dims with it.
    Canvas pressed = canvas;
    pressed.ForgetTouched();
    pressed.Draw(sideBesideFace, Colour{12, 12, 14});
    pressed.Draw(Without(RoundedBox(capL + Px(1), capT + Px(1), capR - Px(1), capB - Px(1), Px(3)),
                         RoundedBox(faceL - Px(1), faceT - Px(1), faceR + Px(1), faceB + Px(1), Px(3))),
                 Lit(capL, capT, capR, capB, {36, 37, 40}, {96, 98, 104}));
    const int64_t shadowBand = Px(kButtonShadowBand);
    pressed.Draw(face, [&canvas, faceL, faceT, shadowBand](int64_t x, int64_t y) {
        const bool edge = x < faceL + shadowBand || y < faceT + shadowBand;
        return Mix(canvas.At(static_cast<int>(x / kUnit), static_cast<int>(y / kUnit)), kBlack, edge ? 3 : 2, 5);
    });
    Add(files, "pressed.bmp", pressed.Picture(true));

    AddLitFace(files, canvas, face, faceL, faceT, faceR, faceB, legend, tint);
    return true;
}

}  // namespace

bool DrawButtonArt(const ArtOrder& order, std::vector<ArtFile>* files, std::string* fault)
{
    const FontFace* font = nullptr;
    const Tint* tint = nullptr;
    return LegendFontAndTint(order, &font, &tint, fault) && DrawCap(order, *font, *tint, files, fault);
}

}  // namespace gaugekit
