// version_strings.cpp - walking a version block's entries with every length checked.
#include "version_strings.h"

#include <stdint.h>

#include <string_view>
#include <vector>

#include "wide_text.h"

namespace {

// Parses a version resource into a tree of entries, then looks up one string by descending from
// the root through StringFileInfo and its first table to the key. ReadEntry builds the whole tree
// before the search starts, so one malformed entry below the root makes the result empty. Entry
// values are views into the resource's bytes, so the tree is used only while the resource list is
// alive.
constexpr uint16_t kVersionType = 16;  // RT_VERSION

// One entry of the block: a length, a value's length and kind, a key, a value and entries below, each
// part on a four-byte boundary of the block.
struct Entry {
    std::u16string key;
    std::string_view value;  // its bytes
    std::vector<Entry> children;
};

uint16_t Word(std::string_view block, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(block[at]) | static_cast<uint8_t>(block[at + 1]) << 8);
}

// Rounds an offset up to a multiple of four: 5 becomes 8, and 8 stays 8.
size_t Aligned(size_t at) { return (at + 3) & ~size_t{3}; }

bool ReadEntry(std::string_view block, size_t at, size_t end, int depth, Entry* entry)
{
    if (depth > 4 || at + 6 > end) return false;
    const size_t length = Word(block, at), valueLength = Word(block, at + 2), type = Word(block, at + 4);
    if (length < 6 || at + length > end) return false;
    // From here the entry's own length is the limit, so its key, value and children cannot run
    // into a sibling.
    end = at + length;
    size_t key = at + 6;
    for (;; key += 2) {
        if (key + 2 > end) return false;
        const uint16_t c = Word(block, key);
        if (c == 0) break;
        entry->key += static_cast<char16_t>(c);
    }
    size_t value = Aligned(key + 2);
    // Type 1 is text, whose length counts 16-bit units: 5 units take 10 bytes.
    const size_t valueBytes = type == 1 ? 2 * valueLength : valueLength;
    // Testing the start first keeps the unsigned subtraction from wrapping.
    if (value > end || valueBytes > end - value) return false;
    entry->value = block.substr(value, valueBytes);
    // A zero length word ends the children, so zero padding is not read as a broken entry.
    for (size_t child = Aligned(value + valueBytes); child + 2 <= end && Word(block, child) != 0;) {
        Entry below;
        if (!ReadEntry(block, child, end, depth + 1, &below)) return false;
        child = Aligned(child + Word(block, child));
        entry->children.push_back(std::move(below));
    }
    return true;
}

const Entry* Child(const Entry& entry, std::u16string_view key)
{
    for (const Entry& child : entry.children) {
        if (child.key == key) return &child;
    }
    return nullptr;
}

}  // namespace

std::string VersionString(const pe::File& image, const std::string& key)
{
    std::vector<pe::Resource> resources;
    std::string error;
    if (!image.Resources(&resources, &error)) return "";
    for (const pe::Resource& resource : resources) {
        if (!(resource.type == pe::ResourceId::Number(kVersionType))) continue;
        Entry root;
        if (!ReadEntry(resource.data, 0, resource.data.size(), 0, &root) || root.key != u"VS_VERSION_INFO") return "";
        const Entry* strings = Child(root, u"StringFileInfo");
        if (!strings || strings->children.empty()) return "";
        const std::wstring wide = Wide(key);
        const Entry* found = Child(strings->children[0], std::u16string(wide.begin(), wide.end()));
        if (!found) return "";
        std::wstring text;
        // Stops at the first null; an odd last byte is ignored.
        for (size_t i = 0; i + 1 < found->value.size(); i += 2) {
            const wchar_t c = Word(found->value, i);
            if (c == 0) break;
            text += c;
        }
        return Utf8(text);
    }
    return "";
}
