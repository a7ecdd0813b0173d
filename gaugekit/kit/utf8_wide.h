// utf8_wide.h - text between a code page's bytes and the wide characters the W functions take,
// for gaugekit's Windows sources, its console's among them: UTF-8, in which gaugekit holds all its
// text, unless another code page is named.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace gaugekit {

inline std::wstring Wide(std::string_view text, UINT codePage = CP_UTF8)
{
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(codePage, 0, text.data(), length, &wide[0], size);
    return wide;
}

inline std::string Narrow(std::wstring_view wide, UINT codePage = CP_UTF8, DWORD flags = 0)
{
    if (wide.empty()) return std::string();
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(codePage, flags, wide.data(), length, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

}  // namespace gaugekit
