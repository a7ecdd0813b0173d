// win32_error.cpp - Win32 error codes in words through FormatMessageW.
#include "win32_error.h"

#include "wide_text.h"

std::string Win32ErrorText(DWORD code, const std::string& subject)
{
    wchar_t text[512] = {};
    // Inserts are left as they are: the text of an arbitrary code may ask for any number of them.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, code, 0, text, sizeof text / sizeof *text, nullptr);
    std::string words = Utf8(std::wstring_view(text, length));
    while (!words.empty() && (words.back() == ' ' || words.back() == '\r' || words.back() == '\n')) words.pop_back();
    if (size_t insert = words.find("%1"); insert != std::string::npos) {
        words.replace(insert, 2, subject.empty() ? "it" : subject);
    }
    std::string number = std::to_string(code);
    return words.empty() ? number : number + ": " + words;
}
