// bitmap_reader_fuzzer.cpp - libFuzzer target for the bitmap reader, built natively with the
// address and undefined-behaviour sanitizers. Each input is a whole .bmp file, read at the sizes of
// the two gauges and, when it claims a small size of its own, at that size too. A refusal says why;
// a picture read holds what the modules rely on, and written in the modules' form and read again it
// is the same picture, written the same way.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <string_view>

#include "art/bmp.h"
#include "fuzz_require.h"
#include "gauge_geometry.h"

namespace {

constexpr int kLargestClaimed = 64;  // small pictures reach every check in few bytes

int32_t Int32At(std::string_view file, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(file[at + i]);
    return static_cast<int32_t>(value);
}

void Same(const gaugekit::Bitmap& a, const gaugekit::Bitmap& b)
{
    Require(a.width == b.width && a.height == b.height);
    Require(a.pixels == b.pixels);
    Require(a.table == b.table);
}

void ReadAt(std::string_view file, int width, int height)
{
    gaugekit::Bitmap bitmap;
    std::string error;
    if (!gaugekit::ReadBitmap(file, width, height, &bitmap, &error)) {
        Require(!error.empty());
        return;
    }
    Require(error.empty());
    Require(bitmap.width == width && bitmap.height == height);
    Require(bitmap.pixels.size() == static_cast<size_t>(width) * height);
    Require(bitmap.table[0] == gaugekit::Rgb{});  // index 0 is the empty colour, black
    for (uint8_t index : bitmap.pixels) Require(index == 0 || bitmap.table[index] != gaugekit::Rgb{});

    const std::string written = gaugekit::BitmapFile(bitmap);
    Require(written.size() == 14 + 40 + 4 * 256 + static_cast<size_t>(gaugekit::RowStride(width)) * height);
    gaugekit::Bitmap again;
    if (!gaugekit::ReadBitmap(written, width, height, &again, &error)) abort();
    Same(bitmap, again);
    Require(gaugekit::BitmapFile(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    ReadAt(file, kSwitchWidth, kSwitchHeight);
    ReadAt(file, kLampWidth, kLampHeight);
    if (size >= 26) {
        const int32_t width = Int32At(file, 18), height = Int32At(file, 22);
        const int32_t rows = height < 0 && height >= -kLargestClaimed ? -height : height;
        if (width >= 1 && width <= kLargestClaimed && rows >= 1 && rows <= kLargestClaimed) ReadAt(file, width, rows);
    }
    return 0;
}
