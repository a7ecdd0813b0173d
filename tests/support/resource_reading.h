// resource_reading.h - the resources of a built module, read in place with the platform's own
// resource functions, for the tests of each kind of resource.
#pragma once

#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <map>
#include <string>

constexpr WORD kEnglishUs = 1033;

// The module of that file, loaded once per test program and left loaded, as in the host.
HMODULE Module(const std::string& gauge);

// "2", "16" for numbered types and names, the string itself for named ones; and back.
std::string ResourceId(LPCSTR id);
LPCSTR AsResourceId(const std::string& id);

struct Resource {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

// The resource of that type and name in US English; an empty one when there is none.
Resource FindIn(HMODULE module, const std::string& type, const std::string& name);

// A packed 8-bit DIB, read in place.
struct Bitmap {
    explicit Bitmap(Resource r) : resource(r) {}
    const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(resource.data); }
    RGBQUAD Colour(int index) const
    {
        RGBQUAD c;
        memcpy(&c, resource.data + sizeof(BITMAPINFOHEADER) + 4 * index, sizeof c);
        return c;
    }
    bool Black(int index) const
    {
        RGBQUAD c = Colour(index);
        return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0;
    }
    int Width() const { return Header().biWidth; }
    int Height() const { return Header().biHeight; }
    // Column and row from the top-left corner; the rows are stored bottom row first.
    uint8_t At(int column, int row) const
    {
        int stride = (Width() + 3) & ~3;
        return resource.data[sizeof(BITMAPINFOHEADER) + 1024 + (Height() - 1 - row) * stride + column];
    }
    std::map<int, int> IndexCounts() const
    {
        std::map<int, int> counts;
        for (int row = 0; row < Height(); ++row)
            for (int column = 0; column < Width(); ++column) ++counts[At(column, row)];
        return counts;
    }
    Resource resource;
};

Bitmap LoadBitmap(const char* gauge, uint32_t id);
