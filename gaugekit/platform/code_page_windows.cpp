// code_page_windows.cpp - the ANSI code page on Windows: the system's own, as the simulator reads it.
#include <windows.h>

#include "kit/utf8.h"
#include "platform/code_page.h"
#include "kit/utf8_wide.h"

namespace gaugekit {

unsigned AnsiCodePage() { return GetACP(); }

std::string AnsiToUtf8(std::string_view bytes)
{
    // Read as the system reads its own ANSI files; a byte the code page leaves unassigned becomes
    // some character too, which the kit's checks then refuse where a character matters.
    return Narrow(Wide(bytes, CP_ACP), CP_UTF8, 0);
}

bool Utf8ToAnsi(std::string_view text, std::string* bytes, uint32_t* missing)
{
    bytes->clear();
    // No best fit: "é" written as "e" would be another word. Each character on its own, back and
    // forth, so that one the code page cannot hold is found whatever the code page.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    bool whole = true;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const uint32_t code = NextCodePoint(text, &at);
        const std::string_view one = text.substr(start, at - start);
        const std::wstring wide = Wide(one, CP_UTF8);
        std::string narrow = Narrow(wide, CP_ACP, flags);
        if (narrow.empty() || Wide(narrow, CP_ACP) != wide) {
            if (whole && missing) *missing = code;
            whole = false;
            narrow = "?";
        }
        *bytes += narrow;
    }
    return whole;
}

}  // namespace gaugekit
