// kind_drawing.h - what each kind's drawing of its pictures (kinds/KIND/KIND_art.cpp) draws with
// besides the canvas: the files gaugekit carries (the legends' font, the switch's levers), legends
// and labels measured, fitted and set, a lamp colour's glass for a lit face, and the pictures added
// to a kind's files.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

#include "art/bmp.h"
#include "art/draw_canvas.h"
#include "art/font_face.h"
#include "art/kind_art.h"

namespace gaugekit {

constexpr int kSmallestEm = 7;  // pixels to the em: the smallest legend that still reads on a panel
constexpr int64_t kUnit = kCanvasUnit;

// A lamp colour as a face shows it (lamp_colours.inc): the edge of its unlit glass, the lit lens'
// dark rim and bright body, and its hottest glass.
struct Tint {
    const char* name;
    Colour unlitEdge, dark, bright, hot;
};

constexpr Colour kPlacardWhite{236, 236, 226};
constexpr Colour kBlack{0, 0, 0};

// A file gaugekit carries ("switch/lever_up.bmp"), empty when it carries none of that name.
std::string_view Carried(std::string_view name);
// The legends' font, loaded once; null with the reason in `fault` when it cannot be read.
const FontFace* Font(std::string* fault);

int64_t Px(int pixels);
// "W x H"
std::string Size(int64_t width, int64_t height);
// Pixels a length in 1/256 pixel takes, rounded up.
int64_t Whole(int64_t subpixels);
// The legend's lines as a kit gives them: "FUEL|PUMP", quoted.
std::string Quoted(const std::vector<std::string>& lines);

// Lines of text set together, each centred, the block centred in its box.
struct TextBlock {
    int em = 0;
    std::vector<InkBox> lines;
    int64_t pitch = 0;            // from one baseline to the next, in 1/256 pixel
    int64_t top = 0, bottom = 0;  // the block's ink from the first baseline
    int64_t width = 0;            // the widest line's ink
    int64_t Height() const { return bottom - top; }
};

TextBlock Measure(const FontFace& font, const std::vector<std::string>& lines, int em);
// Sets the block centred on (cx, cy), in 1/256 pixel, into a coverage of the canvas' size.
Coverage Set(const FontFace& font, const std::vector<std::string>& lines, const TextBlock& block, int64_t cx,
             int64_t cy, int width, int height);
// The largest legend from `largest` pixels to the em down to the smallest that fits `room` (pixels);
// false with the space the smallest needs.
bool FitLegend(const FontFace& font, const std::vector<std::string>& legend, int largest, int roomWidth, int roomHeight,
               TextBlock* block, std::string* fault);
// "the legend font has no letter C (U+XXXX)": the character, and its number
std::string NoLetter(uint32_t code);
// A legend of one or two lines, every letter in the font, and some ink to show.
bool CheckLegend(const FontFace& font, const std::vector<std::string>& legend, std::string* fault);

// The tint of a lamp colour name ("" is red); false, with the colours in `fault`, for another name.
bool FindTint(const std::string& colour, const Tint** tint, std::string* fault);
// What a lit legend is drawn with: the legends' font and the order's lamp colour; false, with the
// reason in `fault`, when either is missing.
bool LegendFontAndTint(const ArtOrder& order, const FontFace** font, const Tint** tint, std::string* fault);

// A surface lit from the upper left: `light` at that corner of the box, `shade` at the opposite one.
Paint Lit(int64_t left, int64_t top, int64_t right, int64_t bottom, Colour light, Colour shade);
// A glass face: `edge` at its rim, `middle` in its middle.
Paint Glass(int64_t left, int64_t top, int64_t right, int64_t bottom, Colour edge, Colour middle);

void Add(std::vector<ArtFile>* files, const std::string& name, const Bitmap& bitmap);
// The unlit face of a button or an annunciator: dark glass of its colour, the legend a pale grey on it.
void DrawUnlitFace(Canvas* canvas, const Inside& face, int64_t faceL, int64_t faceT, int64_t faceR, int64_t faceB,
                   const Coverage& legend, const Tint& tint);
// lit.bmp of a button or an annunciator: over its unlit picture, the face lit in its colour from
// rim to middle and the legend standing out on it; only what that touches, the rest left undrawn.
void AddLitFace(std::vector<ArtFile>* files, const Canvas& unlit, const Inside& face, int64_t faceL, int64_t faceT,
                int64_t faceR, int64_t faceB, const Coverage& legend, const Tint& tint);
// A picture wholly index 0, which the host leaves undrawn.
Bitmap Blank(int width, int height);

}  // namespace gaugekit
