// hex_text.h - "0x0000ABCD": how the host and its tests write handles, addresses and codes.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>

inline std::string Hex(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

inline std::string Hex(const void* pointer) { return Hex(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer))); }
