// message_text.cpp - escaping what is not text, one UTF-8 sequence at a time.
#include "message_text.h"

#include <stdint.h>
#include <stdio.h>

namespace {

void AppendEscape(std::string& out, uint8_t byte)
{
    char escape[8];
    snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
}

// The length of the valid UTF-8 sequence at `at` and its code point, or 0 for a byte that starts
// none: overlong forms, surrogates and code points past U+10FFFF are no text.
size_t SequenceAt(std::string_view bytes, size_t at, uint32_t& code)
{
    const uint8_t first = static_cast<uint8_t>(bytes[at]);
    size_t length = first < 0x80             ? 1
                    : (first & 0xE0) == 0xC0 ? 2
                    : (first & 0xF0) == 0xE0 ? 3
                    : (first & 0xF8) == 0xF0 ? 4
                                             : 0;
    if (length == 0 || bytes.size() - at < length) return 0;
    code = length == 1 ? first : first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string TextOnly(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        uint32_t code = 0;
        size_t length = SequenceAt(bytes, at, code);
        if (length == 0) {
            AppendEscape(out, static_cast<uint8_t>(bytes[at++]));
            continue;
        }
        if (code == '\t') {
            out += "\\t";
        } else if (code == '\n') {
            out += "\\n";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code < 0x20 || code == 0x7F) {
            AppendEscape(out, static_cast<uint8_t>(code));
        } else if (code >= 0x80 && code < 0xA0) {
            for (size_t i = 0; i < length; ++i) AppendEscape(out, static_cast<uint8_t>(bytes[at + i]));
        } else {
            out.append(bytes.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::string QuotedText(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "\"" + TextOnly(escaped) + "\"";
}
