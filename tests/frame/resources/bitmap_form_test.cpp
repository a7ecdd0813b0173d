// bitmap_form_test.cpp - each bitmap of the built modules as the host reads it: the header, black
// at index 0 only, and the colour table its kind shares.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "modules_under_test.h"
#include "resource_reading.h"
#include "test_support.h"

namespace {

// Checks each bitmap against the row of kBitmaps that names its gauge and id. The fixture loads
// the bitmap for each test, and SetUp stops a test whose module or resource is absent, so the
// three tests can use its bytes directly. HeaderFields pins the byte layout that the colour table
// comparison at offset 40 relies on. The table kind in a row decides both which bitmap it is
// compared with and which colour rules apply.
enum class Table { Switch, LampIcon };

// Each lamp colour's lens ramp in its icon table: its dark rim at 12, its bright body at 21.
struct LensRamp {
    const char* colour;
    std::vector<int> dark, bright;
};

const LensRamp kLensRamps[] = {
    {"red", {128, 0, 0}, {255, 0, 0}},           {"green", {0, 104, 28}, {24, 236, 80}},
    {"amber", {140, 78, 0}, {255, 170, 0}},      {"blue", {0, 40, 140}, {40, 120, 255}},
    {"white", {170, 160, 126}, {255, 246, 214}},
};

const LensRamp& LensRampOf(const std::string& colour)
{
    for (const LensRamp& ramp : kLensRamps)
        if (colour == ramp.colour) return ramp;
    // ADD_FAILURE records a failure without leaving the function, so the return below still gives
    // the caller a valid reference.
    ADD_FAILURE() << "no lens ramp for the colour \"" << colour << "\"";
    return kLensRamps[0];
}

struct BitmapCase {
    const char* gauge;
    uint32_t id;
    int width;
    int height;
    uint32_t imageSize;
    Table table;
};

// imageSize is the row stride times the height, each row padded to 4 bytes: 53 pixels take 56
// bytes, and 56 * 95 = 5320; 29 take 32, and 32 * 29 = 928.
const BitmapCase kBitmaps[] = {
    {.gauge = "TAVR_TOGGLE", .id = 255, .width = 53, .height = 95, .imageSize = 5320, .table = Table::Switch},
    {.gauge = "TAVR_TOGGLE", .id = 4096, .width = 53, .height = 95, .imageSize = 5320, .table = Table::Switch},
    {.gauge = "TAVR_TOGGLE", .id = 4099, .width = 53, .height = 95, .imageSize = 5320, .table = Table::Switch},
    {.gauge = "TAVR_BULB", .id = 255, .width = 29, .height = 29, .imageSize = 928, .table = Table::Switch},
    {.gauge = "TAVR_BULB", .id = 4096, .width = 29, .height = 29, .imageSize = 928, .table = Table::LampIcon},
    {.gauge = "TAVR_BULB", .id = 4099, .width = 29, .height = 29, .imageSize = 928, .table = Table::LampIcon},
};

void PrintTo(const BitmapCase& c, std::ostream* out) { *out << c.gauge << " bitmap " << c.id; }

std::string BitmapName(const testing::TestParamInfo<BitmapCase>& info)
{
    return TestName(info.param.gauge) + "_" + std::to_string(info.param.id);
}

class BitmapFormTest : public testing::TestWithParam<BitmapCase> {
protected:
    void SetUp() override
    {
        ASSERT_NE(Module(GetParam().gauge), nullptr);
        ASSERT_NE(bitmap_.resource.data, nullptr);
    }
    // Loaded as the fixture is constructed, before SetUp runs, so SetUp can check the result.
    Bitmap bitmap_ = LoadBitmap(GetParam().gauge, GetParam().id);
};

TEST_P(BitmapFormTest, HeaderFields)
{
    const BITMAPINFOHEADER& h = bitmap_.Header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, GetParam().width);
    EXPECT_EQ(h.biHeight, GetParam().height) << "positive: bottom row first";
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(h.biSizeImage, GetParam().imageSize);
    EXPECT_EQ(h.biXPelsPerMeter, 2204);
    EXPECT_EQ(h.biYPelsPerMeter, 2204);
    // Zero means the full table for the bit depth: 2^8 = 256 entries of 4 bytes, the 1024 bytes
    // counted in the resource size below.
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
    // A bitmap resource has no 14-byte file header, so the size is header, table and pixels: 40 +
    // 1024 + 5320 = 6384 for the switch.
    EXPECT_EQ(bitmap_.resource.size, 40u + 256 * 4 + GetParam().imageSize);
}

TEST_P(BitmapFormTest, BlackIsIndexZeroOnly)
{
    EXPECT_TRUE(bitmap_.Black(0));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bitmap_.Colour(i).rgbReserved, 0) << "entry " << i;
    // Only indices that pixels use are held to this: the switch table is black from entry 160 on,
    // which is allowed as long as no pixel refers to it.
    for (auto [index, count] : bitmap_.IndexCounts()) {
        if (index == 0) continue;
        EXPECT_FALSE(bitmap_.Black(index)) << count << " pixels use black at index " << index;
    }
}

TEST_P(BitmapFormTest, ColourTableIsItsKindsSharedTable)
{
    // The switch's bitmaps and the lamp's background share one table, each lamp's icons another.
    Bitmap reference =
        GetParam().table == Table::Switch ? LoadBitmap("TAVR_TOGGLE", 255) : LoadBitmap(GetParam().gauge, 4096);
    ASSERT_NE(reference.resource.data, nullptr);
    EXPECT_EQ(memcmp(bitmap_.resource.data + 40, reference.resource.data + 40, 1024), 0);

    auto rgb = [&](int i) {
        RGBQUAD c = bitmap_.Colour(i);
        return std::vector<int>{c.rgbRed, c.rgbGreen, c.rgbBlue};
    };
    if (GetParam().table == Table::Switch) {
        EXPECT_EQ(rgb(1), (std::vector<int>{8, 8, 8}));
        EXPECT_EQ(rgb(31), (std::vector<int>{255, 255, 255}));
        for (int i = 2; i <= 31; ++i) {
            EXPECT_EQ(rgb(i)[0], rgb(i)[1]) << "grey " << i;
            EXPECT_EQ(rgb(i)[1], rgb(i)[2]) << "grey " << i;
            // Thirty steps lead from 8 to 255, 247 in all or about 8.2 each, so whole-number steps
            // of 7 to 9 allow for rounding and keep the ramp rising.
            EXPECT_GE(rgb(i)[0] - rgb(i - 1)[0], 7) << "grey " << i;
            EXPECT_LE(rgb(i)[0] - rgb(i - 1)[0], 9) << "grey " << i;
        }
        for (int i = 32; i < 160; ++i) EXPECT_FALSE(bitmap_.Black(i)) << "entry " << i;
        for (int i = 160; i < 256; ++i) EXPECT_TRUE(bitmap_.Black(i)) << "entry " << i;
        for (auto [index, count] : bitmap_.IndexCounts()) EXPECT_LT(index, 160) << count << " pixels";
    } else {
        const LensRamp& ramp = LensRampOf(UnderTest(GetParam().gauge).colour);
        EXPECT_EQ(rgb(12), ramp.dark) << ramp.colour;
        EXPECT_EQ(rgb(21), ramp.bright) << ramp.colour;
        for (int i = 1; i <= 28; ++i) EXPECT_FALSE(bitmap_.Black(i)) << "entry " << i;
        for (int i = 29; i < 256; ++i) EXPECT_EQ(rgb(i), (std::vector<int>{19, 19, 19})) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapFormTest, testing::ValuesIn(ForEveryModule(kBitmaps)), BitmapName);

}  // namespace
