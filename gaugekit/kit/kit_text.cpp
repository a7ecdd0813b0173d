// kit_text.cpp - a kit file's bytes read as Notepad saved them.
#include "kit/kit_text.h"

#include <stdint.h>

#include "kit/utf8.h"
#include "platform/code_page.h"

namespace gaugekit {
namespace {

// Turns a kit file's raw bytes into UTF-8, choosing the reading by their first bytes. A UTF-16
// mark sends the rest through FromUtf16, a UTF-8 mark demands well-formed UTF-8 after it, and
// unmarked bytes are kept if they already are UTF-8 and converted from the ANSI code page
// otherwise. The text from whichever branch ran is then searched for NUL. Refusals go through
// Refuse, which fills in the fault and hands back the false its caller returns.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr char kSaveAgain[] = "save it again in Notepad as UTF-8 (File, Save As, Encoding)";

bool Refuse(TextFault* fault, int line, std::string message)
{
    fault->line = line;
    fault->message = std::move(message);
    return false;
}

// UTF-16 after its byte-order mark, as UTF-8.
bool FromUtf16(std::string_view bytes, bool bigEndian, std::string* text, TextFault* fault)
{
    const std::string form = bigEndian ? "UTF-16 big-endian" : "UTF-16 (Notepad's \"Unicode\")";
    if (bytes.size() % 2 != 0)
        return Refuse(fault, 0, form + " text cut short in the middle of a character: " + kSaveAgain);
    const auto unit = [&](size_t i) {
        const unsigned char a = static_cast<unsigned char>(bytes[2 * i]),
                            b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<uint32_t>(bigEndian ? a << 8 | b : b << 8 | a);
    };
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        uint32_t code = unit(i);
        // A high half followed by a low half is one character: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. The ++i below uses up the low half, and a half without its
        // partner falls to the refusal.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(++i) - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // i counts units after the two-byte mark, so 2 * i + 2 is the offset in the whole
            // file, from 0.
            return Refuse(fault, 0,
                          form + " text holding half a character at byte " + std::to_string(2 * i + 2) + ": " +
                              kSaveAgain);
        }
        AppendUtf8(code, text);
    }
    return true;
}

// The line and column (in characters) at a byte of the text.
void LineAndColumn(std::string_view text, size_t at, int* line, size_t* column)
{
    size_t start = 0;
    *line = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++*line;
            start = i + 1;
        }
    }
    *column = CodePoints(text.substr(start, at - start)) + 1;
}

}  // namespace

bool KitTextAsUtf8(std::string_view bytes, std::string* text, TextFault* fault)
{
    text->clear();
    if (bytes.substr(0, 2) == kLittleEndianMark || bytes.substr(0, 2) == kBigEndianMark) {
        if (!FromUtf16(bytes.substr(2), bytes.substr(0, 2) == kBigEndianMark, text, fault)) return false;
    } else if (bytes.substr(0, 3) == kUtf8Mark) {
        const std::string_view rest = bytes.substr(3);
        const size_t good = Utf8Prefix(rest);
        // good is the index of the first bad byte, so rest[good] exists here.
        if (good != rest.size()) {
            int line = 0;
            size_t column = 0;
            LineAndColumn(rest, good, &line, &column);
            const char digits[] = "0123456789ABCDEF";
            const unsigned char byte = static_cast<unsigned char>(rest[good]);
            return Refuse(fault, line,
                          std::string("byte 0x") + digits[byte >> 4] + digits[byte & 15] + " in column " +
                              std::to_string(column) +
                              " is not UTF-8, which the file's first bytes (a UTF-8 "
                              "byte-order mark) say it is: " +
                              kSaveAgain);
        }
        text->assign(rest);
    } else if (IsUtf8(bytes)) {
        text->assign(bytes);
    } else {
        *text = AnsiToUtf8(bytes);
    }
    // This has to look at the converted text, since marked UTF-16 holds zero bytes quite properly.
    // Unmarked UTF-16 of ASCII letters passes IsUtf8, as NUL is well-formed there, and is stopped
    // only here.
    if (text->find('\0') != std::string::npos)
        return Refuse(fault, 0,
                      std::string("NUL characters, which no kit's text holds (UTF-16 saved without its byte-order "
                                  "mark has one at every other byte): ") +
                          kSaveAgain);
    return true;
}

}  // namespace gaugekit
