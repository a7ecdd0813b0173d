// bitmap_file_reader.h - the tests' own reader of the window backgrounds gaugekit writes, apart from
// gaugekit's bitmap code: a .bmp file read strictly as the host's panels take one, an uncompressed
// 8-bit bitmap with a 40-byte header, and anything else refused with the reason.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include "canvas.h"

struct BitmapFile {
    int width = 0, height = 0;
    std::array<Rgba, 256> colours{};
    std::vector<uint8_t> indices;  // top row first
    uint8_t Index(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
    Rgba At(int x, int y) const { return colours[Index(x, y)]; }
};

inline bool ReadBitmapFile(const std::string& bytes, BitmapFile* bitmap, std::string* error)
{
    auto word = [&](size_t at, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return *error = "no bitmap file", false;
    const uint32_t offset = word(10, 4), header = word(14, 4), bits = word(28, 2), compression = word(30, 4);
    const int32_t width = static_cast<int32_t>(word(18, 4)), height = static_cast<int32_t>(word(22, 4));
    if (header != 40 || bits != 8 || compression != 0 || width <= 0 || height <= 0)
        return *error = "not an uncompressed 8-bit bitmap with a 40-byte header, bottom row first", false;
    const uint32_t used = word(46, 4) ? word(46, 4) : 256;
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    if (word(2, 4) != bytes.size() || used > 256 || offset < 54 + 4 * used ||
        offset + stride * height > bytes.size())
        return *error = "its sizes do not agree with its length", false;
    bitmap->width = width;
    bitmap->height = height;
    for (uint32_t i = 0; i < used; ++i) {
        const size_t at = 54 + 4 * i;
        bitmap->colours[i] = {static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]),
                              static_cast<uint8_t>(bytes[at]), 255};
    }
    bitmap->indices.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap->indices[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>(bytes[offset + (height - 1 - y) * stride + x]);
    }
    return true;
}
