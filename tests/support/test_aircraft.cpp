// test_aircraft.cpp - the tests' aircraft written out: panel.cfg, its bitmaps, its Gauges folder.
#include "test_aircraft.h"

#include <windows.h>

#include <stdint.h>
#include <stdio.h>

#include "wide_text.h"

namespace test_aircraft {

// Everything here is derived from two tables: PanelText turns them into the configuration,
// BitmapFile paints each window's background, and Make writes both to disk and copies the modules
// in. BackgroundPixel and BitmapFile take their colours from the same functions, so a test can ask
// what a pixel should be without reading the file. The first failure ends the work and comes back
// as false with a text in error. The tables are built at start-up, so initializers of globals in
// other source files must not rely on them.
const std::vector<Window> kWindows = {
    {0, "Main Panel", "main.bmp", 8, 480, 200, 480, 0},
    {1, "Radio Stack", "radios.bmp", 24, 160, 90, 320, 200},
    {2, "Overhead", "overhead.bmp", 8, 400, 350, 1600, 0},
    {3, "Compass", "compass.bmp", 24, 300, 240, 200, 0},
};

// The first field is a Window::number. Positions may lie beyond the bitmap's own pixels: the
// overhead's background is 400 wide but its size_mm is 1600, so x = 1300 is still on the panel.
const std::vector<Gauge> kGauges = {
    {0, "gauge00", "TAVR_TOGGLE", "", 16, 16},
    {0, "gauge01", "TAVR_BULB", "", 88, 49},
    {0, "gauge02", "OTHER_MAKER", "", 140, 20},
    {0, "gauge03", "OTHER_MAKER", "OTHER_LIT", 180, 20},
    {0, "gauge04", "NO_SUCH", "", 140, 100},
    {1, "gauge00", "OTHER_MAKER", "OTHER_LIT", 20, 20},
    {1, "gauge01", "TAVR_BULB", "", 200, 100},
    {2, "gauge00", "BATTERY", "", 40, 40},
    {2, "gauge01", "ALTERNATOR", "", 1300, 60},
    {2, "gauge02", "PUMP_L", "", 60, 1000},
    {2, "gauge03", "PUMP_R", "", 1400, 1050},
    {3, "gauge00", "TAVR_TOGGLE", "", 100, 30},
};

namespace {

// An 8-bit background's colour table and picture: a dark plate in tiles of 32 pixels, each pixel
// of a tile of an index of its own (no two neighbours alike, so that a pixel taken from the wrong
// place shows), every colour of the table another.
Rgba PaletteColour(int index)
{
    // Red and green together tell all 256 entries apart. Index 82 gives red 54, green 66 and blue
    // 79.
    return {static_cast<uint8_t>(52 + index % 16), static_cast<uint8_t>(56 + index / 16 * 2),
            static_cast<uint8_t>(64 + index % 7 * 3), 255};
}
int PaletteIndex(int number, int x, int y)
{
    // Yields 1 to 128. The 64 indices repeat every 8 pixels, and a checkerboard of 32-pixel tiles
    // adds 64 to every other tile: in window 0, pixel (33, 2) gives 1 + (1 + 16 + 64) = 82. An odd
    // window number swaps the two kinds of tile.
    return 1 + (x % 8 + 8 * (y % 8) + 64 * ((x / 32 + y / 32 + number) % 2));
}

const Window& WindowNumbered(int number)
{
    for (const Window& window : kWindows) {
        if (window.number == number) return window;
    }
    // A number that is not in the table gets the first window.
    return kWindows[0];
}

void Put16(std::string& bytes, uint32_t value)
{
    // Least significant byte first, as bitmap files need; bits above the sixteenth are dropped.
    // 2835 (0x0B13) becomes 13 0B.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}
void Put32(std::string& bytes, uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// An uncompressed bitmap file, bottom row first, as a paint program saves one.
std::string BitmapFile(const Window& window)
{
    // Rows are padded to a multiple of four bytes: 161 pixels of 24 bits would take 483 bytes and
    // be padded to 484.
    const int stride = (window.width * window.bits / 8 + 3) / 4 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and, at 8 bits, the
    // colour table: they start at 1078 for 8 bits and at 54 for 24.
    const uint32_t table = window.bits == 8 ? 256 * 4 : 0, offset = 14 + 40 + table;
    std::string bytes = "BM";
    Put32(bytes, offset + stride * window.height);
    Put32(bytes, 0);
    Put32(bytes, offset);
    Put32(bytes, 40);
    Put32(bytes, window.width);
    Put32(bytes, window.height);
    Put16(bytes, 1);
    Put16(bytes, window.bits);
    for (uint32_t field : {0u, 0u, 2835u, 2835u, 0u, 0u}) Put32(bytes, field);  // BI_RGB, sizes, colours
    for (uint32_t i = 0; i < table / 4; ++i) {
        const Rgba c = PaletteColour(static_cast<int>(i));
        bytes += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), 0};
    }
    // A positive height in the header means that the last row comes first. The row still counts
    // from the top, so it matches the y of BackgroundPixel.
    for (int row = window.height - 1; row >= 0; --row) {
        std::string line;
        for (int x = 0; x < window.width; ++x) {
            if (window.bits == 8) {
                line += static_cast<char>(PaletteIndex(window.number, x, row));
            } else {
                const Rgba c = BackgroundPixel(window.number, x, row);
                line += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
            }
        }
        line.resize(stride, '\0');
        bytes += line;
    }
    return bytes;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string& error)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // The :: picks the Windows function, which this function's own name hides here. A short write
    // counts as a failure too.
    const bool whole = file != INVALID_HANDLE_VALUE &&
                       ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!whole) error = "cannot write " + path + ": error " + std::to_string(GetLastError());
    return whole;
}

bool MakeFolders(const std::string& path, std::string& error)
{
    // The search starts at 3 to step over a drive's "C:\", so the path should begin with a drive
    // and use backslashes. For C:\a\b it makes C:\a, then C:\a\b: the last find gives npos, substr
    // takes the whole path and the loop ends.
    for (size_t at = path.find('\\', 3); ; at = path.find('\\', at + 1)) {
        const std::string folder = path.substr(0, at);
        if (!CreateDirectoryW(Wide(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            error = "cannot make " + folder + ": error " + std::to_string(GetLastError());
            return false;
        }
        if (at == std::string::npos) return true;
    }
}

bool Copy(const std::string& from, const std::string& to, std::string& error)
{
    if (CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE)) return true;
    error = "cannot copy " + from + " to " + to + ": error " + std::to_string(GetLastError());
    return false;
}

}  // namespace

Rgba BackgroundPixel(int number, int x, int y)
{
    const Window& window = WindowNumbered(number);
    if (window.bits == 8) return PaletteColour(PaletteIndex(number, x, y));
    // Red runs from 40 to 99 across and green from 48 to 87 down. Pixel (80, 45) of window 1,
    // which is 160 by 90, gives red 70, green 68 and blue 60 + 13 + 1 = 74.
    return {static_cast<uint8_t>(40 + x * 60 / window.width), static_cast<uint8_t>(48 + y * 40 / window.height),
            static_cast<uint8_t>(60 + (x ^ y) % 16 + number), 255};
}

std::string SimulatorFolder(const std::string& root) { return root + "\\" + kSimulator; }
std::string PanelFolder(const std::string& root) { return SimulatorFolder(root) + "\\Aircraft\\" + kAircraft + "\\Panel"; }
std::string GaugesFolder(const std::string& root) { return SimulatorFolder(root) + "\\Gauges"; }
std::string PanelConfig(const std::string& root) { return PanelFolder(root) + "\\panel.cfg"; }

std::string PanelText()
{
    std::string text =
        "// panel.cfg of the Kestrel K-2, made by the tests: four windows, the delivered pair, the cockpit\r\n"
        "// kit's controls, another maker's gauges and a module that is not there.\r\n"
        "\r\n[Window Titles]\r\n";
    for (const Window& window : kWindows) {
        char line[64];
        snprintf(line, sizeof line, "window%02d=%s\r\n", window.number, window.title);
        text += line;
    }
    text += "\r\n[Views]\r\nVIEW_FORWARD_WINDOWS=MAIN_PANEL\r\n";
    for (const Window& window : kWindows) {
        char section[128];
        snprintf(section, sizeof section, "\r\n[Window%02d]\r\nfile=%s\r\nsize_mm=%d", window.number, window.file,
                 window.sizeWidth);
        text += section;
        // Window 0 gets size_mm=480 alone, window 1 gets size_mm=320,200.
        if (window.sizeHeight) text += "," + std::to_string(window.sizeHeight);
        text += "\r\nposition=" + std::to_string(window.number) + "\r\nvisible=1\r\n";
        for (const Gauge& gauge : kGauges) {
            if (gauge.window != window.number) continue;
            // An empty gauge name drops the ! as well: gauge00=TAVR_TOGGLE, 16, 16 against
            // gauge03=OTHER_MAKER!OTHER_LIT, 180, 20.
            text += std::string(gauge.key) + "=" + gauge.module + (*gauge.gauge ? std::string("!") + gauge.gauge : "") +
                    ", " + std::to_string(gauge.x) + ", " + std::to_string(gauge.y) + "\r\n";
        }
    }
    return text;
}

bool Make(const std::string& given, const std::string& dist, const std::string& fixtures, std::string& error)
{
    std::string root = given;
    // MakeFolders looks for backslashes only, so the slashes must be turned before any path is
    // built from the root.
    for (char& c : root) c = c == '/' ? '\\' : c;
    if (!MakeFolders(PanelFolder(root), error) || !MakeFolders(GaugesFolder(root), error)) return false;
    if (!WriteFile(PanelConfig(root), PanelText(), error)) return false;
    for (const Window& window : kWindows) {
        if (!WriteFile(PanelFolder(root) + "\\" + window.file, BitmapFile(window), error)) return false;
    }
    const std::string gauges = GaugesFolder(root) + "\\";
    for (const char* module : {"TAVR_TOGGLE", "TAVR_BULB"}) {
        if (!Copy(dist + "\\" + module + ".gau", gauges + module + ".gau", error)) return false;
    }
    // The kit's modules come from a subfolder of dist but land beside the others.
    for (const char* module : {"BATTERY", "ALTERNATOR", "PUMP_L", "PUMP_R"}) {
        if (!Copy(dist + "\\kits\\cockpit\\" + module + ".gau", gauges + module + ".gau", error)) return false;
    }
    return Copy(fixtures + "\\OTHER_MAKER.gau", gauges + "OTHER_MAKER.gau", error);
}

}  // namespace test_aircraft
