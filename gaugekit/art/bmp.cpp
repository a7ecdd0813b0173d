// bmp.cpp - reading and writing 8-bit bitmap files.
#include "art/bmp.h"

#include <algorithm>
#include <set>

#include "kit/wording.h"

namespace gaugekit {
namespace {

// Converts between the bytes of a .bmp file and a Bitmap. ReadBitmap checks the header first, then
// the colour table, the pixels and the rules on black, each step relying on the bounds proved
// before it. It builds the picture in a local Bitmap, so a file that is refused leaves the
// caller's untouched. BitmapFile goes the other way and writes one fixed layout. Field and Put are
// the matching halves that read and write little-endian numbers.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// BITMAPINFOHEADER and the later headers that extend it.
constexpr uint32_t kInfoHeaderSizes[] = {40, 52, 56, 108, 124};
constexpr int32_t kPixelsPerMetre = 2204;  // 56 dots per inch, the panel's nominal resolution

// Goes from the last byte down, so the bytes 36 04 00 00 (hex) give 0x436, or 1078. The cast to
// uint8_t keeps a byte above 0x7F from being sign-extended into the higher bits. Nothing is
// checked here: the caller must know that at + size lies within the bytes.
uint32_t Field(std::string_view bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

void Put(std::string* bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

std::string Text(const Rgb& colour)
{
    return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " + std::to_string(colour.blue) +
           ")";
}

}  // namespace

bool ReadBitmap(std::string_view file, int width, int height, Bitmap* bitmap, std::string* error)
{
    // 18 bytes are just enough for the two fields read next, the last of which ends at 14 + 4.
    if (file.size() < 18 || file.substr(0, 2) != "BM") {
        *error = "not a Windows bitmap: it does not start with \"BM\"";
        return false;
    }
    const uint64_t offset = Field(file, 10, 4);
    const uint32_t headerSize = Field(file, 14, 4);
    bool known = false;
    for (uint32_t size : kInfoHeaderSizes) known = known || size == headerSize;
    if (!known) {
        *error = "a bitmap header of " + std::to_string(headerSize) +
                 " bytes; a picture has a BITMAPINFOHEADER of 40 bytes (or a later one of 52, 56, 108, 124)";
        return false;
    }
    // From here on at least 14 + 40 = 54 bytes are present, which covers the fixed fields below;
    // the last of them ends at byte 50.
    if (file.size() < kFileHeaderSize + headerSize) {
        *error = "ends inside its header, after " + std::to_string(file.size()) + " bytes";
        return false;
    }
    // Width and height are signed in the file. They are held in 64 bits so that negating the
    // lowest 32-bit height below cannot overflow.
    const int64_t fileWidth = static_cast<int32_t>(Field(file, 18, 4));
    const int64_t fileHeight = static_cast<int32_t>(Field(file, 22, 4));
    const uint32_t planes = Field(file, 26, 2), bits = Field(file, 28, 2), compression = Field(file, 30, 4);
    uint64_t colours = Field(file, 46, 4);
    if (bits != 8) {
        *error = Counted(bits, "bit") + " per pixel; a picture has 8, each an index into its colour table";
        return false;
    }
    if (compression != 0) {
        *error = "compressed (method " + std::to_string(compression) + "); a picture is uncompressed (BI_RGB)";
        return false;
    }
    if (planes != 1) {
        *error = std::to_string(planes) + " planes; a bitmap has 1";
        return false;
    }
    const int64_t rows = fileHeight < 0 ? -fileHeight : fileHeight;
    if (fileWidth != width || rows != height) {
        *error = std::to_string(fileWidth) + " x " + std::to_string(rows) + " pixels; this gauge's pictures are " +
                 std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // A count of 0 stands for the full table of an 8-bit picture.
    if (colours == 0) colours = 256;
    if (colours > 256) {
        *error = "a colour table of " + std::to_string(colours) + " entries; an 8-bit picture has at most 256";
        return false;
    }
    const uint64_t tableStart = kFileHeaderSize + headerSize;
    // The table must end before both the pixels and the end of the file. With a 40-byte header and
    // 256 colours it ends at 54 + 1024 = 1078, so the pixel offset must be at least that.
    if (tableStart + 4 * colours > std::min<uint64_t>(offset, file.size())) {
        *error = "its colour table of " + std::to_string(colours) + " entries runs into its pixels or past its end";
        return false;
    }
    Bitmap read;
    read.width = width;
    read.height = height;
    for (uint64_t i = 0; i < colours; ++i) {
        const size_t at = tableStart + 4 * i;
        // An entry is stored as blue, green, red and an unused byte. Entries beyond the file's own
        // count keep the black that Bitmap starts with.
        read.table[i] = {static_cast<uint8_t>(file[at + 2]), static_cast<uint8_t>(file[at + 1]),
                         static_cast<uint8_t>(file[at])};
    }
    const uint64_t stride = RowStride(width);
    // The sum is made in 64 bits, so a huge offset cannot wrap round and pass. The padding of the
    // last row counts as needed too.
    if (offset + stride * height > file.size()) {
        *error = "ends before its pixels do: " + std::to_string(file.size()) + " bytes, the pixels need " +
                 std::to_string(offset + stride * height);
        return false;
    }
    read.pixels.resize(static_cast<size_t>(width) * height);
    for (int stored = 0; stored < height; ++stored) {
        // With a height of 3, stored row 0 becomes row 2 of the picture; with -3 it stays row 0.
        const int row = fileHeight < 0 ? stored : height - 1 - stored;  // a positive height stores the bottom row first
        const size_t from = offset + stored * stride;
        for (int c = 0; c < width; ++c) read.pixels[static_cast<size_t>(row) * width + c] = file[from + c];
    }
    // Each index in use is looked at once and in ascending order, so an error names the lowest
    // offending index.
    std::set<uint8_t> used(read.pixels.begin(), read.pixels.end());
    for (uint8_t index : used) {
        // This has to come before the test for black: an index past a short table would find the
        // black filler there and be reported for the wrong reason.
        if (index >= colours) {
            *error = "pixels use index " + std::to_string(index) + ", past the end of its " + std::to_string(colours) +
                     " colours";
            return false;
        }
    }
    if (read.table[0] != Rgb{}) {
        *error =
            "colour 0 is " + Text(read.table[0]) + ", not black: index 0 is the empty colour the host leaves undrawn";
        return false;
    }
    // Only indices that pixels use are refused for being black, so unused black entries and the
    // filler of a short table pass.
    for (uint8_t index : used) {
        if (index == 0 || read.table[index] != Rgb{}) continue;
        size_t count = 0;
        for (uint8_t pixel : read.pixels) count += pixel == index;
        *error = Counted(count, "pixel") + (count == 1 ? " uses" : " use") + " black at index " +
                 std::to_string(index) + ": black is index 0 only, the empty colour";
        return false;
    }
    *bitmap = std::move(read);
    return true;
}

// Expects pixels to hold width * height indices. The height is written as a positive number, which
// is what makes the bottom-up row order below the right one.
std::string BitmapFile(const Bitmap& bitmap)
{
    const uint32_t stride = RowStride(bitmap.width);
    const uint32_t imageSize = stride * bitmap.height;
    // 14 + 40 + 1024 = 1078: the pixels follow the table directly, and the table is written with
    // 256 entries however few are used.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;
    std::string file = "BM";
    Put(&file, offset + imageSize, 4);
    Put(&file, 0, 4);  // two reserved words
    Put(&file, offset, 4);
    Put(&file, kInfoHeaderSize, 4);
    Put(&file, static_cast<uint32_t>(bitmap.width), 4);
    Put(&file, static_cast<uint32_t>(bitmap.height), 4);
    Put(&file, 1, 2);  // planes
    Put(&file, 8, 2);  // bits per pixel
    Put(&file, 0, 4);  // BI_RGB
    Put(&file, imageSize, 4);
    Put(&file, kPixelsPerMetre, 4);
    Put(&file, kPixelsPerMetre, 4);
    Put(&file, 0, 4);  // colours used: all 256
    Put(&file, 0, 4);  // colours important: all
    for (const Rgb& colour : bitmap.table) {
        file.push_back(static_cast<char>(colour.blue));
        file.push_back(static_cast<char>(colour.green));
        file.push_back(static_cast<char>(colour.red));
        file.push_back(0);
    }
    for (int row = bitmap.height - 1; row >= 0; --row) {
        file.append(reinterpret_cast<const char*>(&bitmap.pixels[static_cast<size_t>(row) * bitmap.width]),
                    bitmap.width);
        // Adds 0 to 3 bytes; a row 5 pixels wide has a stride of 8 and gets 3.
        file.append(stride - bitmap.width, '\0');
    }
    return file;
}

}  // namespace gaugekit
