// kind_records_test.cpp - the records of each of the kit's kinds as the platform loads
// them, before any host has written into them: the background's next-element list of two-picture
// icons, each with its own pictures, flags, variable and value callback, and the mouse-area list of
// the switch's structure whose click areas each have a function of their own.
#include "kind_shapes.h"
#include "test_support.h"

namespace {

struct KindCase {
    const char* gauge;  // beside this program
    ModuleKind kind;
    int positions = 0;  // a selector's
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.gauge; }

const KindCase kKinds[] = {
    {"KIND_SWITCH_UP", ModuleKind::SwitchStart},
    {"KIND_SWITCH3", ModuleKind::Switch3},
    {"KIND_SELECTOR2", ModuleKind::Selector, 2},
    {"KIND_SELECTOR4", ModuleKind::Selector, 4},
    {"KIND_SELECTOR8", ModuleKind::Selector, 8},
    {"KIND_BUTTON", ModuleKind::Button},
    {"KIND_ANY", ModuleKind::LampWhen},
    {"KIND_ALL", ModuleKind::Annunciator},
};

class KindRecordsTest : public testing::TestWithParam<KindCase> {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(BesideThisProgram(std::string(GetParam().gauge) + ".gau").c_str());
        ASSERT_NE(module_, nullptr);
        header_ = FirstGaugeOf(module_);
        ASSERT_NE(header_, nullptr);
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    GaugeHeader* header_ = nullptr;
};

TEST_P(KindRecordsTest, TheBackgroundListsEveryIconEachWithItsOwnPicturesAndValue)
{
    ExpectIcons(module_, header_, RecordShapeOf(GetParam().kind, GetParam().positions));
}

TEST_P(KindRecordsTest, TheMouseAreasHaveTheSwitchsStructureAndAFunctionEach)
{
    // The list as install hands it to the host.
    GaugeHost host;
    ASSERT_TRUE(host.Load(BesideThisProgram(std::string(GetParam().gauge) + ".gau"))) << host.Error();
    host.Install(0);
    ExpectMouseAreas(host, RecordShapeOf(GetParam().kind, GetParam().positions).areas);
    host.Kill();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindRecordsTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.gauge); });

}  // namespace
