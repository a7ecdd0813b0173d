// kind_art.cpp - drawing the pictures of the three-position switch, the selector, the lit push
// button and the annunciator.
#include "art/kind_art.h"

#include <stdint.h>

#include <algorithm>

#include "art/bmp.h"
#include "art/draw_canvas.h"
#include "art/font_face.h"
#include "carried/embedded_files.h"
#include "gauge_geometry.h"
#include "panel_plate.h"

namespace gaugekit {
namespace {

constexpr char kFontFile[] = "font/DejaVuSansCondensed-Bold.ttf";
constexpr int kSmallestEm = 7;  // pixels to the em: the smallest legend that still reads on a panel
constexpr int64_t kUnit = kCanvasUnit;

// A lamp colour as the legends show it: the unlit glass, from its edge to its middle, and the lit
// glass from its dark rim to its bright body, with the legend's hot glow. The numbers follow the
// lamp colours of the round lamp's glass (tools/resgen/lamp_colours.py).
struct Tint {
    const char* name;
    Colour unlitEdge, unlitMiddle, dark, bright, hot;
};
constexpr Tint kTints[] = {
    {"red", {56, 8, 8}, {104, 16, 16}, {128, 0, 0}, {255, 0, 0}, {255, 240, 228}},
    {"green", {8, 48, 16}, {16, 92, 32}, {0, 104, 28}, {24, 236, 80}, {236, 255, 242}},
    {"amber", {60, 34, 4}, {112, 68, 8}, {140, 78, 0}, {255, 170, 0}, {255, 248, 228}},
    {"blue", {10, 20, 60}, {20, 40, 112}, {0, 40, 140}, {40, 120, 255}, {232, 244, 255}},
    {"white", {84, 76, 60}, {150, 138, 112}, {170, 160, 126}, {255, 246, 214}, {255, 255, 250}},
};

constexpr Colour kPlacardWhite{236, 236, 226};
constexpr Colour kBlack{0, 0, 0};

std::string_view Carried(std::string_view name)
{
    for (size_t i = 0; i < kEmbeddedFileCount; ++i) {
        if (name == kEmbeddedFiles[i].name)
            return {reinterpret_cast<const char*>(kEmbeddedFiles[i].bytes), kEmbeddedFiles[i].size};
    }
    return {};
}

const FontFace* Font(std::string* fault)
{
    static FontFace face;
    static std::string loadFault;
    static const bool loaded = face.Load(Carried(kFontFile), &loadFault);
    if (!loaded) *fault = loadFault;
    return loaded ? &face : nullptr;
}

int64_t Px(int pixels) { return pixels * kUnit; }

std::string Size(int64_t width, int64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// Pixels a length in 1/256 pixel takes, rounded up.
int64_t Whole(int64_t subpixels) { return (subpixels + kSubpixel - 1) / kSubpixel; }

std::string Quoted(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "|") + line;
    return "\"" + text + "\"";
}

// Lines of text set together, each centred, the block centred in its box.
struct TextBlock {
    int em = 0;
    std::vector<InkBox> lines;
    int64_t pitch = 0;            // from one baseline to the next, in 1/256 pixel
    int64_t top = 0, bottom = 0;  // the block's ink from the first baseline
    int64_t width = 0;            // the widest line's ink
    int64_t Height() const { return bottom - top; }
};

TextBlock Measure(const FontFace& font, const std::vector<std::string>& lines, int em)
{
    TextBlock block;
    block.em = em;
    block.pitch = em * kSubpixel * 6 / 5;
    bool first = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const InkBox box = font.Measure(lines[i], em);
        block.lines.push_back(box);
        if (box.empty) continue;
        const int64_t base = static_cast<int64_t>(i) * block.pitch;
        block.top = first ? base + box.top : std::min(block.top, base + box.top);
        block.bottom = first ? base + box.bottom : std::max(block.bottom, base + box.bottom);
        block.width = std::max(block.width, box.right - box.left);
        first = false;
    }
    return block;
}

// Sets the block centred on (cx, cy), in 1/256 pixel, into a coverage of the canvas' size.
Coverage Set(const FontFace& font, const std::vector<std::string>& lines, const TextBlock& block, int64_t cx,
             int64_t cy, int width, int height)
{
    Coverage coverage(width, height);
    const int64_t firstBase = cy - (block.top + block.bottom) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const InkBox& box = block.lines[i];
        if (box.empty) continue;
        font.Render(lines[i], block.em, cx - (box.left + box.right) / 2,
                    firstBase + static_cast<int64_t>(i) * block.pitch, &coverage);
    }
    return coverage;
}

// The largest legend from `largest` pixels to the em down to the smallest that fits `room` (pixels);
// false with the space the smallest needs.
bool FitLegend(const FontFace& font, const std::vector<std::string>& legend, int largest, int roomWidth, int roomHeight,
               TextBlock* block, std::string* fault)
{
    for (int em = std::max(largest, kSmallestEm); em >= kSmallestEm; --em) {
        *block = Measure(font, legend, em);
        if (Whole(block->width) <= roomWidth && Whole(block->Height()) <= roomHeight) return true;
    }
    *fault = "legend " + Quoted(legend) + " does not fit: it needs " +
             Size(Whole(block->width), Whole(block->Height())) + " pixels, the face has " + Size(roomWidth, roomHeight);
    return false;
}

// "the legend font has no letter U+00E9"
std::string NoLetter(uint32_t code)
{
    const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += digits[code >> shift & 0xF];
    return "the legend font has no letter U+" + hex;
}

bool CheckLegend(const FontFace& font, const std::vector<std::string>& legend, std::string* fault)
{
    if (legend.empty() || legend.size() > 2) {
        *fault = "a legend has one or two lines, not " + std::to_string(legend.size());
        return false;
    }
    bool anyInk = false;
    for (const std::string& line : legend) {
        if (const uint32_t missing = font.MissingCharacter(line)) {
            *fault = "legend " + Quoted(legend) + ": " + NoLetter(missing);
            return false;
        }
        anyInk = anyInk || !font.Measure(line, kSmallestEm).empty;
    }
    if (!anyInk) {
        *fault = "legend " + Quoted(legend) + " shows nothing";
        return false;
    }
    return true;
}

int Lightness(Colour c) { return (3 * c.red + 6 * c.green + c.blue) / 10; }

// The legend on an unlit face whose middle is `face`: a pale grey on dark glass, a dark shade of the
// glass on light (white) glass.
Colour UnlitLegend(Colour face)
{
    return Lightness(face) >= 100 ? Mix(face, kBlack, 2, 3) : Mix({196, 192, 184}, face, 1, 4);
}

// The lit face, from its rim to its middle, and the legend glowing on it: the colour's hot glow, or
// on a face lit too light for that to read (white), the glass's dark shade.
Colour LitFaceMiddle(const Tint& tint) { return Mix(tint.dark, tint.bright, 3, 4); }
Colour LitLegend(const Tint& tint)
{
    return Lightness(LitFaceMiddle(tint)) >= 200 ? Mix(tint.dark, kBlack, 2, 3) : tint.hot;
}

bool FindTint(const std::string& colour, const Tint** tint, std::string* fault)
{
    const std::string name = colour.empty() ? "red" : colour;
    for (const Tint& candidate : kTints) {
        if (name == candidate.name) {
            *tint = &candidate;
            return true;
        }
    }
    *fault = "no lamp colour \"" + name + "\": the colours are red, green, amber, blue and white";
    return false;
}

// A surface lit from the upper left: `light` at that corner of the box, `shade` at the opposite one.
Paint Lit(int64_t left, int64_t top, int64_t right, int64_t bottom, Colour light, Colour shade)
{
    return [=](int64_t x, int64_t y) {
        const int64_t span = (right - left) + (bottom - top);
        return Mix(light, shade, static_cast<int>((x - left) + (y - top)), static_cast<int>(span > 0 ? span : 1));
    };
}

// A glass face: `edge` at its rim, `middle` in its middle, falling off as the larger of the two
// distances from the middle (a lens shaped as its face).
Paint Glass(int64_t left, int64_t top, int64_t right, int64_t bottom, Colour edge, Colour middle)
{
    return [=](int64_t x, int64_t y) {
        const int64_t halfW = (right - left) / 2, halfH = (bottom - top) / 2;
        const int64_t dx = std::abs(x - (left + right) / 2) * 1024 / std::max<int64_t>(halfW, 1);
        const int64_t dy = std::abs(y - (top + bottom) / 2) * 1024 / std::max<int64_t>(halfH, 1);
        const int64_t d = std::min<int64_t>(1024, std::max(dx, dy * 3 / 4 + dx / 4));
        return Mix(middle, edge, static_cast<int>(d * d / 1024), 1024);
    };
}

void Add(std::vector<ArtFile>* files, const std::string& name, const Bitmap& bitmap)
{
    files->push_back({name, BitmapFile(bitmap)});
}

// lit.bmp of a button or an annunciator: over its unlit picture, the face lit in its colour from
// rim to middle and the legend glowing on it; only what that touches, the rest left undrawn.
void AddLitFace(std::vector<ArtFile>* files, const Canvas& unlit, const Inside& face, int64_t faceL, int64_t faceT,
                int64_t faceR, int64_t faceB, const Coverage& legend, const Tint& tint)
{
    Canvas lit = unlit;
    lit.ForgetTouched();
    lit.Draw(face, Glass(faceL, faceT, faceR, faceB, tint.dark, LitFaceMiddle(tint)));
    lit.Blend(legend, LitLegend(tint));
    Add(files, "lit.bmp", lit.Picture(true));
}

Bitmap Blank(int width, int height)
{
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height, 0);
    return bitmap;
}

// --- The three-position switch: the toggle's own levers down and up, and the centre between them.

bool DrawSwitch3(std::vector<ArtFile>* files, std::string* fault)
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

// --- The selector: a plate with a tick and a label at each position, a bar knob turning over it.

constexpr int kSelectorLargestEm = 9;  // the labels' size, or as much smaller as they need to fit
constexpr int kSelectorTickInner = 17, kSelectorTickOuter = 21;  // pixels from the knob's centre
constexpr int kSelectorLabelRadius = 22;                         // the labels' nearest ink to the knob's centre
constexpr int kSelectorMargin = 2;                               // kept clear inside the plate's edge
// Degrees from the first position to the last, by the number of positions: a quarter turn apart
// for two and three, closer for more, never reaching round to the bottom.
constexpr int kSelectorArc[9] = {0, 0, 90, 180, 210, 240, 270, 270, 280};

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

bool Overlap(const LabelBox& a, const LabelBox& b)
{
    const int64_t gap = kSubpixel;  // a pixel clear between two labels
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap && b.top < a.bottom + gap;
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

// Whether label k, standing in `box`, keeps inside the plate and clear of its screws and of the other
// labels.
bool LabelFits(const std::vector<LabelBox>& boxes, size_t k, const LabelBox& box)
{
    if (!InsidePlate(box)) return false;
    for (int corner = 0; corner < 4; ++corner) {
        if (Overlap(box, ScrewBox(corner))) return false;
    }
    for (size_t j = 0; j < boxes.size(); ++j) {
        if (j != k && Overlap(box, boxes[j])) return false;
    }
    return true;
}

bool DrawSelector(const ArtOrder& order, const FontFace& font, std::vector<ArtFile>* files, std::string* fault)
{
    const int n = static_cast<int>(order.labels.size());
    if (n < 2 || n > 8) {
        *fault = "a selector has 2 to 8 positions, not " + std::to_string(n);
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
        int misfit = -1;
        for (int k = 0; k < n && misfit < 0; ++k) {
            if (!LabelFits(boxes, k, boxes[k])) misfit = k;
        }
        if (misfit < 0) break;
        if (em > kSmallestEm) continue;
        const int64_t width = inks[misfit].right - inks[misfit].left, height = inks[misfit].bottom - inks[misfit].top;
        int64_t room = width;
        while (room > 0 && !LabelFits(boxes, misfit, PlaceLabel(SelectorAngle(misfit, n), room, height)))
            room -= kSubpixel;
        *fault = "label \"" + order.labels[misfit] + "\" does not fit: it needs " + Size(Whole(width), Whole(height)) +
                 " pixels, the space there is " + Size(room > 0 ? room / kSubpixel : 0, Whole(height));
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

// --- The lit push button: a bezel, the cap standing out of its well, the legend on the cap's face.

constexpr int kButtonCapInset = 4;   // pixels from the gauge's edge to the cap's side
constexpr int kButtonFaceInset = 7;  // to the cap's face
constexpr int kButtonLegendMargin = 2;
constexpr int kButtonLargestEm = 10;

bool DrawButton(const ArtOrder& order, const FontFace& font, const Tint& tint, std::vector<ArtFile>* files,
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
    // The latched cap's side stops a pixel short of the face, so that no pixel is both the latched
    // picture's and the lit one's.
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
    canvas.Draw(face, Glass(faceL, faceT, faceR, faceB, tint.unlitEdge, tint.unlitMiddle));
    canvas.Blend(legend, UnlitLegend(tint.unlitMiddle));
    Add(files, "background.bmp", canvas.Picture());
    Add(files, "blank.bmp", Blank(w, h));

    // Latched in: the cap sits down in its well, its side in shadow; the face is not touched.
    Canvas pressed = canvas;
    pressed.ForgetTouched();
    pressed.Draw(sideBesideFace, Colour{12, 12, 14});
    pressed.Draw(Without(RoundedBox(capL + Px(1), capT + Px(1), capR - Px(1), capB - Px(1), Px(3)),
                         RoundedBox(faceL - Px(1), faceT - Px(1), faceR + Px(1), faceB + Px(1), Px(3))),
                 Lit(capL, capT, capR, capB, {36, 37, 40}, {96, 98, 104}));
    Add(files, "pressed.bmp", pressed.Picture(true));

    AddLitFace(files, canvas, face, faceL, faceT, faceR, faceB, legend, tint);
    return true;
}

// --- The annunciator: a legend light of the builder's size in a thin frame.

constexpr int kAnnunciatorFrame = 2;
constexpr int kAnnunciatorLegendMargin = 2;
constexpr int kAnnunciatorLargestEm = 20;

bool DrawAnnunciator(const ArtOrder& order, const FontFace& font, const Tint& tint, std::vector<ArtFile>* files,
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
    const int inset = kAnnunciatorFrame + kAnnunciatorLegendMargin;
    const int roomW = w - 2 * inset, roomH = h - 2 * inset;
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
    // Unlit, an annunciator's glass is darker than a button's: its legend is what shows.
    canvas.Draw(face, Glass(faceL, faceT, faceR, faceB, Mix(tint.unlitEdge, kBlack, 1, 3), tint.unlitEdge));
    canvas.Blend(legend, UnlitLegend(tint.unlitEdge));
    Add(files, "background.bmp", canvas.Picture());
    Add(files, "blank.bmp", Blank(w, h));

    AddLitFace(files, canvas, face, faceL, faceT, faceR, faceB, legend, tint);
    return true;
}

}  // namespace

bool DrawKindArt(const ArtOrder& order, std::vector<ArtFile>* files, std::string* fault)
{
    std::vector<ArtFile> drawn;
    bool done = false;
    if (order.kind == GaugeKind::kSwitch3) {
        done = DrawSwitch3(&drawn, fault);
    } else if (order.kind == GaugeKind::kSelector || order.kind == GaugeKind::kButton ||
               order.kind == GaugeKind::kAnnunciator) {
        const FontFace* font = Font(fault);
        const Tint* tint = nullptr;
        if (!font) {
            done = false;
        } else if (order.kind == GaugeKind::kSelector) {
            done = DrawSelector(order, *font, &drawn, fault);
        } else if (FindTint(order.colour, &tint, fault)) {
            done = order.kind == GaugeKind::kButton ? DrawButton(order, *font, *tint, &drawn, fault)
                                                    : DrawAnnunciator(order, *font, *tint, &drawn, fault);
        }
    } else {
        *fault = "a switch's and a lamp's pictures are the delivered gauges' own, not drawn";
    }
    if (done) *files = std::move(drawn);
    return done;
}

bool MeasurePlacard(const std::vector<std::string>& lines, int* width, int* height, std::string* fault)
{
    const FontFace* font = Font(fault);
    if (!font) return false;
    for (const std::string& line : lines) {
        if (const uint32_t missing = font->MissingCharacter(line)) {
            *fault = "the placard \"" + line + "\": " + NoLetter(missing);
            return false;
        }
    }
    const TextBlock block = Measure(*font, lines, kPlacardEm);
    *width = static_cast<int>(Whole(block.width));
    *height = static_cast<int>(Whole(block.Height()));
    return true;
}

std::string DrawBackground(int width, int height, const std::vector<PlacardOrder>& placards)
{
    // Index 0 black, as in every picture; 1 the plate; 2 to 2 + kSteps the placard's letters from the
    // plate's colour to their own, by the share of each pixel the letters cover.
    constexpr int kSteps = 32;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height, 1);
    const Colour plate{kPlateColour.red, kPlateColour.green, kPlateColour.blue};
    const Colour ink{kPlacardColour.red, kPlacardColour.green, kPlacardColour.blue};
    for (int step = 0; step <= kSteps; ++step) {
        const Colour c = Mix(plate, ink, step, kSteps);
        bitmap.table[1 + step] = {static_cast<uint8_t>(c.red), static_cast<uint8_t>(c.green), static_cast<uint8_t>(c.blue)};
    }
    std::string fault;
    const FontFace* font = Font(&fault);
    for (const PlacardOrder& placard : placards) {
        if (!font || placard.lines.empty()) continue;
        const TextBlock block = Measure(*font, placard.lines, kPlacardEm);
        const Coverage coverage = Set(*font, placard.lines, block, placard.width * kSubpixel / 2,
                                      placard.height * kSubpixel / 2, placard.width, placard.height);
        for (int row = 0; row < placard.height; ++row) {
            for (int column = 0; column < placard.width; ++column) {
                const int x = placard.x + column, y = placard.y + row;
                const int share = coverage.cells[static_cast<size_t>(row) * placard.width + column];
                if (x < 0 || y < 0 || x >= width || y >= height || share == 0) continue;
                bitmap.pixels[static_cast<size_t>(y) * width + x] =
                    static_cast<uint8_t>(1 + (share * kSteps + kSubpixel / 2) / kSubpixel);
            }
        }
    }
    return BitmapFile(bitmap);
}

}  // namespace gaugekit
