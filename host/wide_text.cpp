// wide_text.cpp - UTF-8 to and from UTF-16 through the platform's own conversions.
#include "wide_text.h"

#include <windows.h>

// Both conversions call the platform twice, first without a buffer to measure, then to fill a
// string of exactly that size.
std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty()) return std::wstring();
    const int length = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    // The platform call fails on a zero length, so empty text returns early.
    if (wide.empty()) return std::string();
    const int length = static_cast<int>(wide.size());
    // With an explicit input length, the size includes no added terminator.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}
