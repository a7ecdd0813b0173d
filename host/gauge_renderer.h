// gauge_renderer.h - draws a loaded gauge as the panel host does: the background bitmap its
// background element names, then, for each icon of the background's next-element list in list
// order, the picture that the icon's value selects.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "gauge_host.h"
#include "module_bitmap.h"

// The host's rule for an icon: a value that is a whole number from 0 to the picture count less one
// shows that picture; every other value (a fraction, a negative, one past the last picture, NaN)
// shows picture 0. So a lamp lights only for exactly 1, and a state word the switch never writes
// draws the lever down.
unsigned IconPicture(double value, uint32_t pictureCount);

// The host numbers an icon's pictures three apart from the first: picture 1 of 4096 is 4099.
constexpr uint32_t kIconBitmapStep = 3;
constexpr uint32_t IconPictureBitmap(uint32_t firstBitmap, unsigned picture)
{
    return firstBitmap + kIconBitmapStep * picture;
}

// Draws `bitmap` with its top-left corner at (x, y) of the canvas, each pixel as a `scale` x
// `scale` square, clipped to the canvas. Palette index 0 is left undrawn: what lies below shows.
void DrawBitmap(Canvas& canvas, const ModuleBitmap& bitmap, int x, int y, int scale);

// Draws the gauge of `host` with icon k of its next-element list showing the picture of
// `values[k]` (an icon past the values given shows picture 0): every element stands at the
// gauge's top-left corner, placed at (x, y), and a later icon covers an earlier one. Index 0 is
// undrawn in the background too, so the panel shows around a gauge. False, with `error` saying
// why, when a record or bitmap the host needs is missing or an entry of the list is no icon.
bool RenderGauge(const GaugeHost& host, const std::vector<double>& values, Canvas& canvas, int x, int y, int scale,
                 std::string* error);
// The same for a gauge of one icon, showing `value`.
bool RenderGauge(const GaugeHost& host, double value, Canvas& canvas, int x, int y, int scale, std::string* error);
// The same for the values the gauge's own value callbacks return now, one call for each icon.
bool RenderGauge(GaugeHost& host, Canvas& canvas, int x, int y, int scale, std::string* error);
