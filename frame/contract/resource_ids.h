// resource_ids.h - numbers of the gauge bitmaps, shared by the resource scripts and the gauge records.
// Plain macros: the resource compiler reads this file too. Without it an unknown name in a script
// silently becomes a string name instead of a number.
#pragma once

#define GAUGE_BACKGROUND_BITMAP 255   // drawn by the background element at all times
#define GAUGE_ICON_FIRST_BITMAP 4096  // the icon's picture 0; the host finds picture 1 from it
#define GAUGE_ICON_SECOND_BITMAP 4099
