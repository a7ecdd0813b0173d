// inventory_test.cpp - every resource of each built module, and nothing more, in US English and
// at its size. The cases are the delivered pair's; every module under test runs those of its kind.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <set>
#include <string>

#include "modules_under_test.h"
#include "resource_reading.h"
#include "test_support.h"

namespace {

// Compares what a module really holds with kInventory in two ways. InventoryTest enumerates types,
// then names, then languages through three nested callbacks that share one set, passed along as a
// LONG_PTR, and compares that set with the expected one, so a missing and a surplus resource both
// fail. ResourceSizeTest looks up each row by type and name and checks its size, taking the
// version block's from the block itself.
struct InventoryCase {
    const char* gauge;
    const char* type;  // numbered types as their number: 2 bitmap, 16 version
    const char* name;
    uint32_t size;  // 0: the version block, whose size follows from its strings
};

const InventoryCase kInventory[] = {
    {"TAVR_TOGGLE", "2", "255", 6384},     {"TAVR_TOGGLE", "2", "4096", 6384}, {"TAVR_TOGGLE", "2", "4099", 6384},
    {"TAVR_TOGGLE", "WAV", "KLICK", 1590}, {"TAVR_TOGGLE", "16", "1", 0},      {"TAVR_BULB", "2", "255", 1992},
    {"TAVR_BULB", "2", "4096", 1992},      {"TAVR_BULB", "2", "4099", 1992},   {"TAVR_BULB", "16", "1", 0},
};

void PrintTo(const InventoryCase& c, std::ostream* out) { *out << c.gauge << " " << c.type << "/" << c.name; }

// Adds one entry of the form type/name/language, such as "2/255/1033", the same form the test
// builds for its expected set. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR type, LPCSTR name, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::set<std::string>*>(found)->insert(ResourceId(type) + "/" + ResourceId(name) + "/" +
                                                            std::to_string(language));
    return TRUE;
}

BOOL CALLBACK CollectName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR found)
{
    // The result of the inner enumeration is this callback's own: FALSE stops the outer one too,
    // so a failure at any depth reaches the EXPECT_TRUE in the test.
    return EnumResourceLanguagesA(module, type, name, CollectLanguage, found);
}

BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR found)
{
    return EnumResourceNamesA(module, type, CollectName, found);
}

class InventoryTest : public testing::TestWithParam<const char*> {};

TEST_P(InventoryTest, ModuleCarriesExactlyItsResourcesInEnglishUs)
{
    HMODULE module = Module(GetParam());
    ASSERT_NE(module, nullptr);
    std::set<std::string> found;
    EXPECT_TRUE(EnumResourceTypesA(module, CollectType, reinterpret_cast<LONG_PTR>(&found)));
    std::set<std::string> expected;
    for (const InventoryCase& c : ForEveryModule(kInventory)) {
        // ForEveryModule yields rows for more than one module, so those of the others are left out
        // here.
        if (std::string(c.gauge) == GetParam()) expected.insert(std::string(c.type) + "/" + c.name + "/1033");
    }
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Modules, InventoryTest, testing::ValuesIn(ModuleFiles()),
                         [](const auto& info) { return TestName(info.param); });

class ResourceSizeTest : public testing::TestWithParam<InventoryCase> {};

TEST_P(ResourceSizeTest, FoundWithAndWithoutLanguageAtItsSize)
{
    const InventoryCase& c = GetParam();
    HMODULE module = Module(c.gauge);
    ASSERT_NE(module, nullptr);
    Resource resource = FindIn(module, c.type, c.name);
    ASSERT_NE(resource.data, nullptr) << "not found in language 1033";
    // Found also without naming a language, as the switch finds its click.
    EXPECT_NE(FindResourceA(module, AsResourceId(c.name), AsResourceId(c.type)), nullptr);
    if (c.size) {
        EXPECT_EQ(resource.size, c.size);
    } else {
        // A version block opens with its own length as a 16-bit number.
        uint16_t declared = 0;
        memcpy(&declared, resource.data, sizeof declared);
        EXPECT_EQ(resource.size, declared) << "the version block ends where its own length says";
    }
}

INSTANTIATE_TEST_SUITE_P(Inventory, ResourceSizeTest, testing::ValuesIn(ForEveryModule(kInventory)),
                         [](const auto& info) {
                             // The type and name are appended as they stand, which works because
                             // they are purely alphanumeric, as test names require, underscores
                             // aside.
                             return TestName(info.param.gauge) + "_" + info.param.type + "_" + info.param.name;
                         });

}  // namespace
