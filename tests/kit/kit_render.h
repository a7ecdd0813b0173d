// kit_render.h - the bench's render of a kit's own panel file, with the kit's modules beside it:
// what the tests of a kit on the bench hold against the modules' own bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "bench_test_support.h"
#include "bitmap_file_reader.h"
#include "canvas.h"
#include "composed_gauge.h"
#include "kit_modules.h"
#include "panel_driver.h"
#include "png_file.h"

// Runs panelbench --render on the panel file gaugekit wrote for `kit` (KIT.panel in its folder) at
// `scale`, after `clicks` (the --click arguments, or none), and reads the frame it wrote; `status`
// is what the bench printed, the status line of every gauge's icon values.
inline void RenderKit(const std::string& kit, const std::string& clicks, int scale, Canvas& frame, std::string& status)
{
    const std::string png = WorkPath(kit + "-render.png"), folder = KitFolder(kit);
    DeleteFileA(png.c_str());
    std::string output;
    DWORD code = RunProgramCapturing(Quoted(Bench()) + " " + Quoted(folder + "/" + kit + ".panel") + " --gauges " +
                                         Quoted(folder) + " --render " + Quoted(png) + " --scale " +
                                         std::to_string(scale) + (clicks.empty() ? "" : " --click ") + clicks,
                                     output);
    ASSERT_EQ(code, 0u) << output;
    status = output;
    ASSERT_TRUE(ReadPng(png, frame)) << png;
    DeleteFileA(png.c_str());
}

// What the bench draws under a kit's gauges: the window's background in the kit's folder (KIT.bmp,
// read by the tests' own reader of bitmaps) at `scale`, from the panel's top-left corner, and the
// plain panel beyond it.
inline Canvas KitPlate(const std::string& kit, int width, int height, int scale)
{
    Canvas plate(width, height, kPanelColour);
    const std::string bytes = ReadAll(KitFolder(kit) + "/" + kit + ".bmp");
    BitmapFile background;
    std::string error;
    EXPECT_TRUE(ReadBitmapFile(bytes, &background, &error)) << kit << ".bmp: " << error;
    for (int y = 0; y < background.height * scale && y < height; ++y) {
        for (int x = 0; x < background.width * scale && x < width; ++x)
            plate.At(x, y) = background.At(x / scale, y / scale);
    }
    return plate;
}

// The status line the bench prints for a kit's gauges at `values`, each gauge's icon values in
// list order: "BATTERY 1   LANDING 0,1 ...".
inline std::string StatusLine(std::span<const KitModule> kit, const std::vector<std::vector<int>>& values)
{
    std::string line;
    for (size_t i = 0; i < values.size() && i < kit.size(); ++i) {
        line += std::string(i ? "   " : "") + kit[i].gauge + " ";
        for (size_t k = 0; k < values[i].size(); ++k) line += (k ? "," : "") + std::to_string(values[i][k]);
    }
    return line + "\r\n";
}

// What the host draws at each pixel of a kit's panel for its gauges at `values`: each gauge's
// background, then each of its icons' picture for its value, in list order, index 0 left undrawn,
// over the window's background.
inline Canvas Composed(std::span<const KitModule> kit, const std::vector<std::vector<int>>& values, int width,
                       int height, int scale)
{
    Canvas panel = kit.empty() ? Canvas(width, height, kPanelColour) : KitPlate(kit[0].kit, width, height, scale);
    for (size_t i = 0; i < kit.size() && i < values.size(); ++i) {
        const KitModule& m = kit[i];
        SCOPED_TRACE(m.gauge);
        ComposeGauge(panel, KitModulePath(m), std::vector<double>(values[i].begin(), values[i].end()), m.x, m.y, scale);
    }
    return panel;
}
