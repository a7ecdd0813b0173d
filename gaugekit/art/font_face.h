// font_face.h - legends and labels set in the TrueType font gaugekit carries: lines measured and
// rasterised into coverage with integer arithmetic only, so that every build of gaugekit (the
// Windows program and the build machine's) draws the very same pixels.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

// Positions on a picture in 1/256 of a pixel, rows growing downwards.
constexpr int64_t kSubpixel = 256;

// What a line of text covers, in 1/256 pixel from the pen's start on the baseline.
struct InkBox {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
};

// Each pixel's covered share in 1/256 (0 to 256), row by row from the top.
struct Coverage {
    int width = 0, height = 0;
    std::vector<int> cells;
    Coverage(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w) * h, 0) {}
};

class FontFace {
public:
    FontFace();
    ~FontFace();
    // False, with a reason, when the bytes hold no TrueType font this can read.
    bool Load(std::string_view file, std::string* fault);
    // The first character of UTF-8 `text` the font has no glyph for (its code point), or 0.
    uint32_t MissingCharacter(std::string_view text) const;
    // The ink of `text` set at `em` pixels to the em.
    InkBox Measure(std::string_view text, int em) const;
    // Adds the coverage of `text` set at `em` pixels with its pen starting at (x, y), the baseline
    // at y (both in 1/256 pixel); what falls outside `coverage` is dropped.
    void Render(std::string_view text, int em, int64_t x, int64_t y, Coverage* coverage) const;

private:
    struct Glyph;
    std::vector<Glyph> Layout(std::string_view text) const;
    struct Font;
    std::unique_ptr<Font> font_;
};

}  // namespace gaugekit
