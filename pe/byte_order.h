// byte_order.h - little-endian words read from and written into a file's bytes, as PE files,
// resources and zip archives hold them, whatever the byte order of the machine that runs this.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

namespace pe {

inline uint16_t Get16(std::string_view bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

inline uint32_t Get32(std::string_view bytes, size_t at)
{
    return Get16(bytes, at) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
}

inline void Put16(std::string* bytes, size_t at, uint16_t value)
{
    (*bytes)[at] = static_cast<char>(value & 0xFF);
    (*bytes)[at + 1] = static_cast<char>(value >> 8);
}

inline void Put32(std::string* bytes, size_t at, uint32_t value)
{
    Put16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace pe
