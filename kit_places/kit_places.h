// kit_places.h - a kit file's gauges and their places (at=X,Y) read from its text, and places written
// back into that text changing nothing else: its comments, order, spacing, line ends and every
// other field stay byte for byte. Portable C++ with no platform header, for every tool that writes
// a kit's places (the bench's designer) and gaugekit's reading alike.
//
// A line is read as gaugekit reads it: fields split by spaces and tabs, a comment from "#" or ";"
// to the end of the line, a field that starts with a quote running to the next quote, and a
// key="quoted value" running to its closing quote. A gauge line's first field is the word of a
// kind of the table of kinds ("switch", "lamp", ...), its second the gauge's NAME.
#pragma once

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

namespace kit_places {

struct KitGauge {
    size_t line = 0;    // counted from 1
    std::string kind;   // the kind's word
    std::string name;   // its NAME
    bool placed = false;  // the line gives at=
    std::string at;       // that field as written ("at=120,40"); "" when not placed
};

// The kit's window line, when it names a window of the aircraft's for its gauges.
struct KitWindowInto {
    bool given = false;
    std::string title;  // window into "TITLE"
    int number = -1;    // window into NUMBER
};

struct KitText {
    std::vector<KitGauge> gauges;  // in line order
    KitWindowInto into;
};

// The gauges of a kit file's bytes. False, with `error`, for bytes that are UTF-16 text (which
// this reading does not keep byte for byte) or hold a NUL byte.
bool ReadKitText(std::string_view bytes, KitText* text, std::string* error);

struct Placement {
    std::string name;
    int x = 0, y = 0;
};

// `bytes` with each gauge named in `places` given at=X,Y: the at= of its line replaced where it
// stands, or, on a line with none, " at=X,Y" put right after the line's last field, before any
// space and comment that follow. False, with `error`, when a name has no line or two, its line
// gives at= twice, or the bytes cannot be read as by ReadKitText; `out` is then unspecified.
bool WritePlaces(std::string_view bytes, const std::vector<Placement>& places, std::string* out, std::string* error);

// "at=120,40".
std::string AtField(int x, int y);

}  // namespace kit_places
