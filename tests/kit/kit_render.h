// kit_render.h - the bench's render of a kit's own panel file, with the kit's modules beside it:
// what the tests of a kit on the bench hold against the modules' own bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "bench_test_support.h"
#include "bitmap_file_reader.h"
#include "canvas.h"
#include "kit_modules.h"
#include "panel_driver.h"
#include "png_file.h"

#include <fstream>
#include <iterator>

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
    std::ifstream in(KitFolder(kit) + "/" + kit + ".bmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BitmapFile background;
    std::string error;
    EXPECT_TRUE(ReadBitmapFile(bytes, &background, &error)) << kit << ".bmp: " << error;
    for (int y = 0; y < background.height * scale && y < height; ++y) {
        for (int x = 0; x < background.width * scale && x < width; ++x)
            plate.At(x, y) = background.At(x / scale, y / scale);
    }
    return plate;
}
