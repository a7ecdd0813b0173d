// font_stb_truetype.cpp - stb_truetype's implementation, compiled once for gaugekit: the font's
// tables are read through it (font_face.cpp); its own rasteriser is not used.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
