// module_bitmap.h - a bitmap resource of a loaded module, read in place as the host reads it: an
// 8-bit packed device-independent bitmap.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>

#include "canvas.h"

class ModuleBitmap {
public:
    // Finds bitmap `id` in `module` through the platform's resource functions. False, with Error()
    // saying why, when there is no such bitmap or it is not an uncompressed 8-bit one.
    bool Load(HMODULE module, uint32_t id);
    // The same for the bytes of bitmap `id` as a module's resource holds them, read from its file;
    // they must outlive this bitmap.
    bool Read(const void* data, uint32_t size, uint32_t id);
    const std::string& Error() const { return error_; }

    const BITMAPINFOHEADER& Header() const { return *header_; }
    uint32_t ResourceSize() const { return size_; }
    int Width() const { return header_->biWidth; }
    int Height() const { return header_->biHeight; }
    const RGBQUAD& Colour(uint8_t index) const { return colours_[index]; }
    // The colour of a palette index as the host draws it, opaque.
    Rgba Opaque(uint8_t index) const
    {
        const RGBQUAD& c = colours_[index];
        return {c.rgbRed, c.rgbGreen, c.rgbBlue, 255};
    }
    // The palette index at a column and a row, both counted from the top-left corner.
    uint8_t Index(int column, int row) const { return rows_[(Height() - 1 - row) * stride_ + column]; }

private:
    const BITMAPINFOHEADER* header_ = nullptr;
    const RGBQUAD* colours_ = nullptr;
    const uint8_t* rows_ = nullptr;  // bottom row first
    int stride_ = 0;
    uint32_t size_ = 0;
    std::string error_;
};
