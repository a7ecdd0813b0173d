// kit_text.h - a kit file's bytes as the text they hold, in each form Notepad saves: UTF-8 with or
// without its byte-order mark, "Unicode" (UTF-16 with its byte-order mark, little- or big-endian),
// and "ANSI", the ANSI code page (platform/code_page.h). Bytes that are well-formed UTF-8 are read
// as UTF-8; any others, without a byte-order mark, as the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace gaugekit {

// Why a file's text cannot be read: a message of one line, on the file's line `line` or, when 0,
// on the whole file.
struct TextFault {
    int line = 0;
    std::string message;
};

// The text of the bytes in UTF-8, without a byte-order mark. False with the one fault that says how
// to save the file again, for bytes that are no such text: UTF-16 cut short or holding half a
// character, UTF-8 after its byte-order mark that is not, or any NUL (as UTF-16 saved without its
// byte-order mark has at every other byte).
bool KitTextAsUtf8(std::string_view bytes, std::string* text, TextFault* fault);

}  // namespace gaugekit
