// own_art_fixture.cpp - own_art_fixture SOURCE_DIR OUT_DIR: writes own_art.kit and its art folders
// into OUT_DIR, for the tests of a kit with art: a switch, a red lamp and a green lamp with pictures
// and a click of a builder's own, and gauges with names of one and of 32 characters and a lamp of
// every colour.
//
// The pictures are the delivered ones (from SOURCE_DIR) in other colours, each stored in a form a
// paint program writes and the kit's maker must turn into the modules' one form: top-down, a
// 124-byte header, a short colour table. Files are written only when their content changes, so
// that a configure that writes them again leaves what was built from them alone.
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kKit[] = "# own_art.kit - a builder's own pictures and click, for the tests of a kit with art.\n"
                    "switch OWN_SWITCH  SWT00090        art=switch_art\n"
                    "lamp   OWN_LAMP    follows OWN_SWITCH       art=lamp_art\n"
                    "lamp   OWN_GREEN   follows OWN_SWITCH green art=green_background\n"
                    "# Names of one and of 32 characters, and a lamp of every colour.\n"
                    "switch S                                SWT00091\n"
                    "lamp   L                                follows S amber\n"
                    "lamp   LAMP_NAMED_WITH_32_CHARACTERS_XY follows S blue\n"
                    "switch SWITCH_NAMED_WITH_32_CHARACTERS_ SWT00092\n"
                    "lamp   W                                follows SWITCH_NAMED_WITH_32_CHARACTERS_ white\n";

struct Colour {
    int r = 0, g = 0, b = 0;
};

// An 8-bit picture, rows top-down, with its colour table filled out to 256 entries.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> rows;
    std::array<Colour, 256> table{};
};

[[noreturn]] void Fail(const std::string& why)
{
    fprintf(stderr, "own_art_fixture: %s\n", why.c_str());
    exit(1);
}

uint32_t Read32(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

void Put16(std::string& out, uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, uint16_t(value & 0xFFFF));
    Put16(out, uint16_t(value >> 16));
}

int RowStride(int width) { return (width + 3) & ~3; }

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A delivered picture: a BITMAPINFOHEADER, bottom-up rows, 8 bits a pixel.
Bitmap Delivered(const std::filesystem::path& path, int width, int height)
{
    const std::string bytes = FileBytes(path);
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) Fail(path.string() + " is not a bitmap");
    const uint32_t offset = Read32(bytes, 10), headerSize = Read32(bytes, 14);
    if (int32_t(Read32(bytes, 18)) != width || int32_t(Read32(bytes, 22)) != height)
        Fail(path.string() + " is not of the size its gauge's pictures have");
    uint32_t colours = Read32(bytes, 46);
    if (colours == 0) colours = 256;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    for (uint32_t i = 0; i < colours; ++i) {
        const size_t at = 14 + headerSize + 4 * i;
        bitmap.table[i] = {uint8_t(bytes[at + 2]), uint8_t(bytes[at + 1]), uint8_t(bytes[at])};
    }
    const int stride = RowStride(width);
    if (bytes.size() < offset + size_t(stride) * height) Fail(path.string() + " ends before its pixels");
    bitmap.rows.resize(height);
    for (int stored = 0; stored < height; ++stored) {
        const char* row = bytes.data() + offset + size_t(stored) * stride;
        bitmap.rows[height - 1 - stored].assign(row, row + width);
    }
    return bitmap;
}

// The picture as a paint program stores it: top-down, a BITMAPV5HEADER, `used` colours (by
// default as many as its pixels need), every colour but index 0 recoloured.
std::string Painted(Bitmap bitmap, const std::function<Colour(Colour)>& recolour, int used = 0)
{
    for (size_t i = 1; i < bitmap.table.size(); ++i) bitmap.table[i] = recolour(bitmap.table[i]);
    if (used == 0) {
        for (const auto& row : bitmap.rows)
            for (uint8_t index : row) used = std::max(used, index + 1);
    }
    const int stride = RowStride(bitmap.width);
    std::string pixels;
    for (const auto& row : bitmap.rows) {
        pixels.append(row.begin(), row.end());
        pixels.append(size_t(stride - bitmap.width), '\0');
    }
    std::string info;
    Put32(info, 124);
    Put32(info, uint32_t(bitmap.width));
    Put32(info, uint32_t(-bitmap.height));
    Put16(info, 1);
    Put16(info, 8);
    Put32(info, 0);
    Put32(info, uint32_t(pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, uint32_t(used));
    Put32(info, 0);
    info.resize(124, '\0');
    std::string colours;
    for (int i = 0; i < used; ++i) {
        colours += char(bitmap.table[i].b);
        colours += char(bitmap.table[i].g);
        colours += char(bitmap.table[i].r);
        colours += '\0';
    }
    const uint32_t offset = uint32_t(14 + info.size() + colours.size());
    std::string file = "BM";
    Put32(file, uint32_t(offset + pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + info + colours + pixels;
}

Colour Orange(Colour c) { return {std::min(255, c.r + 60), c.g * 2 / 3, c.b / 4}; }  // the switch's greys
Colour Purple(Colour c) { return {c.r * 3 / 4, c.g / 2, std::max(c.b, c.r)}; }       // the lamp's reds
Colour Same(Colour c) { return c; }

// The lamp's background on a square brass plate: black nowhere.
Bitmap Plated(Bitmap bitmap)
{
    const uint8_t plate = 200;  // an unused entry of the shared table, past its last colour
    bitmap.table[plate] = {150, 120, 60};
    for (auto& row : bitmap.rows)
        for (uint8_t& index : row)
            if (index == 0) index = plate;
    return bitmap;
}

// Stereo, 8-bit, 22050 samples per second: a short damped tick, louder on the left.
std::string Click()
{
    const int rate = 22050, frames = 1100;
    std::string data;
    for (int n = 0; n < frames; ++n) {
        const double level = exp(-n / 120.0) * sin(2 * M_PI * 2200 * n / rate);
        data += char(128 + int(110 * level));
        data += char(128 + int(60 * level));
    }
    std::string format;
    Put16(format, 1);
    Put16(format, 2);
    Put32(format, rate);
    Put32(format, rate * 2);
    Put16(format, 2);
    Put16(format, 8);
    std::string body = "WAVEfmt ";
    Put32(body, uint32_t(format.size()));
    body += format + "data";
    Put32(body, uint32_t(data.size()));
    body += data;
    std::string riff = "RIFF";
    Put32(riff, uint32_t(body.size()));
    return riff + body;
}

void WriteIfChanged(const std::filesystem::path& path, const std::string& content)
{
    std::error_code missing;
    if (std::filesystem::exists(path, missing) && FileBytes(path) == content) return;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << content;
        if (!out) Fail("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) Fail("usage: own_art_fixture SOURCE_DIR OUT_DIR");
    const std::filesystem::path source = argv[1], out = argv[2];
    const auto switchPicture = [&](const char* name) { return Delivered(source / "kinds/switch/resources" / name, 53, 95); };
    const auto lampPicture = [&](const char* name) { return Delivered(source / "kinds/lamp/resources" / name, 29, 29); };
    const std::pair<const char*, std::string> files[] = {
        {"own_art.kit", kKit},
        {"switch_art/lever_down.bmp", Painted(switchPicture("lever_down.bmp"), Orange)},
        {"switch_art/lever_up.bmp", Painted(switchPicture("lever_up.bmp"), Orange)},
        {"switch_art/klick.wav", Click()},
        {"lamp_art/lit.bmp", Painted(lampPicture("lit.bmp"), Purple)},
        {"green_background/background.bmp", Painted(Plated(lampPicture("background.bmp")), Same, 256)},
    };
    for (const auto& [name, content] : files) WriteIfChanged(out / name, content);
    return 0;
}
