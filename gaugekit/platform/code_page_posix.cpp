// code_page_posix.cpp - the ANSI code page off Windows: Windows-1252, Latin-1 but for the 32 bytes
// from 0x80, which hold the euro, quotes, dashes and a few letters. Its five unassigned bytes stand
// for the control characters of their numbers, as Windows reads them.
#include "platform/code_page.h"

#include "kit/utf8.h"

namespace gaugekit {
namespace {

constexpr uint16_t kFrom80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint32_t FromByte(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kFrom80[byte - 0x80] : byte; }

}  // namespace

unsigned AnsiCodePage() { return 1252; }

std::string AnsiToUtf8(std::string_view bytes)
{
    std::string text;
    for (char byte : bytes) AppendUtf8(FromByte(static_cast<unsigned char>(byte)), &text);
    return text;
}

bool Utf8ToAnsi(std::string_view text, std::string* bytes, uint32_t* missing)
{
    bytes->clear();
    bool whole = true;
    for (size_t at = 0; at < text.size();) {
        const uint32_t code = NextCodePoint(text, &at);
        int found = code < 0x80 || (code >= 0xA0 && code <= 0xFF) ? static_cast<int>(code) : -1;
        for (int i = 0; i < 32 && found < 0; ++i) found = kFrom80[i] == code ? 0x80 + i : -1;
        if (found < 0) {
            if (whole && missing) *missing = code;
            whole = false;
            found = '?';
        }
        *bytes += static_cast<char>(found);
    }
    return whole;
}

}  // namespace gaugekit
