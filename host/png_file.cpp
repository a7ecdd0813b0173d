// png_file.cpp - PNG encoding and decoding through the stb single-file libraries.
#include "png_file.h"

#include <string.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

bool WritePng(const Canvas& canvas, const std::string& path)
{
    return stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, canvas.Bytes(), canvas.Width() * 4) != 0;
}

bool ReadPng(const std::string& path, Canvas& canvas)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    Canvas decoded(width, height);
    memcpy(decoded.Bytes(), pixels, static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    canvas = decoded;
    return true;
}
