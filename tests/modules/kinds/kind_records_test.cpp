// kind_records_test.cpp - the records of each of the kit's further kinds as the platform loads
// them, before any host has written into them: the background's next-element list of two-picture
// icons, each with its own pictures, flags, variable and value callback, and the mouse-area list of
// the switch's structure whose click areas each have a function of their own.
#include <set>
#include <vector>

#include "pe_image.h"
#include "test_support.h"

namespace {

// Loads each built gauge module and compares the records inside it with a row of kKinds. The
// fixture resolves the exported Linkage record and keeps its first gauge header, from which the
// first test walks to the background element and on to its icons. The second test has a GaugeHost
// load and install the same file, then walks the mouse-area list the host hands back. Small
// constexpr helpers build the expected rows, so a table entry states little beyond what sets its
// kind apart.
struct IconRow {
    uint32_t firstBitmap;
    uint32_t flags;
    uint32_t variableId;
};
// A control's icon is expected with flags 3 and variable 14, a light's with flags 7 and variable
// 0, so a row says which of the two an icon is by the helper it calls.
constexpr IconRow Control(uint32_t firstBitmap) { return {firstBitmap, 3, 14}; }
constexpr IconRow Light(uint32_t firstBitmap) { return {firstBitmap, 7, 0}; }

// One entry of a mouse-area list; what a row leaves out is what every bracket entry holds.
struct MouseRow {
    uint32_t kind;
    // Cursor is the one default that isn't zero: an entry without a cursor is expected to hold -1.
    int32_t x = 0, y = 0, width = 0, height = 0, cursor = -1;
    uint32_t helpId = 0, eventFlags = 0;
    bool hasFunction = false;
};
constexpr MouseRow kOpen{.kind = kMouseOpen}, kClose{.kind = kMouseClose}, kEnd{.kind = kMouseListEnd};
// Still an opening bracket, so each use needs a kClose of its own besides the one for kOpen. It
// carries the help id, while cursor and function keep the bracket defaults.
constexpr MouseRow Enclosing(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {.kind = kMouseOpen, .x = x, .y = y, .width = width, .height = height, .helpId = 0xA13A};
}
// The only rows that expect a function. The help id stays 0 here, as it belongs to the enclosing
// entry.
constexpr MouseRow ClickArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {.kind = kMouseArea,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .cursor = 5,
            .eventFlags = 0x20000000,
            .hasFunction = true};
}

struct KindCase {
    const char* gauge;  // beside this program
    uint32_t backgroundFlags;
    std::vector<IconRow> icons;
    std::vector<MouseRow> areas;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.gauge; }

// Picture numbers go up by 16 per icon: Positions(3) gives 4096, 4112 and 4128.
std::vector<IconRow> Positions(unsigned count)
{
    std::vector<IconRow> icons;
    for (unsigned k = 0; k < count; ++k) icons.push_back(Control(4096 + 16 * k));
    return icons;
}

// Brackets with nothing between them: the lamp kinds expect no click area, so the second test's
// function set stays empty for them.
const std::vector<MouseRow> kLampAreas = {kOpen, kClose, kEnd};

// Must stay below kLampAreas, which the last two rows copy: both are initialised at start-up in
// order of definition. Two click areas halve the face, 45 + 45 of 90 in height for the switch and
// 47 + 47 of 94 in width for the selectors, however many positions a selector has. The button
// mixes the helpers, a control icon followed by a light.
const KindCase kKinds[] = {
    {"KIND_SWITCH_UP",
     0x40000000,
     {Control(4096)},
     {kOpen, Enclosing(1, 1, 50, 90), ClickArea(0, 0, 50, 90), kClose, kClose, kEnd}},
    {"KIND_SWITCH3",
     0x40000000,
     Positions(3),
     {kOpen, Enclosing(1, 1, 50, 90), ClickArea(0, 0, 50, 45), ClickArea(0, 45, 50, 45), kClose, kClose, kEnd}},
    {"KIND_SELECTOR2",
     0x40000000,
     Positions(2),
     {kOpen, Enclosing(1, 1, 94, 94), ClickArea(0, 0, 47, 94), ClickArea(47, 0, 47, 94), kClose, kClose, kEnd}},
    {"KIND_SELECTOR4",
     0x40000000,
     Positions(4),
     {kOpen, Enclosing(1, 1, 94, 94), ClickArea(0, 0, 47, 94), ClickArea(47, 0, 47, 94), kClose, kClose, kEnd}},
    {"KIND_SELECTOR8",
     0x40000000,
     Positions(8),
     {kOpen, Enclosing(1, 1, 94, 94), ClickArea(0, 0, 47, 94), ClickArea(47, 0, 47, 94), kClose, kClose, kEnd}},
    {"KIND_BUTTON",
     0x40000000,
     {Control(4096), Light(4112)},
     {kOpen, Enclosing(1, 1, 46, 46), ClickArea(0, 0, 46, 46), kClose, kClose, kEnd}},
    {"KIND_ANY", 1, {Light(4096)}, kLampAreas},
    {"KIND_ALL", 1, {Light(4096)}, kLampAreas},
};

// InsideImage is asked first, so SectionOf only sees addresses within the module. An address that
// fails there leaves the section null and the answer false.
bool IsCode(HMODULE module, const void* address)
{
    const IMAGE_SECTION_HEADER* section = InsideImage(module, address) ? SectionOf(module, address) : nullptr;
    return section && (section->Characteristics & IMAGE_SCN_MEM_EXECUTE);
}
// Turns function pointers of differing types into one comparable pointer type, so that callbacks
// can go into a set and through IsCode. The step through uintptr_t is there because a static_cast
// can't take a function pointer to a data pointer.
template <typename Fn>
const void* Address(Fn* function)
{
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(function));
}

class KindRecordsTest : public testing::TestWithParam<KindCase> {
protected:
    // Each step needs the one before it, hence ASSERT throughout: a fatal failure here keeps the
    // test body from running with a null or stray header_.
    void SetUp() override
    {
        module_ = LoadLibraryA(BesideThisProgram(std::string(GetParam().gauge) + ".gau").c_str());
        ASSERT_NE(module_, nullptr);
        auto* linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(module_, "Linkage"));
        ASSERT_NE(linkage, nullptr);
        header_ = linkage->gauges[0];
        // The whole header must lie in the image before a test reads any field of it.
        ASSERT_TRUE(InsideImage(module_, header_, sizeof(GaugeHeader)));
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, and module_ is then null if the load was what
        // failed.
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    GaugeHeader* header_ = nullptr;
};

TEST_P(KindRecordsTest, TheBackgroundListsEveryIconEachWithItsOwnPicturesAndValue)
{
    const KindCase& c = GetParam();
    // Eight bytes are two 32-bit pointers: the background and the null that ends the list.
    ASSERT_TRUE(InsideImage(module_, header_->elements, 8));
    EXPECT_EQ(header_->elements[1], nullptr);
    auto* background = reinterpret_cast<StaticImageElement*>(header_->elements[0]);
    ASSERT_TRUE(InsideImage(module_, background, sizeof(StaticImageElement)));
    EXPECT_EQ(background->header.kind, kStaticImageKind);
    EXPECT_EQ(background->header.resourceId, 255u);
    EXPECT_EQ(background->header.flags, c.backgroundFlags);
    EXPECT_EQ(background->header.gauge, header_);
    // Sixteen bytes are two pairs of 32-bit numbers, {1, 2} and the closing {0, 0}.
    ASSERT_TRUE(InsideImage(module_, background->header.failures, 16));
    EXPECT_EQ(background->header.failures[0].first, 1u);
    EXPECT_EQ(background->header.failures[0].second, 2u);
    EXPECT_EQ(background->header.failures[1].first, 0u);
    EXPECT_EQ(background->header.failures[1].second, 0u);

    ElementHeader** next = background->header.next;
    // One pointer more than there are icons, for the closing null: eight icons need 4 * 9 = 36
    // bytes.
    ASSERT_TRUE(InsideImage(module_, next, 4 * (c.icons.size() + 1)));
    EXPECT_EQ(next[c.icons.size()], nullptr) << "the list ends after the icons";
    std::set<const void*> callbacks;
    for (size_t k = 0; k < c.icons.size(); ++k) {
        SCOPED_TRACE("icon " + std::to_string(k));
        auto* icon = reinterpret_cast<IconElement*>(next[k]);
        ASSERT_TRUE(InsideImage(module_, icon, sizeof(IconElement)));
        EXPECT_EQ(icon->header.kind, kIconKind);
        EXPECT_EQ(icon->header.resourceId, c.icons[k].firstBitmap);
        EXPECT_EQ(icon->header.flags, c.icons[k].flags);
        EXPECT_EQ(icon->header.gauge, header_);
        EXPECT_EQ(icon->header.previous, nullptr);
        EXPECT_EQ(icon->header.next, nullptr);
        // Compares the pointers, not the contents: an equal copy of the list would fail.
        EXPECT_EQ(icon->header.failures, background->header.failures) << "one failure list for the gauge";
        EXPECT_EQ(icon->header.unknownAt52, 0u);
        EXPECT_EQ(icon->header.unknownAt56, 0u);
        EXPECT_EQ(icon->source.id, c.icons[k].variableId);
        EXPECT_EQ(icon->source.pointer, 0u);
        EXPECT_EQ(icon->source.kind, 0u);
        EXPECT_EQ(icon->unknownAt100, 1.0);
        EXPECT_EQ(icon->pictureCount, 2u);
        for (uint32_t word : icon->hostWords) EXPECT_EQ(word, 0u);
        EXPECT_TRUE(IsCode(module_, Address(icon->valueCallback)));
        callbacks.insert(Address(icon->valueCallback));
    }
    // The set drops duplicates, so two icons sharing a callback would leave, say, 7 entries for 8
    // icons.
    EXPECT_EQ(callbacks.size(), c.icons.size()) << "each icon has a value callback of its own";
}

TEST_P(KindRecordsTest, TheMouseAreasHaveTheSwitchsStructureAndAFunctionEach)
{
    const KindCase& c = GetParam();
    // The list as install hands it to the host.
    GaugeHost host;
    ASSERT_TRUE(host.Load(BesideThisProgram(std::string(c.gauge) + ".gau"))) << host.Error();
    host.Install(0);
    const MouseArea* areas = host.MouseAreas();
    ASSERT_NE(areas, nullptr);
    std::set<const void*> functions;
    // The last expected row is kEnd, so a list that goes on longer than the table says fails at
    // that row.
    for (size_t i = 0; i < c.areas.size(); ++i) {
        SCOPED_TRACE("area " + std::to_string(i));
        const MouseArea& a = areas[i];
        const MouseRow& e = c.areas[i];
        EXPECT_EQ(a.kind, e.kind);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
        EXPECT_EQ(a.width, e.width);
        EXPECT_EQ(a.height, e.height);
        EXPECT_EQ(a.cursor, e.cursor);
        EXPECT_EQ(a.helpId, e.helpId);
        EXPECT_EQ(a.eventFlags, e.eventFlags);
        EXPECT_EQ(a.eventId, 0u);
        EXPECT_EQ(a.data, 0u);
        if (e.hasFunction) {
            EXPECT_TRUE(IsCode(host.Module(), Address(a.function)));
            functions.insert(Address(a.function));
        } else {
            EXPECT_EQ(a.function, nullptr);
        }
    }
    // Counted by the host rather than from the table, so a shared function and a disagreement
    // about the number of click areas both show up here.
    const size_t clickAreas = host.ClickAreas().size();
    EXPECT_EQ(functions.size(), clickAreas) << "each click area has a mouse function of its own";
    host.Kill();
}

// The gauge name becomes the test's suffix, so it must be unique in kKinds and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, KindRecordsTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.gauge); });

}  // namespace
