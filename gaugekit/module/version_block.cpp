// version_block.cpp - gaugekit: reading and writing version blocks as the resource compiler lays
// them out: each entry a length, a value length (in characters for text, in bytes otherwise), a
// type (1 text, 0 bytes), its key in UTF-16 with a NUL, its value and its entries, each of these
// starting on a 4-byte boundary; an entry's length leaves out the padding after its end.
#include "module/version_block.h"

#include "byte_order.h"

namespace gaugekit {

namespace {

using pe::Get16;

void Append16(std::string* out, uint16_t value)
{
    out->push_back(static_cast<char>(value & 0xFF));
    out->push_back(static_cast<char>(value >> 8));
}

void Pad4(std::string* out)
{
    while (out->size() % 4) out->push_back('\0');
}

size_t Align4(size_t at) { return (at + 3) & ~size_t{3}; }

bool Fail(std::string* error, std::string message)
{
    *error = "version block: " + std::move(message);
    return false;
}

bool ReadEntry(std::string_view bytes, size_t at, VersionEntry* entry, size_t* end, std::string* error)
{
    if (bytes.size() - at < 6) return Fail(error, "an entry cut short");
    size_t length = Get16(bytes, at), valueLength = Get16(bytes, at + 2), type = Get16(bytes, at + 4);
    if (length < 6 || length > bytes.size() - at || type > 1) return Fail(error, "an entry of a bad length or type");
    std::string_view own = bytes.substr(0, at + length);
    size_t cursor = at + 6;
    entry->key.clear();
    for (;; cursor += 2) {
        if (own.size() - cursor < 2) return Fail(error, "a key without its end");
        uint16_t c = Get16(own, cursor);
        if (c == 0) break;
        if (c > 0x7F) return Fail(error, "a key outside ASCII");
        entry->key.push_back(static_cast<char>(c));
    }
    cursor = Align4(cursor + 2);
    entry->text = type == 1;
    size_t valueBytes = entry->text ? 2 * valueLength : valueLength;
    if (valueBytes > own.size() - std::min(cursor, own.size()))
        return Fail(error, entry->key + "'s value runs past it");
    entry->value = std::string(own.substr(cursor, valueBytes));
    cursor = Align4(cursor + valueBytes);
    entry->children.clear();
    while (cursor < own.size()) {
        VersionEntry child;
        size_t childEnd = 0;
        if (!ReadEntry(own, cursor, &child, &childEnd, error)) return false;
        entry->children.push_back(std::move(child));
        cursor = Align4(childEnd);
    }
    *end = at + length;
    return true;
}

void WriteEntry(const VersionEntry& entry, std::string* out)
{
    size_t start = out->size();
    Append16(out, 0);  // the length, once known
    Append16(out, static_cast<uint16_t>(entry.text ? entry.value.size() / 2 : entry.value.size()));
    Append16(out, entry.text ? 1 : 0);
    for (char c : entry.key) Append16(out, static_cast<uint8_t>(c));
    Append16(out, 0);
    Pad4(out);
    *out += entry.value;
    for (const VersionEntry& child : entry.children) {
        Pad4(out);
        WriteEntry(child, out);
    }
    uint16_t length = static_cast<uint16_t>(out->size() - start);
    (*out)[start] = static_cast<char>(length & 0xFF);
    (*out)[start + 1] = static_cast<char>(length >> 8);
}

bool SetIn(VersionEntry* entry, std::string_view key, const std::string& value, int depth)
{
    bool found = false;
    // The strings stand three levels down: VS_VERSION_INFO, StringFileInfo, a table, its strings.
    if (depth == 3 && entry->key == key && entry->text) {
        entry->value = value;
        return true;
    }
    for (VersionEntry& child : entry->children) found |= SetIn(&child, key, value, depth + 1);
    return found;
}

}  // namespace

bool ReadVersionBlock(std::string_view bytes, VersionEntry* root, std::string* error)
{
    size_t end = 0;
    if (!ReadEntry(bytes, 0, root, &end, error)) return false;
    if (Align4(end) < bytes.size()) return Fail(error, "bytes after its end");
    return true;
}

std::string WriteVersionBlock(const VersionEntry& root)
{
    std::string out;
    WriteEntry(root, &out);
    return out;
}

bool SetVersionString(VersionEntry* root, std::string_view key, std::string_view value)
{
    std::string text;
    for (char c : value) {
        text.push_back(c);
        text.push_back('\0');
    }
    text.append(2, '\0');
    return SetIn(root, key, text, 0);
}

}  // namespace gaugekit
