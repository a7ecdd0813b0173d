// resource_ids.h - numbers of the gauge bitmaps, shared by the resource scripts and the gauge records.
// Plain macros: the resource compiler reads this file too. Without it an unknown name in a script
// silently becomes a string name instead of a number.
#pragma once

#define GAUGE_BACKGROUND_BITMAP 255   // drawn by the background element at all times
#define GAUGE_ICON_FIRST_BITMAP 4096  // the icon's picture 0; the host finds picture 1 from it
#define GAUGE_ICON_SECOND_BITMAP 4099

// A gauge of more than one icon gives each its own base, 16 apart, with the same step from a base
// to its second picture as the first icon's: icon N draws GAUGE_ICON_FIRST_BITMAP + 16 * N for
// the value 0 and that plus 3 for the value 1.
#define GAUGE_ICON_BITMAP_STEP 16
#define GAUGE_ICON1_FIRST_BITMAP 4112
#define GAUGE_ICON1_SECOND_BITMAP 4115
#define GAUGE_ICON2_FIRST_BITMAP 4128
#define GAUGE_ICON2_SECOND_BITMAP 4131
#define GAUGE_ICON3_FIRST_BITMAP 4144
#define GAUGE_ICON3_SECOND_BITMAP 4147
#define GAUGE_ICON4_FIRST_BITMAP 4160
#define GAUGE_ICON4_SECOND_BITMAP 4163
#define GAUGE_ICON5_FIRST_BITMAP 4176
#define GAUGE_ICON5_SECOND_BITMAP 4179
#define GAUGE_ICON6_FIRST_BITMAP 4192
#define GAUGE_ICON6_SECOND_BITMAP 4195
#define GAUGE_ICON7_FIRST_BITMAP 4208
#define GAUGE_ICON7_SECOND_BITMAP 4211
