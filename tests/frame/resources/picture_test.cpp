// picture_test.cpp - what each picture of the built modules shows: where it is drawn, the
// colours of its parts, and the lamp's bezel and lens.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lamp_looks.h"
#include "modules_under_test.h"
#include "resource_reading.h"
#include "test_support.h"

namespace {

// Checks pictures pixel by pixel, with column 0 and row 0 at the top left. PictureTest first
// compares the box around the drawn pixels with the expected one, then asks Shows whether chosen
// pixels look like the part expected there. Colours are judged by loose ranges, or by the lamp's
// colour, so the same rows can serve lamps of different colours. LampPictureTest adds checks on
// the lamp's shape: where black may lie, and the extent and main colours of the lit lens.
struct Bounds {
    int left, top, right, bottom;
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b)
{
    return out << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
}

Bounds DrawnBounds(const Bitmap& bitmap)  // of the pixels that are not index 0; {-1...} when none
{
    // Starts inside out, so the first drawn pixel sets all four sides; both ends are inclusive. A
    // right side still at -1 means that no pixel was drawn.
    Bounds b{bitmap.Width(), bitmap.Height(), -1, -1};
    for (int row = 0; row < bitmap.Height(); ++row) {
        for (int column = 0; column < bitmap.Width(); ++column) {
            if (!bitmap.At(column, row)) continue;
            b = {std::min(b.left, column), std::min(b.top, row), std::max(b.right, column), std::max(b.bottom, row)};
        }
    }
    return b.right < 0 ? Bounds{-1, -1, -1, -1} : b;
}

// UnlitLens and LitLens: the lens of the lamp's colour, dark glass or glowing (lamp_looks.h).
enum class Look { None, LightGrey, UnlitLens, LitLens, Grey };

bool Shows(const Bitmap& bitmap, int column, int row, Look look, const std::string& colour)
{
    RGBQUAD c = bitmap.Colour(bitmap.At(column, row));
    int r = c.rgbRed, g = c.rgbGreen, b = c.rgbBlue;
    // Red and blue are each compared with green only, so they may be up to 46 apart. (100, 110,
    // 120) passes, and its green of 110 makes it Grey but not LightGrey.
    bool greyish = abs(r - g) < 24 && abs(g - b) < 24;
    switch (look) {
    case Look::None:
        return bitmap.At(column, row) == 0;
    case Look::LightGrey:
        return greyish && g >= 150;
    case Look::Grey:
        return greyish && g >= 64;
    case Look::UnlitLens:
        return LooksUnlit(colour, r, g, b);
    case Look::LitLens:
        return LooksLit(colour, r, g, b);
    }
    // Reached only by a value outside the enumeration.
    return false;
}

struct Sample {
    int column, row;
    Look look;
};

struct PictureCase {
    const char* gauge;
    uint32_t id;
    Bounds drawn;  // {-1, -1, -1, -1}: wholly black
    std::vector<Sample> samples;
};

const Bounds kWhollyBlack{-1, -1, -1, -1};

// The bounds hold the whole drawing, while each sample is a single pixel. The black samples of the
// two levers lie outside their bounds, at rows 20 and 80, on the side that the paddle has left.
const PictureCase kPictures[] = {
    {"TAVR_TOGGLE", 255, kWhollyBlack, {}},
    // Lever down: the paddle in the lower part, the bushing above it.
    {"TAVR_TOGGLE",
     4096,
     {.left = 1, .top = 37, .right = 50, .bottom = 93},
     {{25, 85, Look::LightGrey}, {25, 20, Look::None}, {14, 48, Look::Grey}}},
    // Lever up: the paddle in the upper part, the bushing below it.
    {"TAVR_TOGGLE",
     4099,
     {.left = 0, .top = 2, .right = 47, .bottom = 58},
     {{24, 12, Look::LightGrey}, {24, 80, Look::None}, {14, 48, Look::Grey}}},
    // The unlit lamp: a grey bezel that fills the frame, black only in the corners, a dark red lens.
    {"TAVR_BULB",
     255,
     {.left = 0, .top = 0, .right = 28, .bottom = 28},
     {{0, 0, Look::None},
      {28, 0, Look::None},
      {0, 28, Look::None},
      {28, 28, Look::None},
      {14, 1, Look::Grey},
      {1, 14, Look::Grey},
      {27, 14, Look::Grey},
      {14, 27, Look::Grey},
      {13, 14, Look::UnlitLens}}},
    {"TAVR_BULB", 4096, kWhollyBlack, {}},
    // The lit lens: a disc, so the corners of its square stay black.
    {"TAVR_BULB",
     4099,
     {.left = 4, .top = 5, .right = 23, .bottom = 24},
     {{13, 14, Look::LitLens}, {4, 5, Look::None}, {23, 5, Look::None}, {4, 24, Look::None}, {23, 24, Look::None}}},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.gauge << " bitmap " << c.id; }

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, DrawsWithinItsBoundsAndShowsItsParts)
{
    const PictureCase& c = GetParam();
    ASSERT_NE(Module(c.gauge), nullptr);
    Bitmap bitmap = LoadBitmap(c.gauge, c.id);
    ASSERT_NE(bitmap.resource.data, nullptr);
    EXPECT_EQ(DrawnBounds(bitmap), c.drawn);
    for (const Sample& s : c.samples) {
        RGBQUAD colour = bitmap.Colour(bitmap.At(s.column, s.row));
        // Shows uses the colour only for the two lens looks, so a switch's rows do not depend on
        // it.
        EXPECT_TRUE(Shows(bitmap, s.column, s.row, s.look, UnderTest(c.gauge).colour))
            << "pixel " << s.column << "," << s.row << " is index " << int(bitmap.At(s.column, s.row)) << " ("
            << int(colour.rgbRed) << ", " << int(colour.rgbGreen) << ", " << int(colour.rgbBlue) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, testing::ValuesIn(ForEveryModule(kPictures)), [](const auto& info) {
    return TestName(info.param.gauge) + "_" + std::to_string(info.param.id);
});

class LampPictureTest : public testing::TestWithParam<const char*> {};

TEST_P(LampPictureTest, LampBlackOnlyInTheCornersAroundTheBezel)
{
    ASSERT_NE(Module(GetParam()), nullptr);
    Bitmap background = LoadBitmap(GetParam(), 255);
    ASSERT_NE(background.resource.data, nullptr);
    for (int row = 0; row < 29; ++row) {
        for (int column = 0; column < 29; ++column) {
            if (background.At(column, row)) continue;
            // Steps along the row plus steps along the column to the nearest corner. Pixel 25,4
            // gives 3 + 4 = 7 and may be black; 14,1 gives 14 + 1 = 15 and may not.
            int fromCorner = std::min(column, 28 - column) + std::min(row, 28 - row);
            EXPECT_LE(fromCorner, 10) << "black pixel " << column << "," << row << " is not in a corner";
        }
    }
}

TEST_P(LampPictureTest, LitLensIsTwentyAcrossInItsDarkAndBrightColour)
{
    ASSERT_NE(Module(GetParam()), nullptr);
    Bitmap lit = LoadBitmap(GetParam(), 4099);
    ASSERT_NE(lit.resource.data, nullptr);
    // Columns 4 to 23 and rows 5 to 24 are the lit lens's bounds in kPictures, so the two middle
    // lines must run unbroken from edge to edge.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(lit.At(4 + i, 14), 0) << "middle row, column " << 4 + i;
        EXPECT_NE(lit.At(13, 5 + i), 0) << "middle column, row " << 5 + i;
    }
    std::map<int, int> counts = lit.IndexCounts();
    // Index 0 is the undrawn surround and would otherwise count among the most used.
    counts.erase(0);
    std::vector<std::pair<int, int>> byCount;
    for (auto [index, count] : counts) byCount.push_back({count, index});
    // Reverse iterators sort the largest count first. The comparison below uses a set, so which of
    // the two leads does not matter.
    std::sort(byCount.rbegin(), byCount.rend());
    ASSERT_GE(byCount.size(), 2u);
    EXPECT_EQ((std::set<int>{byCount[0].second, byCount[1].second}), (std::set<int>{12, 21}))
        << "the most used are " << byCount[0].second << " and " << byCount[1].second;
}

INSTANTIATE_TEST_SUITE_P(Lamps, LampPictureTest, testing::ValuesIn(ModuleFiles(ModuleKind::Lamp)),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
