// host_icons_test.cpp - the stand-in host on MULTI, a gauge of three icons and three click areas:
// each icon found in list order and called for its own value, every click area found, a click at a
// point of the gauge reaching the function of the area under it through nested brackets, and the
// drawing of every icon with its own value over the background, the later over the earlier.
#include "bench_test_support.h"
#include "composed_gauge.h"
#include "gauge_renderer.h"
#include "module_bitmap.h"
#include "test_support.h"

namespace {

constexpr unsigned kIcons = 3;

std::string MultiPath() { return FixtureDir() + "/MULTI.gau"; }

// MULTI loaded and installed, so that it has handed over its mouse areas.
class MultiGauge : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host_.Load(MultiPath())) << host_.Error();
        ASSERT_EQ(host_.Install(0).exception, 0u);
        ASSERT_EQ(host_.Initialize().exception, 0u);
    }
    void TearDown() override
    {
        if (host_.Module()) host_.Kill();
        EXPECT_EQ(host_.Recorder().Faults(), std::vector<std::string>());
    }

    std::vector<double> Values()
    {
        std::vector<double> values;
        for (unsigned i = 0; i < host_.Icons().size(); ++i) values.push_back(host_.CallIconValue(i).floating);
        return values;
    }

    GaugeHost host_;
};

TEST_F(MultiGauge, ListsEveryIconOfTheBackgroundsNextListInOrder)
{
    std::vector<IconElement*> icons = host_.Icons();
    ASSERT_EQ(icons.size(), kIcons);
    EXPECT_EQ(icons[0], host_.Icon());
    for (unsigned i = 0; i < kIcons; ++i) {
        EXPECT_EQ(icons[i], reinterpret_cast<IconElement*>(host_.Background()->header.next[i])) << "icon " << i;
        EXPECT_EQ(icons[i]->header.kind, kIconKind) << "icon " << i;
        EXPECT_EQ(icons[i]->header.resourceId, GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * i) << "icon " << i;
    }
    EXPECT_EQ(Values(), (std::vector<double>{1, 0, 0}));
}

TEST(HostIconsTest, AGaugeOfOneIconListsThatOne)
{
    LoadedGauge toggle("TAVR_TOGGLE");
    ASSERT_EQ(toggle.host.Icons().size(), 1u);
    EXPECT_EQ(toggle.host.Icons()[0], toggle.host.Icon());
    EXPECT_EQ(toggle.host.CallIconValue(0).floating, toggle.host.Value());
}

TEST_F(MultiGauge, AnIconPastTheLastIsAFaultOnRecordNotACall)
{
    CheckedResult result = host_.CallIconValue(kIcons);
    EXPECT_EQ(result.floating, 0.0);
    EXPECT_EQ(host_.Recorder().Faults(), std::vector<std::string>{"value callback of icon 4 of a gauge of 3 icon(s)"});
    host_.Recorder().Clear();
}

TEST_F(MultiGauge, ListsEveryClickAreaWithAFunctionInListOrder)
{
    std::vector<MouseArea*> areas = host_.ClickAreas();
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_EQ(areas[0], host_.ClickArea());
    // The list's entries 3, 4, 7 and 9; entry 8, of kind 2 with no function, is no click area.
    const unsigned entries[] = {3, 4, 7, 9};
    for (unsigned i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i] - host_.MouseAreas(), entries[i] - 1) << "area " << i;
        EXPECT_EQ(areas[i]->kind, kMouseArea);
    }
    EXPECT_NE(areas[0]->function, areas[1]->function);
    EXPECT_EQ(areas[1]->function, areas[2]->function);
    EXPECT_NE(areas[1]->function, areas[3]->function);
}

TEST(HostClickAtTest, NoAreaBeforeInstallNothingCalled)
{
    GaugeHost host;
    ASSERT_TRUE(host.Load(MultiPath())) << host.Error();
    int32_t result = 0x5EB7;
    EXPECT_FALSE(host.ClickAt(10, 10, &result));
    EXPECT_EQ(result, 0x5EB7);
    EXPECT_TRUE(host.ClickAreas().empty());
}

struct ClickCase {
    int x, y;         // of the gauge
    int32_t reached;  // the number the function returns (1 up, 2 down, 3 top), or 0 for no click
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.x << "," << c.y; }

// The upper area covers 1,1 to 50,45 of the gauge, the lower 1,46 to 50,90; below them the bracket
// at 0,91 holds a second step down from 0 to 4, an area with no function from 30 to 39 and the top
// area from 35 to 49, rows 91 to 94: where the last two lie, the first with a function is the top.
const ClickCase kClicks[] = {
    {1, 1, 1},   {50, 45, 1}, {25, 20, 1}, {1, 46, 2},  {50, 90, 2}, {25, 70, 2}, {35, 91, 3}, {49, 94, 3},
    {37, 92, 3}, {0, 0, 0},   {0, 45, 0},  {51, 45, 0}, {25, 91, 0}, {31, 93, 0}, {34, 94, 0}, {50, 94, 0},
    {40, 95, 0}, {-1, 5, 0},  {5, -1, 0},  {0, 91, 2},  {4, 94, 2},  {5, 92, 0},
};

class HostClickAtTest : public MultiGauge, public testing::WithParamInterface<ClickCase> {};

TEST_P(HostClickAtTest, ReachesTheFunctionOfTheFirstAreaUnderThePoint)
{
    const ClickCase& c = GetParam();
    int32_t result = 0x5EB7;
    EXPECT_EQ(host_.ClickAt(c.x, c.y, &result), c.reached != 0);
    EXPECT_EQ(result, c.reached ? c.reached : 0x5EB7);
    // From the bottom position a step up shows icon 1, a step down stays, the top area shows icon 2.
    const std::vector<double> after[] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Values(), after[c.reached]);
}

INSTANTIATE_TEST_SUITE_P(Points, HostClickAtTest, testing::ValuesIn(kClicks));

// A run of clicks from the bottom, and the icons' values after each: the position stops at both
// ends, and only the icon of the position shows its second picture.
TEST_F(MultiGauge, EachIconShowsItsOwnValueThroughARunOfClicks)
{
    struct Step {
        int x, y;
        std::vector<double> values;
    };
    const Step steps[] = {
        {25, 70, {1, 0, 0}}, {25, 20, {0, 1, 0}}, {25, 20, {0, 0, 1}}, {25, 20, {0, 0, 1}},
        {25, 70, {0, 1, 0}}, {25, 70, {1, 0, 0}}, {40, 93, {0, 0, 1}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_TRUE(host_.ClickAt(steps[i].x, steps[i].y)) << "step " << i;
        EXPECT_EQ(Values(), steps[i].values) << "step " << i;
    }
}

constexpr Rgba kPanel{1, 2, 3, 4};  // a colour no bitmap has

// What the host must draw for `values`, from the bitmaps alone.
Canvas Composed(HMODULE module, const std::vector<double>& values, int width, int height)
{
    Canvas canvas(width, height, kPanel);
    ComposeGauge(canvas, module, values, 0, 0, 1);
    return canvas;
}

// Values chosen so that every icon shows each of its pictures over every other's: the lamp's bezel
// (icon 2) over the raised lever (icon 1), the lit lens (icon 3) over the bezel, fractions and
// values past the last picture showing picture 0, and icons past the values given too.
const std::vector<double> kValueSets[] = {
    {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}, {0.5, 2, 1}, {1}, {},
};

class HostRenderIconsTest : public MultiGauge, public testing::WithParamInterface<std::vector<double>> {};

TEST_P(HostRenderIconsTest, DrawsTheBackgroundThenEachIconForItsOwnValueInListOrder)
{
    ModuleBitmap frame;
    ASSERT_TRUE(frame.Load(host_.Module(), GAUGE_BACKGROUND_BITMAP));
    Canvas canvas(frame.Width(), frame.Height(), kPanel);
    std::string error;
    ASSERT_TRUE(RenderGauge(static_cast<const GaugeHost&>(host_), GetParam(), canvas, 0, 0, 1, &error)) << error;
    std::vector<double> values = GetParam();
    values.resize(kIcons, 0.0);  // an icon past the values given shows picture 0
    for (double& value : values) value = value == 1.0 ? 1.0 : 0.0;
    EXPECT_EQ(PixelsDiffering(canvas, Composed(host_.Module(), values, frame.Width(), frame.Height()), "render"), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, HostRenderIconsTest, testing::ValuesIn(kValueSets));

TEST_F(MultiGauge, DrawsEachIconForWhatItsOwnCallbackReturns)
{
    ModuleBitmap frame;
    ASSERT_TRUE(frame.Load(host_.Module(), GAUGE_BACKGROUND_BITMAP));
    for (const std::vector<double>& expected : {std::vector<double>{0, 1, 0}, std::vector<double>{0, 0, 1}}) {
        ASSERT_TRUE(host_.ClickAt(25, 20));
        Canvas canvas(frame.Width(), frame.Height(), kPanel);
        std::string error;
        ASSERT_TRUE(RenderGauge(host_, canvas, 0, 0, 1, &error)) << error;
        EXPECT_EQ(
            PixelsDiffering(canvas, Composed(host_.Module(), expected, frame.Width(), frame.Height()), "callbacks"), 0);
    }
}

TEST_F(MultiGauge, AnEntryOfTheNextListThatIsNoIconIsRefusedByTheRenderer)
{
    IconElement* icon = host_.Icons()[1];
    uint32_t kind = icon->header.kind;
    icon->header.kind = kStaticImageKind;
    Canvas canvas(53, 95, kPanel);
    std::string error;
    bool drawn = RenderGauge(static_cast<const GaugeHost&>(host_), {1, 1, 1}, canvas, 0, 0, 1, &error);
    icon->header.kind = kind;
    EXPECT_FALSE(drawn);
    EXPECT_EQ(error, "element 2 of the background's next-element list is of kind 0, not an icon");
}

}  // namespace
