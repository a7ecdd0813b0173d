// selector_art.cpp - gaugekit's drawing of the rotary selector's pictures: a plate with a tick and a
// label at each position, a bar knob turning over it.
#include <stdint.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "art/kind_drawing.h"
#include "gauge_geometry.h"

namespace gaugekit {
namespace {

constexpr int kSelectorLargestEm = 9;  // the labels' size, or as much smaller as they need to fit
constexpr int kSelectorTickInner = 17, kSelectorTickOuter = 21;  // pixels from the knob's centre
constexpr int kSelectorLabelRadius = 22;                         // the labels' nearest ink to the knob's centre
constexpr int kSelectorMargin = 2;                               // kept clear inside the plate's edge
// Degrees from the first position to the last, by the number of positions: a quarter turn apart
// for two and three, closer for more, never reaching round to the bottom.
constexpr int kSelectorArc[] = {0, 0, 90, 180, 210, 240, 270, 270, 280};
constexpr const KindRow& kSelector = RowOf(ModuleKind::Selector);
static_assert(std::size(kSelectorArc) == kSelector.lastPositions + 1, "an arc for each count of positions");

// The angle of position k of n, in degrees clockwise from straight up: evenly over an arc centred
// on the top.
int SelectorAngle(int k, int n) { return -kSelectorArc[n] / 2 + k * kSelectorArc[n] / (n - 1); }

struct LabelBox {
    int64_t left, top, right, bottom;  // 1/256 pixel
};

// Where a label of the ink size width x height (1/256 pixel) stands at an angle: its box pushed out
// along the angle until its nearest corner is the label radius from the centre.
LabelBox PlaceLabel(int angle, int64_t width, int64_t height)
{
    const int64_t s = SineOf(angle), c = CosineOf(angle);
    const int64_t reach =
        kSelectorLabelRadius * kSubpixel + (width / 2 * std::abs(s) + height / 2 * std::abs(c)) / 16384;
    const int64_t cx = kSelectorCentreX * kSubpixel + reach * s / 16384;
    const int64_t cy = kSelectorHeight / 2 * kSubpixel - reach * c / 16384;
    return {cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
}

// Whether two boxes come closer than `gap` whole pixels: each taken as the pixels its ink touches.
bool Overlap(const LabelBox& a, const LabelBox& b, int gap)
{
    const auto first = [](int64_t at) { return at / kSubpixel; };
    const auto last = [](int64_t at) { return (at - 1) / kSubpixel; };
    return first(a.left) <= last(b.right) + gap && first(b.left) <= last(a.right) + gap &&
           first(a.top) <= last(b.bottom) + gap && first(b.top) <= last(a.bottom) + gap;
}

bool InsidePlate(const LabelBox& box)
{
    const int64_t low = kSelectorMargin * kSubpixel;
    return box.left >= low && box.top >= low && box.right <= (kSelectorWidth - kSelectorMargin) * kSubpixel &&
           box.bottom <= (kSelectorHeight - kSelectorMargin) * kSubpixel;
}

// The plate is held by a screw in each corner: their centres' distance from the plate's edges, in
// pixels, and their radius in 1/16 pixel.
constexpr int kSelectorScrewInset = 7;
constexpr int64_t kSelectorScrewRadius = 40;

LabelBox ScrewBox(int corner)
{
    const int64_t x = (corner & 1 ? kSelectorWidth - kSelectorScrewInset : kSelectorScrewInset) * kSubpixel;
    const int64_t y = (corner & 2 ? kSelectorHeight - kSelectorScrewInset : kSelectorScrewInset) * kSubpixel;
    const int64_t r = kSelectorScrewRadius * kSubpixel / kCanvasUnit;
    return {x - r, y - r, x + r, y + r};
}

// Pixels kept clear between two labels: a word's space at the labels' size, so that neighbours never
// read as one word ("TAXI STRB", not "TAXISTRB"); and between a label and a screw.
constexpr int kSelectorLabelGap = 3;
constexpr int kSelectorScrewGap = 1;

// Whether label k, standing in `box`, keeps inside the plate and clear of its screws and of the other
// labels.
bool LabelFits(const std::vector<LabelBox>& boxes, size_t k, const LabelBox& box)
{
    if (!InsidePlate(box)) return false;
    for (int corner = 0; corner < 4; ++corner) {
        if (Overlap(box, ScrewBox(corner), kSelectorScrewGap)) return false;
    }
    for (size_t j = 0; j < boxes.size(); ++j) {
        if (j != k && Overlap(box, boxes[j], kSelectorLabelGap)) return false;
    }
    return true;
}

bool DrawPlate(const ArtOrder& order, const FontFace& font, std::vector<ArtFile>* files, std::string* fault)
{
    const int n = static_cast<int>(order.labels.size());
    if (n < static_cast<int>(kSelector.firstPositions) || n > static_cast<int>(kSelector.lastPositions)) {
        *fault = "a selector has " + std::to_string(kSelector.firstPositions) + " to " +
                 std::to_string(kSelector.lastPositions) + " positions, not " + std::to_string(n);
        return false;
    }
    for (const std::string& label : order.labels) {
        if (const uint32_t missing = font.MissingCharacter(label)) {
            *fault = "label \"" + label + "\": " + NoLetter(missing);
            return false;
        }
        if (font.Measure(label, kSmallestEm).empty) {
            *fault = "label \"" + label + "\" shows nothing";
            return false;
        }
    }
    // The labels all of one size: the largest at which each stands clear of the plate's edge and of
    // the others.
    int em = kSelectorLargestEm;
    std::vector<InkBox> inks;
    std::vector<LabelBox> boxes;
    for (;; --em) {
        inks.clear();
        boxes.clear();
        for (int k = 0; k < n; ++k) {
            inks.push_back(font.Measure(order.labels[k], em));
            boxes.push_back(
                PlaceLabel(SelectorAngle(k, n), inks[k].right - inks[k].left, inks[k].bottom - inks[k].top));
        }
        bool fits = true;
        for (int k = 0; k < n && fits; ++k) fits = LabelFits(boxes, k, boxes[k]);
        if (fits) break;
        if (em > kSmallestEm) continue;
        // Each label that does not fit, in their order, one a line: one that leaves the plate or
        // meets a screw, and of two whose inks meet the wider (both when alike), not its short
        // neighbour; two that only come closer than a word's space are named together.
        const auto line = [&](const std::string& text) { *fault += std::string(fault->empty() ? "" : "\n") + text; };
        std::vector<LabelBox> none;
        for (int k = 0; k < n; ++k) {
            const int64_t width = inks[k].right - inks[k].left, height = inks[k].bottom - inks[k].top;
            bool blamed = !LabelFits(none, 0, boxes[k]);
            for (int j = 0; j < n && !blamed; ++j) {
                blamed = j != k && Overlap(boxes[k], boxes[j], 0) && width >= inks[j].right - inks[j].left;
            }
            if (!blamed) {
                for (int j = k + 1; j < n; ++j) {
                    if (!Overlap(boxes[k], boxes[j], kSelectorLabelGap) || Overlap(boxes[k], boxes[j], 0)) continue;
                    line("labels \"" + order.labels[k] + "\" and \"" + order.labels[j] +
                         "\" would run together: a selector keeps " + std::to_string(kSelectorLabelGap) +
                         " pixels between neighbouring labels; shorten one of them");
                }
                continue;
            }
            int64_t room = width;
            while (room > 0 && !LabelFits(boxes, k, PlaceLabel(SelectorAngle(k, n), room, height))) room -= kSubpixel;
            line("label \"" + order.labels[k] + "\" does not fit: it needs " + Size(Whole(width), Whole(height)) +
                 " pixels, the space there is " + Size(room > 0 ? room / kSubpixel : 0, Whole(height)));
        }
        return false;
    }

    const int64_t cx = Px(kSelectorCentreX), cy = Px(kSelectorHeight / 2);
    Canvas canvas(kSelectorWidth, kSelectorHeight);
    const int64_t right = Px(kSelectorWidth) - 1, bottom = Px(kSelectorHeight) - 1;
    canvas.Draw(RoundedBox(0, 0, right, bottom, Px(8)), Lit(0, 0, right, bottom, {86, 90, 96}, {22, 22, 26}));
    canvas.Draw(RoundedBox(Px(1), Px(1), right - Px(1), bottom - Px(1), Px(7)),
                Lit(0, 0, right, bottom, {50, 53, 58}, {30, 32, 36}));
    canvas.Draw(Disc(cx, cy, Px(15)), Colour{20, 20, 24});  // the knob's seat
    for (int corner = 0; corner < 4; ++corner) {
        const LabelBox screw = ScrewBox(corner);
        const int64_t sx = (screw.left + screw.right) / 2 * kCanvasUnit / kSubpixel;
        const int64_t sy = (screw.top + screw.bottom) / 2 * kCanvasUnit / kSubpixel;
        const int64_t r = kSelectorScrewRadius;
        canvas.Draw(Disc(sx, sy, r + kUnit / 2), Colour{18, 18, 20});
        canvas.Draw(Disc(sx, sy, r), Lit(sx - r, sy - r, sx + r, sy + r, {196, 198, 202}, {70, 72, 76}));
        canvas.Draw(Bar(sx - r * 2 / 3, sy + r * 2 / 3, sx + r * 2 / 3, sy - r * 2 / 3, kUnit / 2), Colour{34, 34, 38});
    }
    for (int k = 0; k < n; ++k) {
        const int angle = SelectorAngle(k, n);
        const int64_t s = SineOf(angle), c = CosineOf(angle);
        canvas.Draw(Bar(cx + Px(kSelectorTickInner) * s / 16384, cy - Px(kSelectorTickInner) * c / 16384,
                        cx + Px(kSelectorTickOuter) * s / 16384, cy - Px(kSelectorTickOuter) * c / 16384,
                        kUnit * 3 / 4),
                    kPlacardWhite);
        const LabelBox& box = boxes[k];
        TextBlock block = Measure(font, {order.labels[k]}, em);
        canvas.Blend(Set(font, {order.labels[k]}, block, (box.left + box.right) / 2, (box.top + box.bottom) / 2,
                         kSelectorWidth, kSelectorHeight),
                     kPlacardWhite);
    }
    const Bitmap plate = canvas.Picture();
    Add(files, "background.bmp", plate);
    Add(files, "blank.bmp", Blank(kSelectorWidth, kSelectorHeight));

    for (int k = 0; k < n; ++k) {
        Canvas knob = canvas;
        knob.ForgetTouched();
        const int angle = SelectorAngle(k, n);
        const int64_t s = SineOf(angle), c = CosineOf(angle);
        const auto at = [&](int64_t radius, int64_t* x, int64_t* y) {
            *x = cx + radius * s / 16384;
            *y = cy - radius * c / 16384;
        };
        const int64_t box = Px(14);
        knob.Draw(Disc(cx, cy, Px(13)), Lit(cx - box, cy - box, cx + box, cy + box, {150, 154, 160}, {44, 46, 50}));
        knob.Draw(Disc(cx, cy, Px(11)), Lit(cx - box, cy - box, cx + box, cy + box, {70, 72, 78}, {104, 108, 114}));
        int64_t tipX, tipY, tailX, tailY;
        at(Px(11), &tipX, &tipY);
        at(-Px(11), &tailX, &tailY);
        knob.Draw(Bar(tailX, tailY, tipX, tipY, Px(6)), Colour{14, 14, 16});
        knob.Draw(Bar(tailX, tailY, tipX, tipY, Px(5)),
                  Lit(cx - box, cy - box, cx + box, cy + box, {84, 86, 92}, {26, 26, 30}));
        int64_t fromX, fromY, toX, toY;
        at(Px(3), &fromX, &fromY);
        at(Px(12), &toX, &toY);
        knob.Draw(Bar(fromX, fromY, toX, toY, kUnit), Colour{246, 246, 238});
        Add(files, "knob" + std::to_string(k) + ".bmp", knob.Picture(true));
    }
    return true;
}

}  // namespace

bool DrawSelectorArt(const ArtOrder& order, std::vector<ArtFile>* files, std::string* fault)
{
    const FontFace* font = Font(fault);
    return font && DrawPlate(order, *font, files, fault);
}

}  // namespace gaugekit
