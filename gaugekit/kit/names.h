// names.h - the names a kit gives: gauge names, state names and the kit's own name. Each check
// returns why the name cannot be used, or "" when it can.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

namespace gaugekit {

// A gauge name is the module's file name without ".gau", its gauge name, its ProductName and the
// name in its export directory, and it stands in panel lines "gaugeNN=FILE!GAUGE, x, y". So it is
// only upper-case letters, digits and "_" (Windows file names ignore case: two names that differ
// only in case would name one file), starts with a letter, and is at most 32 characters, which
// leaves the rest of the switch's 255-character module path to the gauges folder. It is none of
// the names Windows keeps for devices, and none of the delivered modules' names, whose files a kit
// module would replace in the simulator's Gauges folder.
constexpr size_t kGaugeNameMax = 32;
std::string GaugeNameError(std::string_view name);

// SWT and five digits.
std::string StateNameError(std::string_view name);

// A kit's name (NAME of NAME.kit) becomes the kit's folder, its zip file and the folder inside the
// zip, on Windows too: so it is any name Windows can give a folder and a file, in UTF-8.
constexpr size_t kKitNameMax = 200;
std::string KitNameError(std::string_view name);

// True for CON, PRN, AUX, NUL, COM0-COM9 and LPT0-LPT9 in any letter case, which Windows opens as
// devices whatever extension follows them.
bool IsDeviceName(std::string_view name);
// The part of a file name Windows matches against those device names: up to the first dot, without
// the spaces before it ("con .txt" opens the console too).
std::string_view DeviceStem(std::string_view fileName);

// The code point of UTF-8 `text` at `*at`, which moves past it; 0xFFFD for a malformed sequence.
uint32_t NextCodePoint(std::string_view text, size_t* at);

}  // namespace gaugekit
