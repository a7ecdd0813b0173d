// record_values_test.cpp - every word of every record the host reads, in every module under test,
// as loaded.
#include <string.h>

#include <set>
#include <vector>

#include "modules_under_test.h"
#include "pe_image.h"
#include "test_support.h"

namespace {

// An expected word: a value, or a pointer that must lead to a given place in the module.
struct Expected {
    // Selects how ExpectWords judges a word: kValue compares it, kCode wants an address in an
    // executable section and ignores `value`, kData wants an address inside the image.
    enum Kind { kValue, kCode, kData } kind;
    uint32_t value;  // the value, or for kData the address the pointer must hold (0: anywhere)
};
// Signed fields convert to their 32-bit pattern, so a cursor of -1 is expected as 0xFFFFFFFF.
Expected V(uint32_t value) { return {Expected::kValue, value}; }
Expected Code() { return {Expected::kCode, 0}; }
// Without an argument any address inside the module will do. A null `at` has the same effect, so
// it loosens the check and does not demand a null pointer; V(0) does that.
Expected Data(const void* at = nullptr) { return {Expected::kData, Word(at)}; }
std::vector<Expected> Zeros(unsigned count) { return std::vector<Expected>(count, V(0)); }
// Position in the joined list is the word's place in the record, so a part that is one word too
// long or short shifts all that follow.
std::vector<Expected> Join(std::initializer_list<std::vector<Expected>> parts)
{
    std::vector<Expected> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Compares a record word by word, as many as `expected` holds. The whole extent is checked first,
// so that no word outside the image is read; that assertion leaves this function only, and the
// calling test goes on.
void ExpectWords(HMODULE module, const void* record, const std::vector<Expected>& expected, const char* what)
{
    ASSERT_TRUE(InsideImage(module, record, expected.size() * 4)) << what << " lies outside the module";
    auto* words = static_cast<const uint32_t*>(record);
    for (size_t i = 0; i < expected.size(); ++i) {
        const uint32_t actual = words[i];
        const Expected& e = expected[i];
        const void* target = reinterpret_cast<const void*>(static_cast<uintptr_t>(actual));
        switch (e.kind) {
        case Expected::kValue:
            EXPECT_EQ(actual, e.value) << what << " word " << i << " (offset " << i * 4 << ")";
            break;
        case Expected::kCode: {
            // The section is looked up just for an address inside the image, so a stray pointer
            // ends as a failed expectation.
            const IMAGE_SECTION_HEADER* section = InsideImage(module, target) ? SectionOf(module, target) : nullptr;
            EXPECT_TRUE(section && (section->Characteristics & IMAGE_SCN_MEM_EXECUTE))
                << what << " word " << i << " = " << Hex(actual) << " is not code of the module";
            break;
        }
        case Expected::kData:
            // A given address must match exactly, and in either case the pointer must also lie
            // inside the image.
            if (e.value) {
                EXPECT_EQ(actual, e.value) << what << " word " << i << " points elsewhere";
            }
            EXPECT_TRUE(InsideImage(module, target)) << what << " word " << i << " points outside the module";
            break;
        }
    }
}

// One entry of a mouse-area list; what a row leaves out is what every bracket entry holds.
struct MouseRow {
    uint32_t kind;
    int32_t x = 0, y = 0, width = 0, height = 0, cursor = -1;
    uint32_t helpId = 0, eventFlags = 0, eventId = 0;
    // Stands for a function pointer whose address is not known beforehand: true expects code of
    // the module, false expects a null word.
    bool hasFunction = false;
    uint32_t data = 0;
};

// Holds what differs between gauges; the words they share are written out in the tests.
struct GaugeCase {
    const char* gauge;  // the module's file (modules_under_test.h)
    uint32_t backgroundFlags;
    uint32_t iconFlags;
    uint32_t variableId;
    std::vector<MouseRow> mouseAreas;
};

// Fields left out of a row keep MouseRow's defaults, so the first open entry, for instance, is
// expected with cursor -1 and zeros elsewhere.
const GaugeCase kGauges[] = {
    {.gauge = "TAVR_TOGGLE",
     .backgroundFlags = 0x40000000,
     .iconFlags = 3,
     .variableId = 14,
     .mouseAreas =
         {
             {.kind = kMouseOpen},
             {.kind = kMouseOpen, .x = 1, .y = 1, .width = 50, .height = 90, .helpId = 0xA13A},
             {.kind = kMouseArea,
              .width = 50,
              .height = 90,
              .cursor = 5,
              .eventFlags = 0x20000000,
              .hasFunction = true},
             {.kind = kMouseClose},
             {.kind = kMouseClose},
             {.kind = kMouseListEnd},
         }},
    {.gauge = "TAVR_BULB",
     .backgroundFlags = 1,
     .iconFlags = 7,
     .variableId = 0,
     .mouseAreas =
         {
             {.kind = kMouseOpen},
             {.kind = kMouseClose},
             {.kind = kMouseListEnd},
         }},
};

// Loads the module bare, as the platform leaves it, before any host has written into it.
class RecordsTest : public testing::TestWithParam<GaugeCase> {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(ModulePath(GetParam().gauge).c_str());
        name_ = UnderTest(GetParam().gauge).gauge;
        ASSERT_NE(module_, nullptr);
        linkage_ = reinterpret_cast<ModuleLinkage*>(GetProcAddress(module_, "Linkage"));
        imports_ = reinterpret_cast<uint32_t*>(GetProcAddress(module_, "ImportTable"));
        ASSERT_NE(linkage_, nullptr);
        ASSERT_NE(imports_, nullptr);
        // The tests below reach the elements, failure list and icon from this first header. It is
        // read only after linkage_ is known not to be null.
        header_ = linkage_->gauges[0];
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    ModuleLinkage* linkage_ = nullptr;
    uint32_t* imports_ = nullptr;
    GaugeHeader* header_ = nullptr;
    const char* name_ = nullptr;  // the gauge's name
};

// The zeros hold for a bare load only, since a host writes into ImportTable; hence the fixture
// does not use GaugeHost.
TEST_P(RecordsTest, LinkageAndImportTable)
{
    ExpectWords(module_, linkage_, {V(0x13), Code(), Code(), V(0), V(0), V(0), Data(), V(0)}, "Linkage");
    ExpectWords(module_, imports_, {V(0x0F), V(0), V(0), V(0)}, "ImportTable");
}

TEST_P(RecordsTest, GaugeHeaderNamesTheGaugeAndItsSevenRoutines)
{
    // 3 + 7 + 2 + 10 words make 22, so 88 bytes are checked.
    ExpectWords(module_, header_,
                Join({{V(610), Data(), Data()}, std::vector<Expected>(7, Code()), {V(0), V(100)}, Zeros(10)}),
                "GaugeHeader");
    // Covers the terminating zero too, so the string comparison below stays inside the image.
    ASSERT_TRUE(InsideImage(module_, header_->name, strlen(name_) + 1));
    EXPECT_STREQ(header_->name, name_);
    // Seven different routines.
    const GaugeRoutine routines[] = {header_->query, header_->initialize, header_->update, header_->draw,
                                     header_->kill};
    // ExpectWords accepts any code address, so one routine used twice would pass there. The set
    // drops duplicates, and seven different addresses must remain.
    std::set<uintptr_t> distinct;
    for (GaugeRoutine r : routines) distinct.insert(reinterpret_cast<uintptr_t>(r));
    distinct.insert(reinterpret_cast<uintptr_t>(header_->install));
    distinct.insert(reinterpret_cast<uintptr_t>(header_->generate));
    EXPECT_EQ(distinct.size(), 7u);
}

// Walks from the header's list to the background, on to its next list and then to the icon. Each
// record is checked to lie in the image before a pointer is taken out of it.
TEST_P(RecordsTest, ElementTreeIsBackgroundThenIcon)
{
    const GaugeCase& c = GetParam();
    ElementHeader** list = header_->elements;
    // Eight bytes are two 32-bit pointers: the single element and the null that ends the list.
    ASSERT_TRUE(InsideImage(module_, list, 8));
    auto* background = reinterpret_cast<StaticImageElement*>(list[0]);
    ExpectWords(module_, list, {Data(background), V(0)}, "element list");
    ASSERT_TRUE(InsideImage(module_, background, sizeof(StaticImageElement)));

    ElementHeader** next = background->header.next;
    ASSERT_TRUE(InsideImage(module_, next, 8));
    auto* icon = reinterpret_cast<IconElement*>(next[0]);
    ExpectWords(module_, next, {Data(icon), V(0)}, "background's next elements");
    ASSERT_TRUE(InsideImage(module_, icon, sizeof(IconElement)));

    FailurePair* failures = background->header.failures;
    ExpectWords(module_, failures, {V(1), V(2), V(0), V(0)}, "failure list");

    // Pointers back to the header and on to the next list and failure list must hold those exact
    // addresses. The parts add up to 2 + 6 + 7 + 5 = 20 words.
    ExpectWords(module_, background,
                Join({{V(0), V(255)},
                      Zeros(6),
                      {Data(header_), V(0), Data(next), Data(failures), V(c.backgroundFlags), V(0), V(0)},
                      Zeros(5)}),
                "background");
    // 1.0 as a double is the words 0x00000000, 0x3FF00000.
    ExpectWords(module_, icon,
                Join({{V(4), V(4096)},
                      Zeros(6),
                      {Data(header_), V(0), V(0), Data(failures), V(c.iconFlags), V(0), V(0)},
                      {V(c.variableId), V(0), V(0), V(0), V(0), V(0), V(0)},
                      {Code(), V(0), V(0), V(0), V(0x3FF00000), V(0), V(2)},
                      Zeros(5)}),
                "icon");
}

TEST_P(RecordsTest, MouseAreasAsHandedToTheHost)
{
    // The host learns the list only at install, from the services it is handed to.
    GaugeHost host;
    ASSERT_TRUE(host.Load(ModulePath(GetParam().gauge))) << host.Error();
    host.Install(0);
    // This address belongs to the host's own load of the module, so the comparison at the end uses
    // host.Module() and not the fixture's handle.
    MouseArea* areas = host.MouseAreas();
    ASSERT_NE(areas, nullptr);
    const std::vector<MouseRow>& rows = GetParam().mouseAreas;
    std::vector<Expected> expected;
    for (const MouseRow& r : rows) {
        // One row is 11 words, or 44 bytes, in the order the record stores them. The closing
        // kMouseListEnd row is compared in full as well: TAVR_TOGGLE has 6 rows, which makes 66
        // words.
        std::vector<Expected> row = {
            V(r.kind),   V(r.x),      V(r.y),          V(r.width),   V(r.height),
            V(r.cursor), V(r.helpId), V(r.eventFlags), V(r.eventId), r.hasFunction ? Code() : V(0),
            V(r.data)};
        expected.insert(expected.end(), row.begin(), row.end());
    }
    ExpectWords(host.Module(), areas, expected, "mouse areas");
}

// Reads the same records through their typed fields, which also ties the struct layout to the word
// lists above.
TEST_P(RecordsTest, HostWordsAndValuesAreZeroAtLoad)
{
    auto* background = reinterpret_cast<StaticImageElement*>(header_->elements[0]);
    auto* icon = reinterpret_cast<IconElement*>(background->header.next[0]);
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(background->hostWords[i], 0u) << i;
        EXPECT_EQ(icon->hostWords[i], 0u) << i;
    }
    EXPECT_EQ(icon->source.value, 0.0);
    // Offset 100 is word 25 of the icon, so this double is words 25 and 26, listed above as 0 and
    // 0x3FF00000.
    EXPECT_EQ(icon->unknownAt100, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Gauges, RecordsTest, testing::ValuesIn(ForEveryModule(kGauges)),
                         [](const auto& info) { return TestName(info.param.gauge); });

}  // namespace
