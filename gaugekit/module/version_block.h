// version_block.h - gaugekit: a module's version block (VS_VERSIONINFO) read into a tree of its
// entries and written back, so that a module's block is the template's with another ProductName.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

// One entry of the block: a key, a value (text as UTF-16LE with its NUL, or bytes) and entries below.
struct VersionEntry {
    std::string key;  // ASCII: "VS_VERSION_INFO", "StringFileInfo", "040904b0", "ProductName", ...
    bool text = false;
    std::string value;  // the value's bytes as stored
    std::vector<VersionEntry> children;
};

bool ReadVersionBlock(std::string_view bytes, VersionEntry* root, std::string* error);
std::string WriteVersionBlock(const VersionEntry& root);

// Sets the value of every string of that key in the block's string tables; false when there is none.
bool SetVersionString(VersionEntry* root, std::string_view key, std::string_view value);

}  // namespace gaugekit
