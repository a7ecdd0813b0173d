// draw_canvas.h - the canvas the drawn kinds' pictures are drawn on: shapes anti-aliased by 4 x 4
// samples a pixel, text blended from its coverage, all in integers so that every build of gaugekit
// draws the same pixels; finished as an 8-bit picture in the modules' colour rules.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include "art/bmp.h"
#include "art/font_face.h"

namespace gaugekit {

struct Colour {
    int red = 0, green = 0, blue = 0;
};

// a + (b - a) * part / whole, each channel rounded.
Colour Mix(Colour a, Colour b, int part, int whole);

// Shapes are tested at sample points given in 1/16 pixel from the picture's top-left corner; each
// lies within its box, to which drawing it keeps.
constexpr int64_t kCanvasUnit = 16;
struct Inside {
    std::function<bool(int64_t x, int64_t y)> test;
    int64_t left, top, right, bottom;
    bool operator()(int64_t x, int64_t y) const { return test(x, y); }
};
using Paint = std::function<Colour(int64_t x, int64_t y)>;

// Sine and cosine of whole degrees, clockwise from straight up, in 1/16384.
int64_t SineOf(int degrees);
int64_t CosineOf(int degrees);

// Shapes in canvas units.
Inside Disc(int64_t cx, int64_t cy, int64_t radius);
Inside RoundedBox(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t corner);
// A bar of half width `half` from (ax, ay) to (bx, by), with round ends.
Inside Bar(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t half);
// What is inside `outer` and not inside `inner`.
Inside Without(Inside outer, Inside inner);

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws `paint` over the samples where `inside` holds. A pixel drawn before takes the new colour
    // by the share of its samples inside; a pixel not drawn before is drawn when half of its samples
    // are inside, as the host draws a picture's pixels wholly or not at all.
    void Draw(const Inside& inside, const Paint& paint);
    void Draw(const Inside& inside, Colour colour);
    // Blends `colour` over the drawn pixels by the text's coverage.
    void Blend(const Coverage& coverage, Colour colour);
    // Forgets which pixels were drawn on so far, so that a picture of what is drawn from now on can
    // be taken over what lies below it.
    void ForgetTouched();
    Colour At(int x, int y) const { return colours_[Index(x, y)]; }
    bool IsDrawn(int x, int y) const { return drawn_[Index(x, y)]; }

    // The picture: the drawn pixels (only those drawn since ForgetTouched when `touchedOnly`) in a
    // colour table of their own colours, black only at index 0, the undrawn ones index 0. Colours
    // past 255 are rounded to fewer levels until they fit.
    Bitmap Picture(bool touchedOnly = false) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_, height_;
    std::vector<Colour> colours_;
    std::vector<bool> drawn_, touched_;
};

}  // namespace gaugekit
