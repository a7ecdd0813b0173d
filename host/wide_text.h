// wide_text.h - UTF-8 text, as the host and the bench keep every name and path, to and from the
// UTF-16 of the platform's W functions, which take any name a user may give.
#pragma once

#include <string>
#include <string_view>

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
