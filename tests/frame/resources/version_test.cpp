// version_test.cpp - the version block of each built module, read with the platform's
// version functions and as stored.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "modules_under_test.h"
#include "resource_reading.h"
#include "test_support.h"

namespace {

// Reads each module's version block by two routes. SetUp fetches the block from the file through
// the version functions, and two tests query it by path for the fixed numbers, the strings and the
// translation. The third parses the resource's stored bytes with ParseNode, because a query by
// path cannot show the order of the strings or how many tables there are. Both routes take the
// strings they expect from kVersionStrings through Expected.
class VersionTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        DWORD handle = 0xdeadbeef;
        DWORD size = GetFileVersionInfoSizeA(ModulePath(GetParam()).c_str(), &handle);
        ASSERT_GT(size, 0u) << "error " << GetLastError();
        block_.assign(size, 0xbd);
        ASSERT_TRUE(GetFileVersionInfoA(ModulePath(GetParam()).c_str(), 0, size, block_.data()));
    }
    // VerQueryValueA returns pointers into this buffer, so it must outlive the values a test reads
    // through them.
    std::vector<uint8_t> block_;
};

TEST_P(VersionTest, FixedPart)
{
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block_.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
    // The high word is the major and the low word the minor number: 0x00010000 is 1.0, as in the
    // FileVersion string.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 0x00010004u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

struct VersionString {
    const char* key;
    const char* toggle;  // in TAVR_TOGGLE
    const char* bulb;    // in TAVR_BULB
};

// In this order in the module's one string table.
const VersionString kVersionStrings[] = {
    {"CompanyName", "TAVR Gauges Project", "TAVR Gauges Project"},
    {"FileDescription", "FS98 Gauge", "FS98 Gauge"},
    {"FileVersion", "1.0", "1.0"},
    {"LegalCopyright", "Copyright (C) 2026 TAVR Gauges Project", "Copyright (C) 2026 TAVR Gauges Project"},
    {"ProductName", "TAVR_TOGGLE", "TAVR_BULB"},
    {"ProductVersion", "1.0", "1.0"},
};

// A module carries the strings of the delivered module of its kind, but for its own name.
std::string Expected(const VersionString& s, const std::string& file)
{
    const ModuleUnderTest& module = UnderTest(file);
    // The product name is the module's own, so for that key neither column of the table is used.
    if (std::string(s.key) == "ProductName") return module.gauge;
    return module.kind == ModuleKind::Switch ? s.toggle : s.bulb;
}

TEST_P(VersionTest, SixStringsAndTheTranslation)
{
    for (const VersionString& s : kVersionStrings) {
        char* value = nullptr;
        UINT length = 0;
        // The table's name is the language 0409 followed by the code page 04b0 in hex, the same
        // pair that the translation entry must hold.
        std::string path = std::string("\\StringFileInfo\\040904b0\\") + s.key;
        ASSERT_TRUE(VerQueryValueA(block_.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) << s.key;
        EXPECT_EQ(std::string(value), Expected(s, GetParam())) << s.key;
    }
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04B0);
}

// One node of the block as stored: length, value length, type, key, value, children, 4-byte aligned.
struct VersionNode {
    std::wstring key;
    std::wstring text;  // the value of a text node, without its terminating NUL
    std::vector<uint8_t> bytes;
    std::vector<VersionNode> children;
};

// Rounds the offset from base, not the address, up to a multiple of 4: 38 becomes 40, and 40 stays
// 40.
const uint8_t* Align4(const uint8_t* base, const uint8_t* p) { return base + ((p - base + 3) & ~3); }

// Reads the node at p and, through recursion, its children. base is the start of the whole block
// and must stay the same at each level, since padding is counted from there. For the root, the 6
// bytes of numbers and a key of 16 characters with its NUL end at 38, so its value starts at 40;
// 52 bytes of fixed data put the first child at 92.
VersionNode ParseNode(const uint8_t* base, const uint8_t* p)
{
    uint16_t length, valueLength, type;
    memcpy(&length, p, 2);
    memcpy(&valueLength, p + 2, 2);
    memcpy(&type, p + 4, 2);
    VersionNode node;
    node.key = reinterpret_cast<const wchar_t*>(p + 6);
    const uint8_t* value = Align4(base, p + 6 + 2 * (node.key.size() + 1));
    // A text value's length counts 2-byte characters, a binary value's counts bytes. With its NUL,
    // "1.0" is 4 characters and so 8 bytes.
    size_t valueBytes = type == 1 ? 2u * valueLength : valueLength;
    if (type == 1 && valueLength) node.text = reinterpret_cast<const wchar_t*>(value);
    node.bytes.assign(value, value + valueBytes);
    for (const uint8_t* child = Align4(base, value + valueBytes); child < p + length;) {
        uint16_t childLength;
        memcpy(&childLength, child, 2);
        // A zero length would leave child where it is and loop forever, so it ends the list.
        if (!childLength) break;
        node.children.push_back(ParseNode(base, child));
        child = Align4(base, child + childLength);
    }
    return node;
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_P(VersionTest, StoredBlockHoldsOneTableOfTheSixStringsInOrder)
{
    Resource resource = FindIn(Module(GetParam()), "16", "1");
    ASSERT_NE(resource.data, nullptr);
    VersionNode root = ParseNode(resource.data, resource.data);
    EXPECT_EQ(root.key, L"VS_VERSION_INFO");
    EXPECT_EQ(root.bytes.size(), sizeof(VS_FIXEDFILEINFO));
    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& strings = root.children[0];
    const VersionNode& variables = root.children[1];
    EXPECT_EQ(strings.key, L"StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u) << "one string table";
    EXPECT_EQ(strings.children[0].key, L"040904b0");
    const std::vector<VersionNode>& entries = strings.children[0].children;
    // Has to be fatal: the loop below indexes kVersionStrings by the number of stored entries.
    ASSERT_EQ(entries.size(), std::size(kVersionStrings));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, Wide(kVersionStrings[i].key)) << "string " << i;
        EXPECT_EQ(entries[i].text, Wide(Expected(kVersionStrings[i], GetParam()))) << "string " << i;
    }
    EXPECT_EQ(variables.key, L"VarFileInfo");
    ASSERT_EQ(variables.children.size(), 1u);
    EXPECT_EQ(variables.children[0].key, L"Translation");
    EXPECT_EQ(variables.children[0].bytes, (std::vector<uint8_t>{0x09, 0x04, 0xB0, 0x04}));
}

INSTANTIATE_TEST_SUITE_P(Modules, VersionTest, testing::ValuesIn(ModuleFiles()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
