// draw_canvas.cpp - anti-aliased integer drawing and the finished picture's colour table.
#include "art/draw_canvas.h"

#include <algorithm>
#include <map>

namespace gaugekit {
namespace {

// Draws shapes and text into a grid of colours and turns the result into a palette picture. A
// shape is an Inside, a yes-or-no test with a box around it; Draw runs the test at the sample
// points of the pixels in that box and averages what the paint gives there. Two flags a pixel
// steer the rest: drawn_ decides whether later drawing and text blend into a pixel, and touched_
// lets Picture leave out what was drawn before ForgetTouched.
constexpr int kSamples = 4;  // along each axis
constexpr int kSamplesPerPixel = kSamples * kSamples;

// sin(d) for d = 0 to 90 degrees, in 1/16384.
constexpr int kQuarterSine[91] = {
    0,     286,   572,   857,   1143,  1428,  1713,  1997,  2280,  2563,  2845,  3126,  3406,  3686,  3964,  4240,
    4516,  4790,  5063,  5334,  5604,  5872,  6138,  6402,  6664,  6924,  7182,  7438,  7692,  7943,  8192,  8438,
    8682,  8923,  9162,  9397,  9630,  9860,  10087, 10311, 10531, 10749, 10963, 11174, 11381, 11585, 11786, 11982,
    12176, 12365, 12551, 12733, 12911, 13085, 13255, 13421, 13583, 13741, 13894, 14044, 14189, 14330, 14466, 14598,
    14726, 14849, 14968, 15082, 15191, 15296, 15396, 15491, 15582, 15668, 15749, 15826, 15897, 15964, 16026, 16083,
    16135, 16182, 16225, 16262, 16294, 16322, 16344, 16362, 16374, 16382, 16384};

int Clamp(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

int64_t Square(int64_t v) { return v * v; }

}  // namespace

// Integer division cuts towards zero, so half of whole is added on the side of the sign to round
// both directions alike. From 10 to 5 by 1/2, the scaled step of -5 becomes -6, then -3, and the
// result is 7. whole must be above zero.
Colour Mix(Colour a, Colour b, int part, int whole)
{
    const auto channel = [&](int x, int y) {
        const int64_t scaled = static_cast<int64_t>(y - x) * part;
        return Clamp(x + static_cast<int>((scaled >= 0 ? scaled + whole / 2 : scaled - whole / 2) / whole));
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

int64_t SineOf(int degrees)
{
    // The remainder of a negative angle is negative, hence the second turn added: -90 becomes 270.
    int d = ((degrees % 360) + 360) % 360;
    // The table holds one quarter, and the others are mirrored or negated from it: 210 degrees
    // reads entry 30 and gives -8192.
    if (d <= 90) return kQuarterSine[d];
    if (d <= 180) return kQuarterSine[180 - d];
    if (d <= 270) return -kQuarterSine[d - 180];
    return -kQuarterSine[360 - d];
}

int64_t CosineOf(int degrees) { return SineOf(degrees + 90); }

Inside Disc(int64_t cx, int64_t cy, int64_t radius)
{
    // Squares are compared, so no root is needed, and a point exactly on the edge is inside.
    return {[=](int64_t x, int64_t y) { return Square(x - cx) + Square(y - cy) <= Square(radius); }, cx - radius,
            cy - radius, cx + radius, cy + radius};
}

Inside RoundedBox(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t corner)
{
    return {
        [=](int64_t x, int64_t y) {
            if (x < left || x > right || y < top || y > bottom) return false;
            // dx and dy measure how far the point lies beyond the corner circle's centre, and are
            // 0 along the straight middle. In a box from 0 with corner 32, the point (8, 8) gives
            // 24 and 24; 576 + 576 exceeds 1024, so it is outside. A corner of 0 leaves a plain
            // rectangle.
            const int64_t dx = x < left + corner ? left + corner - x : x > right - corner ? x - (right - corner) : 0;
            const int64_t dy = y < top + corner ? top + corner - y : y > bottom - corner ? y - (bottom - corner) : 0;
            return Square(dx) + Square(dy) <= Square(corner);
        },
        left, top, right, bottom};
}

Inside Without(Inside outer, Inside inner)
{
    // The box is copied out first because the lambda below moves outer away. The outer box is
    // enough, since taking something out never makes a shape larger.
    const int64_t left = outer.left, top = outer.top, right = outer.right, bottom = outer.bottom;
    return {[outer = std::move(outer), inner = std::move(inner)](int64_t x, int64_t y) {
                return outer(x, y) && !inner(x, y);
            },
            left, top, right, bottom};
}

Inside Bar(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t half)
{
    const auto test = [=](int64_t x, int64_t y) {
        const int64_t dx = bx - ax, dy = by - ay, px = x - ax, py = y - ay;
        // along is the projection on the bar multiplied by its length, and length is the length
        // squared, so comparing the two places the point before, beside or past the bar without
        // dividing.
        const int64_t along = px * dx + py * dy, length = dx * dx + dy * dy;
        // Also catches a bar whose two ends coincide: along is then 0, and the shape is a disc
        // around that point.
        if (along <= 0) return px * px + py * py <= half * half;
        if (along >= length) return Square(x - bx) + Square(y - by) <= half * half;
        const int64_t across = px * dy - py * dx;  // the distance times the bar's length
        // Both sides carry the factor length. For a bar from (0, 0) to (30, 40) and the point (0,
        // 25), across is -750 and length 2500; 562500 / 2500 is 225, a distance of 15.
        return Square(across) <= half * half * length;
    };
    return {test, std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half, std::max(ay, by) + half};
}

// drawn_ and touched_ take their size from colours_, so colours_ must stay declared before them in
// the class.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), colours_(static_cast<size_t>(width) * height), drawn_(colours_.size(), false),
      touched_(colours_.size(), false)
{
}

void Canvas::Draw(const Inside& inside, const Paint& paint)
{
    // Rounds down for negative positions too: -1 belongs to pixel -1, where plain division would
    // give 0. A box wholly left of or above the canvas thus ends at a negative pixel, and the
    // loops below do not run.
    const auto pixel = [](int64_t at) {
        return static_cast<int>(at < 0 ? -((-at + kCanvasUnit - 1) / kCanvasUnit) : at / kCanvasUnit);
    };
    const int firstX = std::max(0, pixel(inside.left)), lastX = std::min(width_ - 1, pixel(inside.right));
    const int firstY = std::max(0, pixel(inside.top)), lastY = std::min(height_ - 1, pixel(inside.bottom));
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            int hits = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The samples sit at 2, 6, 10 and 14 sixteenths of the pixel, the centres of
                    // its four equal strips.
                    const int64_t px = x * kCanvasUnit + sx * (kCanvasUnit / kSamples) + kCanvasUnit / kSamples / 2;
                    const int64_t py = y * kCanvasUnit + sy * (kCanvasUnit / kSamples) + kCanvasUnit / kSamples / 2;
                    if (!inside(px, py)) continue;
                    const Colour c = paint(px, py);
                    ++hits;
                    red += c.red;
                    green += c.green;
                    blue += c.blue;
                }
            }
            if (hits == 0) continue;
            const size_t i = Index(x, y);
            Colour& pixel = colours_[i];
            if (drawn_[i]) {
                const int rest = kSamplesPerPixel - hits;
                // The samples outside the shape keep the old colour. A red of 100 with 4 samples
                // of 200 on it gives (1200 + 800 + 8) / 16 = 125.
                pixel = {(pixel.red * rest + red + kSamplesPerPixel / 2) / kSamplesPerPixel,
                         (pixel.green * rest + green + kSamplesPerPixel / 2) / kSamplesPerPixel,
                         (pixel.blue * rest + blue + kSamplesPerPixel / 2) / kSamplesPerPixel};
            } else if (2 * hits >= kSamplesPerPixel) {
                // Averaged over the hits alone, as there is no colour beneath to mix with; an edge
                // pixel of 8 hits gets the shape's full colour.
                pixel = {(red + hits / 2) / hits, (green + hits / 2) / hits, (blue + hits / 2) / hits};
                drawn_[i] = true;
            } else {
                // With 7 hits or fewer nothing is remembered, so several thin shapes over one
                // undrawn pixel do not add up to a drawn one.
                continue;
            }
            touched_[i] = true;
        }
    }
}

void Canvas::Draw(const Inside& inside, Colour colour)
{
    Draw(inside, [colour](int64_t, int64_t) { return colour; });
}

void Canvas::Blend(const Coverage& coverage, Colour colour)
{
    for (int y = 0; y < height_ && y < coverage.height; ++y) {
        for (int x = 0; x < width_ && x < coverage.width; ++x) {
            const int share = coverage.cells[static_cast<size_t>(y) * coverage.width + x];
            const size_t i = Index(x, y);
            // Text colours only pixels that are already drawn, so it cannot extend the picture's
            // outline.
            if (share <= 0 || !drawn_[i]) continue;
            // A share of 256 replaces the colour entirely and 128 mixes half and half; larger
            // shares are capped.
            colours_[i] = Mix(colours_[i], colour, share > 256 ? 256 : share, 256);
            touched_[i] = true;
        }
    }
}

// Colours and drawn_ stay, so later shapes still blend with what lies beneath.
void Canvas::ForgetTouched() { touched_.assign(touched_.size(), false); }

Bitmap Canvas::Picture(bool touchedOnly) const
{
    Bitmap bitmap;
    bitmap.width = width_;
    bitmap.height = height_;
    bitmap.pixels.assign(colours_.size(), 0);
    const auto shown = [&](size_t i) { return drawn_[i] && (!touchedOnly || touched_[i]); };
    // Fewer levels a channel until the colours fit the 255 entries after black; a channel rounded to
    // the middle of its step, and black lifted to the darkest grey, so that no drawn pixel is black.
    for (int shift = 0;; ++shift) {
        const auto level = [&](int channel) {
            const int step = 1 << shift;
            // At shift 2 the step is 4, and a channel of 13 becomes 12 + 2 = 14. For channels from
            // 0 to 255 the loop ends by shift 6 at the latest, where 4 levels a channel leave at
            // most 64 colours.
            return shift == 0 ? channel : std::min(255, (channel / step) * step + step / 2);
        };
        // Sorted by colour, so the index a colour gets does not depend on where in the picture it
        // appears first.
        std::map<uint32_t, uint8_t> table;
        for (size_t i = 0; i < colours_.size(); ++i) {
            if (!shown(i)) continue;
            const Colour& c = colours_[i];
            uint32_t key = static_cast<uint32_t>(level(c.red)) << 16 | level(c.green) << 8 | level(c.blue);
            if (key == 0) key = 0x010101;
            table.emplace(key, 0);
        }
        if (table.size() > 255) continue;
        uint8_t next = 1;
        for (auto& [key, index] : table) {
            index = next++;
            bitmap.table[index] = {static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8),
                                   static_cast<uint8_t>(key)};
        }
        for (size_t i = 0; i < colours_.size(); ++i) {
            if (!shown(i)) continue;
            const Colour& c = colours_[i];
            // The key must be worked out exactly as in the counting pass above; a key missing from
            // the table would be inserted with index 0 and the pixel would vanish.
            uint32_t key = static_cast<uint32_t>(level(c.red)) << 16 | level(c.green) << 8 | level(c.blue);
            bitmap.pixels[i] = table[key == 0 ? 0x010101 : key];
        }
        return bitmap;
    }
}

}  // namespace gaugekit
