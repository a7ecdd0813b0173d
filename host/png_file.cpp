// png_file.cpp - PNG encoding and decoding through the stb single-file libraries.
#include "png_file.h"

#include <string.h>

#include <new>

// Paths are UTF-8, opened through the wide functions: any name a user may give.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_WINDOWS_UTF8
#include <stb_image.h>

// Moves canvases to and from PNG through stb, always as four bytes a pixel with rows packed at
// width times four. Writing goes to a file or, through a callback, into a byte vector; reading
// decodes a file into a new canvas.
bool WritePng(const Canvas& canvas, const std::string& path)
{
    return stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, canvas.Bytes(), canvas.Width() * 4) != 0;
}

namespace {
struct PngBytes {
    std::vector<uint8_t>* bytes;
    // Starts false, so an encoder that never reaches the callback counts as a failure.
    bool complete;
};

// stb hands over the whole encoded file at once; no exception may cross its C frames.
void AppendPngBytes(void* context, void* data, int size)
{
    auto* out = static_cast<PngBytes*>(context);
    try {
        out->bytes->assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        out->complete = true;
    } catch (const std::bad_alloc&) {
        out->complete = false;
    }
}
}  // namespace

bool EncodePng(const Canvas& canvas, std::vector<uint8_t>& bytes)
{
    PngBytes out{&bytes, false};
    bytes.clear();
    // Both tests are needed: stb's result cannot tell that the callback ran out of memory.
    return stbi_write_png_to_func(AppendPngBytes, &out, canvas.Width(), canvas.Height(), 4, canvas.Bytes(),
                                  canvas.Width() * 4) != 0 &&
           out.complete;
}

bool ReadPng(const std::string& path, Canvas& canvas)
{
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb expand any channel layout to RGBA; channels only receives the file's
    // own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    Canvas decoded(width, height);
    memcpy(decoded.Bytes(), pixels, static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    canvas = decoded;
    return true;
}
