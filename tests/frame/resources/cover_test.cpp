// cover_test.cpp - each icon picture of the built modules lies exactly over its background,
// the lamp's lit lens over the whole of the unlit one.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "lamp_looks.h"
#include "modules_under_test.h"
#include "resource_reading.h"
#include "test_support.h"

namespace {

struct CoverCase {
    const char* gauge;
    bool litLensCoversUnlit;
};

const CoverCase kCovers[] = {{"TAVR_TOGGLE", false}, {"TAVR_BULB", true}};

void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.gauge; }

class CoverTest : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, IconPicturesCoverTheBackgroundsFrame)
{
    ASSERT_NE(Module(GetParam().gauge), nullptr);
    Bitmap background = LoadBitmap(GetParam().gauge, 255);
    ASSERT_NE(background.resource.data, nullptr);
    for (uint32_t id : {4096u, 4099u}) {
        Bitmap picture = LoadBitmap(GetParam().gauge, id);
        ASSERT_NE(picture.resource.data, nullptr) << id;
        EXPECT_EQ(picture.Width(), background.Width()) << id;
        EXPECT_EQ(picture.Height(), background.Height()) << id;
    }
    if (!GetParam().litLensCoversUnlit) return;
    Bitmap lit = LoadBitmap(GetParam().gauge, 4099);
    const std::string colour = UnderTest(GetParam().gauge).colour;
    int lensPixels = 0;
    for (int row = 0; row < background.Height(); ++row) {
        for (int column = 0; column < background.Width(); ++column) {
            RGBQUAD c = background.Colour(background.At(column, row));
            if (!LooksUnlit(colour, c.rgbRed, c.rgbGreen, c.rgbBlue)) continue;  // not the lens
            ++lensPixels;
            EXPECT_NE(lit.At(column, row), 0) << "unlit lens shows through at " << column << "," << row;
        }
    }
    // Most of the lens, 20 pixels across: the shadowed and the glinting glass may look otherwise.
    EXPECT_GT(lensPixels, 150) << "the background's lens";
}

INSTANTIATE_TEST_SUITE_P(Gauges, CoverTest, testing::ValuesIn(ForEveryModule(kCovers)),
                         [](const auto& info) { return TestName(info.param.gauge); });

}  // namespace
