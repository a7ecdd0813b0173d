// bmp.h - 8-bit Windows bitmap files: read in any of the forms paint programs save them, written in
// the one form the modules carry, which the resource compiler turns into a bitmap resource: a
// 14-byte file header, a 40-byte BITMAPINFOHEADER, 256 colours (blue, green, red, 0) and the rows,
// bottom row first, each padded with zeros to a multiple of 4 bytes.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};

// A picture as palette indices, top row first, and its colour table of 256 entries.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height, row by row from the top
    std::array<Rgb, 256> table{};
    uint8_t At(int column, int row) const { return pixels[static_cast<size_t>(row) * width + column]; }
};

constexpr int kBitmapRowAlign = 4;
inline int RowStride(int width) { return (width + kBitmapRowAlign - 1) & ~(kBitmapRowAlign - 1); }

// The picture in the bytes of a .bmp file, which must be `width` x `height` pixels; false with
// `error` saying what is wrong: not a bitmap, not 8 bits, compressed, another size, cut short, an
// index past its table, a colour 0 that is not black or black at any other index used (index 0 is
// the empty colour the host leaves undrawn). A short table is filled with black to 256 entries.
bool ReadBitmap(std::string_view file, int width, int height, Bitmap* bitmap, std::string* error);
// The modules' one form of the picture.
std::string BitmapFile(const Bitmap& bitmap);

}  // namespace gaugekit
