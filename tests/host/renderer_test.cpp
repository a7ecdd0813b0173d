// renderer_test.cpp - the stand-in host's drawing of the built gauges: which picture a value shows,
// index 0 left undrawn, position, scale and clipping, and a missing bitmap reported.
#include <math.h>

#include "gauge_renderer.h"
#include "pixel_source.h"
#include "test_support.h"

namespace {

struct PictureCase {
    double value;
    unsigned picture;
};

const PictureCase kIconPictures[] = {
    {0.0, 0},  {1.0, 1}, {-0.0, 0}, {0.5, 0}, {0.999999, 0}, {1.5, 0},
    {-1.0, 0}, {2.0, 0}, {7.0, 0},  {NAN, 0}, {INFINITY, 0},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << "value " << c.value; }

class IconPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(IconPictureTest, WholeValuesSelectTheirPictureEveryOtherShowsPictureZero)
{
    EXPECT_EQ(IconPicture(GetParam().value, 2), GetParam().picture) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, IconPictureTest, testing::ValuesIn(kIconPictures));

constexpr Rgba kPanel{1, 2, 3, 4};  // a colour no bitmap has, so an undrawn pixel is plain to see

struct DrawCase {
    const char* gauge;
    double value;
    int column, row;  // a pixel of the gauge
    PixelSource shows;
};

// The switch's background is wholly black, so around the lever the panel shows; the lamp's picture
// 0 is wholly black, so the unlit lens of the background shows, and the lit lens covers it.
void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.gauge << " at " << c.value << ", pixel " << c.column << "," << c.row;
}

const DrawCase kDraws[] = {
    {.gauge = "TAVR_TOGGLE", .value = 0.0, .column = 25, .row = 85, .shows = PixelSource::Picture0},
    {.gauge = "TAVR_TOGGLE", .value = 0.0, .column = 24, .row = 12, .shows = PixelSource::Panel},
    {.gauge = "TAVR_TOGGLE", .value = 1.0, .column = 24, .row = 12, .shows = PixelSource::Picture1},
    {.gauge = "TAVR_TOGGLE", .value = 1.0, .column = 25, .row = 85, .shows = PixelSource::Panel},
    {.gauge = "TAVR_TOGGLE", .value = 7.0, .column = 25, .row = 85, .shows = PixelSource::Picture0},
    {.gauge = "TAVR_BULB", .value = 0.0, .column = 13, .row = 14, .shows = PixelSource::Background},
    {.gauge = "TAVR_BULB", .value = 0.0, .column = 0, .row = 0, .shows = PixelSource::Panel},
    {.gauge = "TAVR_BULB", .value = 1.0, .column = 13, .row = 14, .shows = PixelSource::Picture1},
    {.gauge = "TAVR_BULB", .value = 1.0, .column = 14, .row = 1, .shows = PixelSource::Background},
    {.gauge = "TAVR_BULB", .value = 1.0, .column = 28, .row = 28, .shows = PixelSource::Panel},
    {.gauge = "TAVR_BULB", .value = -1.0, .column = 13, .row = 14, .shows = PixelSource::Background},
};

class RenderTest : public testing::TestWithParam<DrawCase> {
protected:
    LoadedGauge gauge_{GetParam().gauge};
};

TEST_P(RenderTest, EachPixelShowsTheTopmostDrawnBitmapScaledAtItsPlace)
{
    constexpr int kX = 5, kY = 7, kScale = 3;
    Canvas canvas(80 * kScale, 100 * kScale, kPanel);
    std::string error;
    ASSERT_TRUE(RenderGauge(gauge_.host, GetParam().value, canvas, kX, kY, kScale, &error)) << error;
    Rgba expected = SourceColour(gauge_.host.Module(), GetParam().shows, GetParam().column, GetParam().row, kPanel);
    for (int dy = 0; dy < kScale; ++dy) {
        for (int dx = 0; dx < kScale; ++dx) {
            Rgba got = canvas.At(kX + GetParam().column * kScale + dx, kY + GetParam().row * kScale + dy);
            EXPECT_EQ(got, expected) << "sub-pixel " << dx << "," << dy << ": " << int(got.r) << "," << int(got.g)
                                     << "," << int(got.b) << "," << int(got.a);
        }
    }
    // Nothing is drawn outside the gauge's frame.
    ModuleBitmap frame;
    ASSERT_TRUE(frame.Load(gauge_.host.Module(), 255));
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            bool inside = x >= kX && y >= kY && x < kX + frame.Width() * kScale && y < kY + frame.Height() * kScale;
            if (inside) continue;
            ASSERT_EQ(canvas.At(x, y), kPanel) << "drawn outside the frame at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gauges, RenderTest, testing::ValuesIn(kDraws), [](const auto& info) {
    return std::string(info.param.gauge) + "_" + std::to_string(info.index);
});

TEST(RenderClipTest, GaugePartlyOffTheCanvasIsClipped)
{
    LoadedGauge gauge("TAVR_BULB");
    Canvas canvas(4, 4, kPanel);
    std::string error;
    // The lamp's lens centre lands on the canvas' top-left pixel; the rest falls off all sides.
    ASSERT_TRUE(RenderGauge(gauge.host, 1.0, canvas, -13, -14, 1, &error)) << error;
    EXPECT_EQ(canvas.At(0, 0), SourceColour(gauge.host.Module(), PixelSource::Picture1, 13, 14, kPanel));
}

TEST(RenderErrorTest, MissingPictureIsReportedAndNothingOfItDrawn)
{
    LoadedGauge gauge("TAVR_BULB");
    IconElement* icon = gauge.host.Icon();
    ASSERT_NE(icon, nullptr);
    uint32_t original = icon->header.resourceId;
    icon->header.resourceId = 5000;  // as a module naming a bitmap it does not carry
    Canvas canvas(29, 29, kPanel);
    std::string error;
    bool drawn = RenderGauge(gauge.host, 1.0, canvas, 0, 0, 1, &error);
    icon->header.resourceId = original;
    EXPECT_FALSE(drawn);
    EXPECT_NE(error.find("bitmap 5003"), std::string::npos) << error;
}

}  // namespace
