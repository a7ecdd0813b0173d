// composed_gauge.h - what the host must draw of a gauge whose icons show the values given, made
// from the module's bitmaps alone: the tests' own account of the drawing, to hold a render against.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "gauge_renderer.h"
#include "module_bitmap.h"
#include "resource_ids.h"
#include "wide_text.h"

// Draws the gauge of `module` with its corner at (left, top) of `canvas`, at `scale`: at each pixel
// the last of the pictures that is not index 0 there, of the background and then of icon k's
// picture for values[k] (1 selects picture 1, anything else picture 0; icon k's pictures from
// GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * k), as many icons as values are given.
inline void ComposeGauge(Canvas& canvas, HMODULE module, const std::vector<double>& values, int left, int top,
                         int scale)
{
    std::vector<ModuleBitmap> layers(1 + values.size());
    EXPECT_TRUE(layers[0].Load(module, GAUGE_BACKGROUND_BITMAP)) << layers[0].Error();
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t first = GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * static_cast<uint32_t>(i);
        EXPECT_TRUE(layers[i + 1].Load(module, IconPictureBitmap(first, values[i] == 1.0 ? 1 : 0)))
            << layers[i + 1].Error();
    }
    for (const ModuleBitmap& layer : layers) {
        for (int row = 0; row < layer.Height(); ++row) {
            for (int column = 0; column < layer.Width(); ++column) {
                if (!layer.Index(column, row)) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        int x = (left + column) * scale + dx, y = (top + row) * scale + dy;
                        if (canvas.Contains(x, y)) canvas.At(x, y) = layer.Opaque(layer.Index(column, row));
                    }
                }
            }
        }
    }
}

// The same for a module file (its path UTF-8, any name), loaded as data for the while.
inline void ComposeGauge(Canvas& canvas, const std::string& path, const std::vector<double>& values, int left, int top,
                         int scale)
{
    HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << path;
    ComposeGauge(canvas, module, values, left, top, scale);
    FreeLibrary(module);
}

// The number of pixels where `got` and `expected` differ, the first few of them failures on record.
inline int PixelsDiffering(const Canvas& got, const Canvas& expected, const std::string& what)
{
    if (got.Width() != expected.Width() || got.Height() != expected.Height()) {
        ADD_FAILURE() << what << ": " << got.Width() << " x " << got.Height() << ", not " << expected.Width() << " x "
                      << expected.Height();
        return got.Width() * got.Height();
    }
    int differing = 0;
    for (int y = 0; y < got.Height(); ++y) {
        for (int x = 0; x < got.Width(); ++x) {
            const Rgba a = got.At(x, y), b = expected.At(x, y);
            if (a == b) continue;
            if (differing++ < 5)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << int(a.r) << "," << int(a.g) << ","
                              << int(a.b) << "," << int(a.a) << ", not " << int(b.r) << "," << int(b.g) << ","
                              << int(b.b) << "," << int(b.a);
        }
    }
    return differing;
}
