// kind_drawing.cpp - what each kind's drawing of its pictures draws with (kind_drawing.h).
#include "art/kind_drawing.h"

#include <algorithm>

#include "carried/embedded_files.h"
#include "kit/utf8.h"
#include "lamp_colours.h"

namespace gaugekit {

namespace {

constexpr char kFontFile[] = "font/DejaVuSansCondensed-Bold.ttf";

// A colour's share of light, near enough to the eye's for choosing between two legends: each
// channel squared (the display's gamma taken as 2), weighted as the eye weighs them, 0 to 10000.
int64_t Luminance(Colour c)
{
    return (2126 * c.red * c.red + 7152 * c.green * c.green + 722 * c.blue * c.blue) / (255 * 255);
}
// How far the lighter of two colours stands out from the darker, times 100.
int64_t Contrast(Colour a, Colour b)
{
    const int64_t la = Luminance(a) + 500, lb = Luminance(b) + 500;
    return 100 * std::max(la, lb) / std::min(la, lb);
}

// The lit face's middle and the legend on it. The legend takes the colour's hot glow on a deep face
// or a dark shade of the glass on a light one, whichever stands out more (the glow on red and blue,
// the shade on green, amber and white): never a light legend on a light face.
struct LitLook {
    Colour face, legend;
};
LitLook LitFace(const Tint& tint)
{
    const LitLook glowing{Mix(tint.dark, tint.bright, 1, 2), tint.hot};
    const LitLook shaded{Mix(tint.dark, tint.bright, 7, 8), Mix(tint.dark, kBlack, 3, 4)};
    return Contrast(glowing.legend, glowing.face) >= Contrast(shaded.legend, shaded.face) ? glowing : shaded;
}

}  // namespace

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

// "the legend font has no letter C (U+XXXX)": the character, and its number
std::string NoLetter(uint32_t code) { return "the legend font has no letter " + CharacterName(code); }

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

bool FindTint(const std::string& colour, const Tint** tint, std::string* fault)
{
    const auto glass = [](LampRgb rgb) { return Colour{rgb.red, rgb.green, rgb.blue}; };
    static const std::vector<Tint> tints = [&] {
        std::vector<Tint> made;
        for (const LampColour& lamp : kLampColours)
            made.push_back(
                {lamp.name, glass(lamp.unlitEdge), glass(lamp.dark), glass(lamp.bright), glass(lamp.hotGlass[4])});
        return made;
    }();
    const std::string name = colour.empty() ? kLampColours[0].name : colour;
    std::string names;
    for (size_t i = 0; i < tints.size(); ++i) {
        if (name == tints[i].name) {
            *tint = &tints[i];
            return true;
        }
        names += (i == 0 ? "" : i + 1 == tints.size() ? " and " : ", ") + std::string(tints[i].name);
    }
    *fault = "no lamp colour \"" + name + "\": the colours are " + names;
    return false;
}

bool LegendFontAndTint(const ArtOrder& order, const FontFace** font, const Tint** tint, std::string* fault)
{
    *font = Font(fault);
    return *font && FindTint(order.colour, tint, fault);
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

// Unlit, the glass is a dark shade of its colour, darker at its rim, and the legend a pale grey
// tinted by it: the legend reads, and lighting the face is a clear step in every colour.
void DrawUnlitFace(Canvas* canvas, const Inside& face, int64_t faceL, int64_t faceT, int64_t faceR, int64_t faceB,
                   const Coverage& legend, const Tint& tint)
{
    canvas->Draw(
        face, Glass(faceL, faceT, faceR, faceB, Mix(tint.unlitEdge, kBlack, 1, 2), Mix(tint.unlitEdge, kBlack, 1, 4)));
    canvas->Blend(legend, Mix({212, 208, 200}, tint.unlitEdge, 1, 4));
}

// lit.bmp of a button or an annunciator: over its unlit picture, the face lit in its colour from
// rim to middle and the legend standing out on it; only what that touches, the rest left undrawn.
void AddLitFace(std::vector<ArtFile>* files, const Canvas& unlit, const Inside& face, int64_t faceL, int64_t faceT,
                int64_t faceR, int64_t faceB, const Coverage& legend, const Tint& tint)
{
    Canvas lit = unlit;
    lit.ForgetTouched();
    const LitLook look = LitFace(tint);
    lit.Draw(face, Glass(faceL, faceT, faceR, faceB, tint.dark, look.face));
    lit.Blend(legend, look.legend);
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

}  // namespace gaugekit
