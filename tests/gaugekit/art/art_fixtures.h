// art_fixtures.h - bitmap and wave files written field by field, so that each field can be made
// wrong, for the tests of a builder's own art.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "art/bmp.h"

namespace art_fixtures {

using Pixels = std::vector<std::vector<uint8_t>>;  // rows from the top

inline void Put(std::string* bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes->push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A grey ramp behind black at index 0.
inline std::vector<gaugekit::Rgb> GreyTable()
{
    std::vector<gaugekit::Rgb> table{{0, 0, 0}};
    for (int i = 1; i < 256; ++i) table.push_back({uint8_t(i), uint8_t(i), uint8_t(i)});
    return table;
}

// Index `index` in rows [rowsFrom, rowsTo) and columns [columnsFrom, columnsTo) of an empty picture.
inline Pixels Lever(int rowsFrom, int rowsTo, int columnsFrom = 10, int columnsTo = 40, uint8_t index = 5,
                    int width = 53, int height = 95)
{
    Pixels pixels(height, std::vector<uint8_t>(width, 0));
    for (int r = rowsFrom; r < rowsTo; ++r) {
        for (int c = columnsFrom; c < columnsTo; ++c) pixels[r][c] = index;
    }
    return pixels;
}

struct BitmapFields {
    int width = 53, height = 95, bits = 8, compression = 0, planes = 1, header = 40;
    uint32_t colours = 0;  // the header's count; 0 writes all 256 entries
    std::vector<gaugekit::Rgb> table = GreyTable();
    bool topDown = false;
    Pixels pixels;        // empty: all index 0
    int64_t offset = -1;  // where the pixels start; -1: right after the table
    size_t cut = 0;       // bytes cut off the end
};

inline std::string BitmapBytes(const BitmapFields& f)
{
    const size_t entries = f.colours ? f.colours : 256;
    const int stride = gaugekit::RowStride(f.width);
    Pixels rows = f.pixels.empty() ? Pixels(f.height, std::vector<uint8_t>(f.width, 0)) : f.pixels;
    std::string data;
    for (int i = 0; i < f.height; ++i) {
        const std::vector<uint8_t>& row = rows[f.topDown ? i : f.height - 1 - i];
        data.append(row.begin(), row.end());
        data.append(stride - f.width, '\0');
    }
    std::string info;
    Put(&info, f.header, 4);
    Put(&info, static_cast<uint32_t>(f.width), 4);
    Put(&info, static_cast<uint32_t>(f.topDown ? -f.height : f.height), 4);
    Put(&info, f.planes, 2);
    Put(&info, f.bits, 2);
    Put(&info, f.compression, 4);
    Put(&info, static_cast<uint32_t>(data.size()), 4);
    Put(&info, 2204, 4);
    Put(&info, 2204, 4);
    Put(&info, f.colours, 4);
    Put(&info, 0, 4);
    info.append(f.header - 40, '\0');
    std::string palette;
    for (size_t i = 0; i < entries; ++i) {
        const gaugekit::Rgb colour = i < f.table.size() ? f.table[i] : gaugekit::Rgb{};
        palette += {static_cast<char>(colour.blue), static_cast<char>(colour.green), static_cast<char>(colour.red), 0};
    }
    const size_t start = f.offset < 0 ? 14 + info.size() + palette.size() : static_cast<size_t>(f.offset);
    std::string file = "BM";
    Put(&file, static_cast<uint32_t>(start + data.size()), 4);
    Put(&file, 0, 4);
    Put(&file, static_cast<uint32_t>(start), 4);
    file += info + palette;
    if (file.size() < start) file.append(start - file.size(), '\0');
    file += data;
    return file.substr(0, file.size() - f.cut);
}

struct WaveFields {
    int tag = 1, channels = 1, rate = 11025, bits = 16;
    int align = -1, perSecond = -1;  // -1: as the others give them
    int formatSize = 16;
    std::string data;  // DefaultWave() gives 50 frames of 16 bits
    std::string riff = "RIFF";
};

inline WaveFields DefaultWave()
{
    WaveFields f;
    f.data.clear();
    for (int i = 0; i < 50; ++i) f.data += std::string("\x01\x00", 2);
    return f;
}

inline std::string WaveBytes(const WaveFields& f)
{
    const int align = f.align < 0 ? f.channels * f.bits / 8 : f.align;
    const int perSecond = f.perSecond < 0 ? f.rate * align : f.perSecond;
    std::string format;
    Put(&format, f.tag, 2);
    Put(&format, f.channels, 2);
    Put(&format, f.rate, 4);
    Put(&format, perSecond, 4);
    Put(&format, align, 2);
    Put(&format, f.bits, 2);
    format.resize(f.formatSize, '\0');
    std::string body = "WAVEfmt ";
    Put(&body, f.formatSize, 4);
    body += format + "data";
    Put(&body, static_cast<uint32_t>(f.data.size()), 4);
    body += f.data;
    std::string file = f.riff;
    Put(&file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

}  // namespace art_fixtures
