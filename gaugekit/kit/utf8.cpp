// utf8.cpp - UTF-8 checked, read and written.
#include "kit/utf8.h"

namespace gaugekit {
namespace {

// The code point of the well-formed sequence at `at` and its length, or length 0.
size_t Sequence(std::string_view text, size_t at, uint32_t* code)
{
    // The caller must pass an at below text.size(), as this byte is read unchecked.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // The mask drops the length bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
    uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next >> 6) != 2) return 0;
        value = value << 6 | (next & 0x3F);
    }
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses longer spellings than needed (E0 80 80 gives 0, below 0x800), codes past the last
    // one, and surrogates. *code is written only after this, so a failure leaves it alone.
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code = value;
    return length;
}

}  // namespace

size_t Utf8Prefix(std::string_view text)
{
    size_t at = 0;
    uint32_t code = 0;
    while (at < text.size()) {
        const size_t length = Sequence(text, at, &code);
        if (length == 0) break;
        at += length;
    }
    return at;
}

bool IsUtf8(std::string_view text) { return Utf8Prefix(text) == text.size(); }

// A malformed byte still moves *at by one, so a loop such as the one in CodePoints is sure to end.
uint32_t NextCodePoint(std::string_view text, size_t* at)
{
    uint32_t code = 0;
    const size_t length = Sequence(text, *at, &code);
    *at += length ? length : 1;
    return length ? code : 0xFFFD;
}

// Appends without checking the code, so surrogates must be ruled out beforehand, as FromUtf16
// does. U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void AppendUtf8(uint32_t code, std::string* text)
{
    if (code < 0x80) {
        *text += static_cast<char>(code);
    } else if (code < 0x800) {
        *text += static_cast<char>(0xC0 | code >> 6);
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *text += static_cast<char>(0xE0 | code >> 12);
        *text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *text += static_cast<char>(0xF0 | code >> 18);
        *text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Each byte that starts no well-formed sequence counts as one character.
size_t CodePoints(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) NextCodePoint(text, &at);
    return count;
}

std::string CharacterName(uint32_t code)
{
    const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Starting at shift 12 gives four digits, at 20 six, zeros included: 0xE9 becomes 00E9 and
    // 0x1F600 becomes 01F600.
    for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += digits[code >> shift & 0xF];
    // A control character or a space shows as nothing: its number alone.
    if (code <= 0x20 || (code >= 0x7F && code <= 0xA0)) return "U+" + hex;
    std::string text;
    AppendUtf8(code, &text);
    return text + " (U+" + hex + ")";
}

}  // namespace gaugekit
