// utf8.h - gaugekit's text is UTF-8 wherever it is held: its checks, code points read and written.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

namespace gaugekit {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view text);
// The length of the well-formed UTF-8 at the start of `text`.
size_t Utf8Prefix(std::string_view text);
// The code point at `*at`, which moves past it; U+FFFD for a malformed sequence (one byte of it).
uint32_t NextCodePoint(std::string_view text, size_t* at);
void AppendUtf8(uint32_t code, std::string* text);
// Characters, not bytes: the column a console shows the text to.
size_t CodePoints(std::string_view text);
// "é (U+00E9)": a character as a message names it.
std::string CharacterName(uint32_t code);

}  // namespace gaugekit
