// pixel_source.cpp - the expected colour of a drawn pixel, from the module's own bitmaps.
#include "pixel_source.h"

#include <gtest/gtest.h>

#include "gauge_contract.h"
#include "gauge_renderer.h"
#include "module_bitmap.h"

// Loads the bitmap that the source stands for, anew at each call, and turns the pixel's palette
// index into a colour; the panel needs no bitmap and returns at once.
Rgba SourceColour(HMODULE module, PixelSource source, int column, int row, Rgba panel)
{
    if (source == PixelSource::Panel) return panel;
    const uint32_t id = source == PixelSource::Background ? GAUGE_BACKGROUND_BITMAP
                        : source == PixelSource::Picture0 ? IconPictureBitmap(GAUGE_ICON_FIRST_BITMAP, 0)
                                                          : IconPictureBitmap(GAUGE_ICON_FIRST_BITMAP, 1);
    ModuleBitmap bitmap;
    if (!bitmap.Load(module, id)) {
        // The failure is on record; the panel colour only gives the caller a value to go on with.
        ADD_FAILURE() << bitmap.Error();
        return panel;
    }
    const uint8_t index = bitmap.Index(column, row);
    EXPECT_NE(index, 0) << "the case names an empty pixel " << column << "," << row << " of bitmap " << id;
    return bitmap.Opaque(index);
}
