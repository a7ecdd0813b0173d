// png_file.h - canvases to and from PNG files.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "canvas.h"

// Writes the canvas as an 8-bit RGBA PNG to `path` (UTF-8); false when the file cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);
// The bytes of that PNG file; false only when there is no memory to make them.
bool EncodePng(const Canvas& canvas, std::vector<uint8_t>& bytes);
// Reads any PNG at `path` (UTF-8) into an RGBA canvas; false (and `canvas` untouched) when it
// cannot be read.
bool ReadPng(const std::string& path, Canvas& canvas);
