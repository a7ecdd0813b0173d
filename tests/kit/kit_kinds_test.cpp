// kit_kinds_test.cpp - the pictures of the modules gaugekit makes of a kit of every kind
// (kits/cockpit.kit): each icon's second picture, what it shows for its position or light, is its
// own, unlike every other icon's of the gauge, so that no two positions look alike. (The records,
// imports, resources and the pictures' form of every kit module are tests/kit/kit_kind_modules_test.)
#include <set>
#include <string>
#include <vector>

#include "resource_reading.h"
#include "test_support.h"

namespace {

struct KitModule {
    const char* gauge;
    const char* file;  // below the distribution folder
};
#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art) {gauge, "kits/" kit "/" gauge},
const KitModule kModules[] = {
#include "kit_cockpit/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE
void PrintTo(const KitModule& m, std::ostream* os) { *os << m.gauge; }

class KitKindsTest : public testing::TestWithParam<KitModule> {};

TEST_P(KitKindsTest, EachIconsSecondPictureIsItsOwn)
{
    HMODULE module = Module(GetParam().file);
    ASSERT_NE(module, nullptr) << ModulePath(GetParam().file);
    GaugeHost host;
    ASSERT_TRUE(host.Load(ModulePath(GetParam().file))) << host.Error();
    ASSERT_FALSE(host.Icons().empty());
    std::set<std::vector<uint8_t>> seconds;
    for (IconElement* icon : host.Icons()) {
        const uint32_t id = icon->header.resourceId + 3;
        SCOPED_TRACE("bitmap " + std::to_string(id));
        Bitmap picture(FindIn(module, "2", std::to_string(id)));
        ASSERT_NE(picture.resource.data, nullptr);
        std::vector<uint8_t> pixels;
        for (int row = 0; row < picture.Height(); ++row)
            for (int column = 0; column < picture.Width(); ++column) pixels.push_back(picture.At(column, row));
        EXPECT_GT(picture.IndexCounts().size(), 1u) << "it shows something";
        EXPECT_TRUE(seconds.insert(pixels).second) << "the same picture as another icon's";
    }
}

INSTANTIATE_TEST_SUITE_P(Cockpit, KitKindsTest, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<KitModule>& info) { return std::string(info.param.gauge); });

}  // namespace
