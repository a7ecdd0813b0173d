// pixel_source.h - where a pixel of a drawn gauge comes from, and the colour that gives it: what a
// test of a drawing expects, taken from the module's own bitmaps.
#pragma once

#include <windows.h>

#include "canvas.h"

// The panel behind the gauge, or one of the gauge's bitmaps: its background or an icon picture.
enum class PixelSource { Panel, Background, Picture0, Picture1 };

// The colour of pixel (column, row) of the gauge in `module` when it comes from `source`: that
// bitmap's colour there, or `panel`. A source bitmap with an empty (index 0) pixel there is a
// mistake in the test case, and fails the test.
Rgba SourceColour(HMODULE module, PixelSource source, int column, int row, Rgba panel);
