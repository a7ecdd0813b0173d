// module_bitmap.cpp - finding a module's bitmap resource and checking it is one the host can draw.
#include "module_bitmap.h"

bool ModuleBitmap::Load(HMODULE module, uint32_t id)
{
    *this = ModuleBitmap();
    std::string name = "bitmap " + std::to_string(id);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));  // RT_BITMAP
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        error_ = name + " is not in the module (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    return Read(data, SizeofResource(module, found), id);
}

bool ModuleBitmap::Read(const void* data, uint32_t size, uint32_t id)
{
    *this = ModuleBitmap();
    std::string name = "bitmap " + std::to_string(id);
    size_ = size;
    auto* header = static_cast<const BITMAPINFOHEADER*>(data);
    if (size_ < sizeof(BITMAPINFOHEADER) || header->biSize != sizeof(BITMAPINFOHEADER) || header->biBitCount != 8 ||
        header->biCompression != BI_RGB || header->biWidth <= 0 || header->biHeight <= 0) {
        error_ = name + " is not an uncompressed, bottom-up 8-bit bitmap";
        return false;
    }
    uint32_t colours = header->biClrUsed ? header->biClrUsed : 256;
    // In 64 bits: a header's width and height may be anything, and their product must not wrap
    // round to a size the resource has.
    uint64_t stride = (static_cast<uint64_t>(header->biWidth) + 3) & ~uint64_t{3};
    uint64_t needed = sizeof(BITMAPINFOHEADER) + uint64_t{colours} * sizeof(RGBQUAD) +
                      stride * static_cast<uint64_t>(header->biHeight);
    if (colours != 256 || size_ < needed) {
        error_ = name + " is shorter than its header says or has no full colour table";
        return false;
    }
    header_ = header;
    colours_ = reinterpret_cast<const RGBQUAD*>(header + 1);
    rows_ = reinterpret_cast<const uint8_t*>(colours_ + colours);
    stride_ = static_cast<int>(stride);  // no longer than the resource itself
    return true;
}
