// kit_render.h - the bench's render of a kit's own panel file, with the kit's modules beside it:
// what the tests of a kit on the bench hold against the modules' own bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "bench_test_support.h"
#include "canvas.h"
#include "kit_modules.h"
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
