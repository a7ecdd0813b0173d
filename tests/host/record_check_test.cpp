// record_check_test.cpp - the check of a module's records before the host follows any of them: the
// delivered modules pass it, and each pointer of the lamp's records, aimed outside the module, into
// the wrong section or past a section's end, is caught and named.
#include "bench_test_support.h"
#include "gauge_host.h"
#include "import_patch.h"
#include "pe_image.h"
#include "record_check.h"
#include "test_support.h"

namespace {

TEST(RecordCheckTest, TheDeliveredModulesAndTheFixturePass)
{
    for (const std::string& path : {ModulePath("TAVR_TOGGLE"), ModulePath("TAVR_BULB"), FixtureDir() + "/FAULTY.gau",
                                    FixtureDir() + "/MULTI.gau"}) {
        GaugeHost host;
        ASSERT_TRUE(host.Load(path)) << host.Error();
        std::string error = "untouched";
        EXPECT_TRUE(CheckModuleRecords(host.Module(), host.Linkage(), host.Imports(), error)) << error;
        EXPECT_EQ(error, "untouched");
    }
}

// The last bytes of the section an address lies in.
const uint8_t* SectionEnd(const GaugeHost& host, const void* address)
{
    const IMAGE_SECTION_HEADER* section = SectionOf(host.Module(), address);
    return reinterpret_cast<const uint8_t*>(host.Module()) + section->VirtualAddress + section->Misc.VirtualSize;
}

// One word of the loaded lamp's records, what goes there, and the message that must follow.
struct Aim {
    const void** word;
    const void* value;
    std::string message;  // "" when the records must pass
};

const void* const kOutside = reinterpret_cast<const void*>(0xDEAD0000u);

template <typename T>
const void** WordOf(T& field)
{
    return reinterpret_cast<const void**>(reinterpret_cast<uintptr_t>(&field));  // a pointer-sized word
}

struct WildCase {
    const char* name;
    Aim (*aim)(const GaugeHost& host);
};

const WildCase kWildCases[] = {
    {"GaugeOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Linkage()->gauges[0]), kOutside,
                    "Linkage's gauge 1's header at 0xDEAD0000 lies outside the module"};
     }},
    {"GaugeInTheImageHeaders",  // inside the image, but in no section: the headers
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Linkage()->gauges[0]), h.Module(),
                    "Linkage's gauge 1's header at +0x0 lies in no section of the module"};
     }},
    {"NameOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Header()->name), kOutside,
                    "Linkage's gauge 1's name at 0xDEAD0000 lies outside the module"};
     }},
    {"InstallOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Header()->install), kOutside,
                    "gauge TAVR_BULB's install routine at 0xDEAD0000 lies outside the module"};
     }},
    {"KillIntoData",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Header()->kill), h.Header(),
                    "gauge TAVR_BULB's kill routine at " + Offset(h, h.Header()) + " is not in the module's code"};
     }},
    {"QueryNull",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Header()->query), nullptr, "gauge TAVR_BULB's query routine is null"};
     }},
    {"ElementListOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Header()->elements), kOutside,
                    "gauge TAVR_BULB's element list at 0xDEAD0000 lies outside the module"};
     }},
    {"BackgroundOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Header()->elements[0]), kOutside,
                    "gauge TAVR_BULB's element 1 at 0xDEAD0000 lies outside the module"};
     }},
    {"BackgroundPastItsSection",  // its header would fit, the rest of it would not
     [](const GaugeHost& h) {
         const void* late = SectionEnd(h, h.Background()) - 20;
         return Aim{WordOf(h.Header()->elements[0]), late,
                    "gauge TAVR_BULB's element 1 at " + Offset(h, late) + " runs past the end of its section"};
     }},
    {"NextListOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Background()->header.next), kOutside,
                    "element " + Offset(h, h.Background()) +
                        "'s next element list at 0xDEAD0000 lies outside the module"};
     }},
    {"IconOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Background()->header.next[0]), kOutside,
                    "element " + Offset(h, h.Background()) + "'s next element 1 at 0xDEAD0000 lies outside the module"};
     }},
    {"ValueCallbackOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Icon()->valueCallback), kOutside,
                    "element " + Offset(h, h.Icon()) + "'s value callback at 0xDEAD0000 lies outside the module"};
     }},
    {"FailureListOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Icon()->header.failures), kOutside,
                    "element " + Offset(h, h.Icon()) + "'s failure list at 0xDEAD0000 lies outside the module"};
     }},
    {"GaugeHeaderOfAnElementOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Icon()->header.gauge), kOutside,
                    "element " + Offset(h, h.Icon()) + "'s gauge header at 0xDEAD0000 lies outside the module"};
     }},
    {"ModuleOpenIntoData",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Linkage()->open), h.Linkage(),
                    "Linkage's ModuleOpen at " + Offset(h, h.Linkage()) + " is not in the module's code"};
     }},
    // A tree that loops (the background its own next element) points nowhere wrong: it is checked
    // once and passes; what the bench then makes of such a gauge is the bench's.
    {"TreeLoops",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Background()->header.next[0]), h.Background(), ""};
     }},
    // A null ModuleOpen is no pointer to follow.
    {"ModuleOpenNull",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Linkage()->open), nullptr, ""};
     }},
};

void PrintTo(const WildCase& c, std::ostream* out) { *out << c.name; }

class WildRecordTest : public testing::TestWithParam<WildCase> {};

TEST_P(WildRecordTest, IsNamedWithItsAddressAndWhatIsWrong)
{
    GaugeHost host;
    ASSERT_TRUE(host.Load(ModulePath("TAVR_BULB"))) << host.Error();
    Aim aim = GetParam().aim(host);
    const void* original = *aim.word;
    WriteProtectedWord(aim.word, aim.value);
    std::string error = "untouched";
    bool passed = CheckModuleRecords(host.Module(), host.Linkage(), host.Imports(), error);
    WriteProtectedWord(aim.word, original);  // before anything else reads the records
    EXPECT_EQ(passed, aim.message.empty()) << error;
    EXPECT_EQ(error, aim.message.empty() ? "untouched" : aim.message);
}

INSTANTIATE_TEST_SUITE_P(LampRecords, WildRecordTest, testing::ValuesIn(kWildCases),
                         [](const auto& info) { return std::string(info.param.name); });

// MULTI's background lists three icons: every one of them is checked, the last as the first.
const WildCase kMultiIconCases[] = {
    {"ThirdIconOutside",
     [](const GaugeHost& h) {
         return Aim{WordOf(h.Background()->header.next[2]), kOutside,
                    "element " + Offset(h, h.Background()) + "'s next element 3 at 0xDEAD0000 lies outside the module"};
     }},
    {"SecondIconsValueCallbackIntoData",
     [](const GaugeHost& h) {
         IconElement* icon = h.Icons()[1];
         return Aim{WordOf(icon->valueCallback), h.Header(),
                    "element " + Offset(h, icon) + "'s value callback at " + Offset(h, h.Header()) +
                        " is not in the module's code"};
     }},
    {"ThirdIconsValueCallbackOutside",
     [](const GaugeHost& h) {
         IconElement* icon = h.Icons()[2];
         return Aim{WordOf(icon->valueCallback), kOutside,
                    "element " + Offset(h, icon) + "'s value callback at 0xDEAD0000 lies outside the module"};
     }},
    {"ThirdIconsFailureListOutside",
     [](const GaugeHost& h) {
         IconElement* icon = h.Icons()[2];
         return Aim{WordOf(icon->header.failures), kOutside,
                    "element " + Offset(h, icon) + "'s failure list at 0xDEAD0000 lies outside the module"};
     }},
};

class MultiIconRecordTest : public testing::TestWithParam<WildCase> {};

TEST_P(MultiIconRecordTest, IsNamedWithItsAddressAndWhatIsWrong)
{
    GaugeHost host;
    ASSERT_TRUE(host.Load(FixtureDir() + "/MULTI.gau")) << host.Error();
    Aim aim = GetParam().aim(host);
    const void* original = *aim.word;
    WriteProtectedWord(aim.word, aim.value);
    std::string error = "untouched";
    bool passed = CheckModuleRecords(host.Module(), host.Linkage(), host.Imports(), error);
    WriteProtectedWord(aim.word, original);
    EXPECT_FALSE(passed);
    EXPECT_EQ(error, aim.message);
}

INSTANTIATE_TEST_SUITE_P(MultiRecords, MultiIconRecordTest, testing::ValuesIn(kMultiIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
