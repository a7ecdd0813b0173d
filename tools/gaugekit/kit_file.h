// kit_file.h - reading a kit file: one gauge a line, every line checked before anything is made.
//
//     # a comment runs from "#" or ";" to the end of its line
//     switch NAME STATE_NAME [at=X,Y] [art=DIR]
//     lamp   NAME STATE_NAME [COLOUR] [at=X,Y] [art=DIR]
//     lamp   NAME follows SWITCH [COLOUR] [at=X,Y] [art=DIR]
//
// A lamp follows a state name, or the switch of the kit it names; its colour is red unless given.
// at=X,Y places the gauge's top-left corner on the panel; art=DIR takes the builder's own pictures
// (and a switch's click) from DIR, a folder below the kit file's own. Lines end in LF, CR LF or CR.
// Every fault is reported as "FILE:LINE: what is wrong"; a lamp that follows a state name no switch
// of the kit publishes is allowed and reported as a note.
#pragma once

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit.h"

namespace gaugekit {

constexpr size_t kMaxKitGauges = 100;  // the panel lines number them gauge00 to gauge99
constexpr size_t kKitFileMaxBytes = 256 * 1024;
constexpr size_t kArtPathMax = 200;
constexpr char kDefaultColour[] = "red";
// The lamp colours, in the order messages list them.
const std::vector<std::string>& LampColours();

// The kit named `kitName` from the text of its file, which messages call `shown`. False, with
// every fault in `faults`, when the kit is refused; `kit` is then unspecified.
bool ParseKit(std::string_view text, const std::string& shown, const std::string& kitName, Kit* kit,
              std::vector<std::string>* faults);
// The kit file at `path`, which messages call by that path: the file must be a regular file named
// NAME.kit (its NAME a good kit name) of at most kKitFileMaxBytes.
bool ReadKit(const std::string& path, Kit* kit, std::vector<std::string>* faults);

}  // namespace gaugekit
