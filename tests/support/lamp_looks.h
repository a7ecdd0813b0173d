// lamp_looks.h - how a lamp's lens looks in each colour a lamp is built in, lit and unlit: a test's
// own idea of the colour, not the generator's numbers, so that a lamp built in the wrong colour shows.
#pragma once

#include <algorithm>
#include <string>

// The lit lens: bright, in the lamp's hue. A white lamp glows near white.
inline bool LooksLit(const std::string& colour, int r, int g, int b)
{
    if (colour == "red") return r >= 200 && 2 * g < r && 2 * b < r;
    if (colour == "green") return g >= 200 && 3 * r < 2 * g && 3 * b < 2 * g;
    if (colour == "blue") return b >= 200 && 3 * r < 2 * b && 5 * g < 4 * b;
    if (colour == "amber") return r >= 200 && 2 * g >= r && 10 * g <= 9 * r && 2 * b < g;
    if (colour == "white") return std::min({r, g, b}) >= 190;
    return false;
}

// The unlit lens: dark glass of the lamp's hue; a white lamp's is a warm grey.
inline bool LooksUnlit(const std::string& colour, int r, int g, int b)
{
    if (std::max({r, g, b}) >= 170) return false;
    if (colour == "red") return r > 2 * g && r > 2 * b;
    if (colour == "green") return g > 2 * r && g > 2 * b;
    if (colour == "blue") return b > 2 * r && b > 2 * g;
    if (colour == "amber") return r > g && g > 2 * b;
    if (colour == "white") return r > b + 16 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
    return false;
}
