// canvas.h - an RGBA picture in memory, 8 bits a channel, top row first: what the renderer draws on.
#pragma once

#include <stdint.h>

#include <vector>

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0})
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Four bytes a pixel, red first: the layout PNG encoders take.
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels_.data()); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

static_assert(sizeof(Rgba) == 4, "a canvas row is four bytes a pixel with no padding");
