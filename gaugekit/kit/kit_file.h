// kit_file.h - reading a kit file: one gauge a line, every line checked before anything is made.
//
//     # a comment runs from "#" or ";" to the end of its line
//     switch      NAME STATE_NAME [start=down|up] [at=X,Y] [art=DIR]
//     lamp        NAME STATE_NAME [COLOUR] [at=X,Y] [art=DIR]
//     lamp        NAME follows SWITCH [COLOUR] [at=X,Y] [art=DIR]
//     lamp        NAME when CONDITION [COLOUR] [flash] [at=X,Y] [art=DIR]
//     switch3     NAME STATE_NAME [start=down|centre|up] [at=X,Y]
//     selector    NAME STATE_NAME LABEL,LABEL[,LABEL...] [start=LABEL] [at=X,Y]
//     button      NAME STATE_NAME "LEGEND" [COLOUR] [start=off|on] [when CONDITION] [at=X,Y]
//     annunciator NAME "LEGEND" [COLOUR] [size=WxH] [flash] when CONDITION [at=X,Y]
//     lamptest    SWITCH_OR_BUTTON
//
//     CONDITION := [any|all] TERM [TERM ...]     TERM := REF | REF=POSITION
//
// A lamp follows a state name, or the switch of the kit it names; its colour is red unless given.
// A condition's list runs to the first colour, option or key=value; a term names a control of the
// kit or a state name, and the position it holds in (a switch down/up, a switch3 down/centre/up, a
// selector a label, a button off/on, another panel's switch down, up or a number; a bare switch is
// up, a bare button on, a bare state name 1). A legend is quoted, "|" splitting it into two lines.
// Options follow the fixed fields in any order (a lamp's colour, as always, right after them).
// at=X,Y places the gauge's top-left corner on the panel; art=DIR takes the builder's own pictures
// (and a switch's click) from DIR, a folder below the kit file's own ("/" or "\" between its parts,
// quoted when it holds a space). Lines end in LF, CR LF or CR. The file is any text Notepad saves
// (kit_text.h); a comment is free text, legends, placards and labels take letters of any script,
// and every other word keeps to ASCII. Every fault is reported as "FILE:LINE: what is wrong", each
// line read on past its first, all of them in the order of the lines; a light on a state name no
// control of the kit publishes is allowed and reported as a note.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "lamp_colours.h"

namespace gaugekit {

constexpr size_t kMaxKitGauges = 100;  // the panel lines number them gauge00 to gauge99
constexpr size_t kKitFileMaxBytes = 256 * 1024;
constexpr size_t kArtPathMax = 200;
// A lamp's colour when its line names none: the first of the lamp colours, the delivered lamp's.
constexpr const char* kDefaultColour = kLampColours[0].name;
constexpr size_t kMaxLabelLength = 12;
// The lamp colours, in the order messages list them: the table of lamp colours (lamp_colours.inc).
const std::vector<std::string>& LampColours();
// The kind's word in a kit line, as its row of the table of kinds gives it: "switch", "switch3", ...
const char* KindWord(ModuleKind kind);
// "Η (U+0397), which the host cannot read: it reads panel.cfg in the ANSI code page (1252 here),
// which has no such letter": a character a title or a file name in panel.cfg cannot hold.
std::string OutsideHostCodePage(uint32_t code);
// A control's positions as a kit names them, in the order of their state words; none for a light.
std::vector<std::string> PositionNames(const KitGauge& gauge);

// The kit named `kitName` from the text of its file, which messages call `shown`. False, with
// every fault in `faults`, when the kit is refused; `kit` is then unspecified.
bool ParseKit(std::string_view text, const std::string& shown, const std::string& kitName, Kit* kit,
              std::vector<std::string>* faults);
// The kit file at `path`, which messages call by that path: the file must be a regular file named
// NAME.kit (".kit" in either case; its NAME a good kit name) of at most kKitFileMaxBytes.
bool ReadKit(const std::string& path, Kit* kit, std::vector<std::string>* faults);

// The kit file's line a message of the kit `shown` is on: LINE of "SHOWN:LINE: ...", 0 for one on
// the whole file ("SHOWN: ..."), INT_MAX for any other message (of the folder written, say).
int MessageLine(const std::string& shown, const std::string& message);
// The messages in the order of the kit's lines, those of one line as they were.
void InLineOrder(const std::string& shown, std::vector<std::string>* messages);

}  // namespace gaugekit
