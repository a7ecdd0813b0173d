// font_face.cpp - setting text in the carried font: stb_truetype reads the glyphs' outlines, advances
// and kerning, all whole font units; the outlines are flattened and scan-converted here in integers.
#include "art/font_face.h"

#include <algorithm>
#include <utility>

#include <stb_truetype.h>

#include "kit/names.h"

namespace gaugekit {
namespace {

constexpr int kSamples = 16;                           // coverage samples per pixel along each axis
// With 16 samples a pixel the step is 16 and the offset 8, so a pixel is sampled at 8, 24, up to
// 248 on each axis. The 16 x 16 samples make 256, which is why a plain count of them is already a
// share in 1/256.
constexpr int64_t kSampleStep = kSubpixel / kSamples;  // 1/256 pixels between samples
constexpr int64_t kSampleOffset = kSampleStep / 2;     // the first sample's distance from the pixel's edge
constexpr int64_t kCurveSegments = 8;                  // straight pieces per curve of an outline

// C++ division cuts towards zero, so the quotient is lowered when the signs differ: -7 / 2 gives
// -4, not -3. Callers round up with -FloorDiv(-a, b).
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

struct Edge {
    int64_t x0, y0, x1, y1;
};

}  // namespace

// `info` keeps a pointer into `bytes`, so the two must stay together and `bytes` must not change
// after Load. Held by unique_ptr, the struct keeps its address when ownership moves.
struct FontFace::Font {
    std::string bytes;  // stb reads the font where it lies
    stbtt_fontinfo info{};
    int64_t unitsPerEm = 0;
};

struct FontFace::Glyph {
    int index;
    int64_t pen;  // font units from the line's start
};

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

// Builds the font aside and hands it to `font_` only at the end, so a failed load leaves an
// earlier font in place. The other methods use `font_` without a check: a Load must have succeeded
// first.
bool FontFace::Load(std::string_view file, std::string* fault)
{
    auto font = std::make_unique<Font>();
    font->bytes.assign(file);
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
    // The table directory's header takes 12 bytes, so a shorter file is refused before stb reads
    // it.
    const int offset = file.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    // The units to the em are read below from bytes 18 and 19 of the head table, which must lie
    // within the file.
    if (offset < 0 || !stbtt_InitFont(&font->info, data, offset) || font->info.head <= 0 ||
        static_cast<size_t>(font->info.head) + 20 > file.size()) {
        *fault = "the legend font is not a TrueType font";
        return false;
    }
    // Font files store numbers high byte first: 0x08 0x00 gives 2048.
    font->unitsPerEm = data[font->info.head + 18] << 8 | data[font->info.head + 19];
    // Measure and Render divide by this number, so zero must not get past here.
    if (font->unitsPerEm < 16) {
        *fault = "the legend font gives " + std::to_string(font->unitsPerEm) + " units to the em";
        return false;
    }
    font_ = std::move(font);
    return true;
}

uint32_t FontFace::MissingCharacter(std::string_view text) const
{
    for (size_t at = 0; at < text.size();) {
        const uint32_t code = NextCodePoint(text, &at);
        if (code != ' ' && stbtt_FindGlyphIndex(&font_->info, static_cast<int>(code)) == 0) return code;
    }
    return 0;
}

// Places each glyph by adding up advances and kerning in whole font units. Scaling comes later,
// from the summed pen, so rounding does not pile up along the line.
std::vector<FontFace::Glyph> FontFace::Layout(std::string_view text) const
{
    std::vector<Glyph> glyphs;
    int64_t pen = 0;
    int previous = -1;
    for (size_t at = 0; at < text.size();) {
        const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(NextCodePoint(text, &at)));
        // Kerning belongs to a pair, so it moves the pen before the second glyph is placed: an
        // advance of 1000 and a kerning of -50 put it at 950.
        if (previous >= 0) pen += stbtt_GetGlyphKernAdvance(&font_->info, previous, index);
        glyphs.push_back({index, pen});
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
        pen += advance;
        previous = index;
    }
    return glyphs;
}

InkBox FontFace::Measure(std::string_view text, int em) const
{
    InkBox box;
    const int64_t scale = em * kSubpixel;
    for (const Glyph& glyph : Layout(text)) {
        int x0, y0, x1, y1;
        // A glyph without an outline, such as a space, adds no ink, though Layout has already
        // moved the pen past it.
        if (!stbtt_GetGlyphBox(&font_->info, glyph.index, &x0, &y0, &x1, &y1) || x0 >= x1 || y0 >= y1) continue;
        // Left and top round down, right and bottom up, so the box does not cut into the ink. At 9
        // pixels and 2048 units, 100 units are 112.5: 112 as a left side, 113 as a right.
        const int64_t left = FloorDiv((glyph.pen + x0) * scale, font_->unitsPerEm);
        const int64_t right = -FloorDiv(-(glyph.pen + x1) * scale, font_->unitsPerEm);
        // Font units grow upwards and picture rows downwards, so the glyph's highest point, y1,
        // gives the top.
        const int64_t top = FloorDiv(-y1 * scale, font_->unitsPerEm);
        const int64_t bottom = -FloorDiv(y0 * scale, font_->unitsPerEm);
        if (box.empty) {
            box = {left, top, right, bottom, false};
        } else {
            box.left = std::min(box.left, left);
            box.right = std::max(box.right, right);
            box.top = std::min(box.top, top);
            box.bottom = std::max(box.bottom, bottom);
        }
    }
    return box;
}

// Turns the outlines into edges, then counts the samples inside them along each sample line. Cells
// are added to, not set, which lets several lines of text share one Coverage.
void FontFace::Render(std::string_view text, int em, int64_t x, int64_t y, Coverage* coverage) const
{
    const int64_t scale = em * kSubpixel;
    std::vector<Edge> edges;
    for (const Glyph& glyph : Layout(text)) {
        const auto px = [&](int64_t fx) { return x + FloorDiv((glyph.pen + fx) * scale, font_->unitsPerEm); };
        const auto py = [&](int64_t fy) { return y + FloorDiv(-fy * scale, font_->unitsPerEm); };
        stbtt_vertex* vertices = nullptr;
        const int count = stbtt_GetGlyphShape(&font_->info, glyph.index, &vertices);
        int64_t startX = 0, startY = 0, atX = 0, atY = 0;
        const auto lineTo = [&](int64_t toX, int64_t toY) {
            // A level edge crosses no sample line, and its zero height would be the divisor when
            // crossings are worked out.
            if (toY != atY) edges.push_back({atX, atY, toX, toY});
            atX = toX;
            atY = toY;
        };
        for (int i = 0; i < count; ++i) {
            const stbtt_vertex& v = vertices[i];
            const int64_t toX = px(v.x), toY = py(v.y);
            if (v.type == STBTT_vmove) {
                lineTo(startX, startY);  // closes the contour before
                startX = atX = toX;
                startY = atY = toY;
            } else if (v.type == STBTT_vline) {
                lineTo(toX, toY);
            } else {
                const int64_t c0x = px(v.cx), c0y = py(v.cy);
                const int64_t c1x = v.type == STBTT_vcubic ? px(v.cx1) : 0,
                              c1y = v.type == STBTT_vcubic ? py(v.cy1) : 0;
                // lineTo moves atX and atY, so the curve's start is copied first. At k = n the
                // weight u is 0 and the last piece ends exactly on the curve's end.
                const int64_t fromX = atX, fromY = atY, n = kCurveSegments;
                for (int64_t k = 1; k <= n; ++k) {
                    const int64_t u = n - k;
                    if (v.type == STBTT_vcubic) {
                        lineTo(FloorDiv(u * u * u * fromX + 3 * u * u * k * c0x + 3 * u * k * k * c1x + k * k * k * toX,
                                        n * n * n),
                               FloorDiv(u * u * u * fromY + 3 * u * u * k * c0y + 3 * u * k * k * c1y + k * k * k * toY,
                                        n * n * n));
                    } else {
                        lineTo(FloorDiv(u * u * fromX + 2 * u * k * c0x + k * k * toX, n * n),
                               FloorDiv(u * u * fromY + 2 * u * k * c0y + k * k * toY, n * n));
                    }
                }
            }
        }
        // No move follows the last contour, so it is closed here.
        lineTo(startX, startY);
        stbtt_FreeShape(&font_->info, vertices);
    }
    if (edges.empty()) return;

    int64_t minY = edges[0].y0, maxY = edges[0].y0;
    for (const Edge& e : edges) {
        minY = std::min({minY, e.y0, e.y1});
        maxY = std::max({maxY, e.y0, e.y1});
    }
    // Rows are clipped to the picture; text wholly above or below it leaves no row to visit.
    const int64_t firstRow = std::max<int64_t>(0, FloorDiv(minY, kSubpixel));
    const int64_t lastRow = std::min<int64_t>(coverage->height - 1, FloorDiv(maxY, kSubpixel));
    const int64_t sampleCount = static_cast<int64_t>(coverage->width) * kSamples;
    std::vector<std::pair<int64_t, int>> crossings;
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        int* cells = &coverage->cells[static_cast<size_t>(row) * coverage->width];
        for (int sub = 0; sub < kSamples; ++sub) {
            const int64_t sy = row * kSubpixel + sub * kSampleStep + kSampleOffset;
            crossings.clear();
            for (const Edge& e : edges) {
                // The upper end counts and the lower does not, so a corner lying exactly on a
                // sample line is not counted for both edges of a passing contour.
                const bool down = e.y0 <= sy && sy < e.y1, up = e.y1 <= sy && sy < e.y0;
                if (!down && !up) continue;
                crossings.emplace_back(e.x0 + FloorDiv((sy - e.y0) * (e.x1 - e.x0), e.y1 - e.y0), down ? 1 : -1);
            }
            std::sort(crossings.begin(), crossings.end());
            // Non-zero winding: the samples from where the winding leaves 0 to where it returns.
            int winding = 0;
            int64_t start = 0;
            for (const auto& [cx, direction] : crossings) {
                const int before = winding;
                winding += direction;
                if (before == 0 && winding != 0) start = cx;
                if (before == 0 || winding != 0) continue;
                // Sample s lies at 16s + 8 and counts when start <= position < cx. A span from 20
                // to 60 gives from 1 and to 4: the samples at 24, 40 and 56. Spans that meet share
                // no sample.
                const int64_t from = std::max<int64_t>(0, -FloorDiv(-(start - kSampleOffset), kSampleStep));
                const int64_t to = std::min(sampleCount, -FloorDiv(-(cx - kSampleOffset), kSampleStep));
                for (int64_t s = from; s < to; ++s) ++cells[s / kSamples];
            }
        }
    }
}

}  // namespace gaugekit
