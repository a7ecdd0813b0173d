// make_kit.h - gaugekit: a whole kit run, from the kit file to the folder of its modules.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "folder/folder_switch.h"
#include "kit/kit.h"
#include "layout/window_layout.h"

namespace gaugekit {

// The exit codes of a run.
enum KitOutcome : int {
    kKitMade = 0,
    kKitNotWritten = 1,  // the kit was good, but its folder could not be written
    kKitRefused = 2,     // the kit file, a name, its art or its layout is refused: nothing written
};

// What a run has to say: notes for the standard output, faults ("FILE:LINE: what is wrong") for
// the standard error, and on success the line that says what was written where.
struct KitReport {
    std::string kit;  // the kit file as the messages name it, whose lines they are in the order of
    std::vector<std::string> notes;
    std::vector<std::string> faults;
    std::string made;
};

// What a kit makes, in memory: its modules in the kit's order (each "NAME.gau" and its bytes) and
// each gauge's place. False, with the faults, when any gauge's art is refused or the kit cannot be
// laid out; the notes of the layout are added either way.
struct KitParts {
    std::vector<KitFile> modules;
    std::vector<Place> places;
    WindowLayout window;  // the places again, with the window's background
};
bool MakeKitParts(const Kit& kit, const std::string& kitDir, KitParts* parts, KitReport* report);

// Every file of the kit's folder, made from the kit alone, in memory: the modules in the kit's
// order, then panel.cfg, KIT.panel and KIT.zip. kitDir is the folder the kit's art= folders are
// relative to. False, with the faults, when any gauge's art is refused or the kit cannot be laid
// out; the notes of the layout are added either way.
bool MakeKitFiles(const Kit& kit, const std::string& kitDir, std::vector<KitFile>* files, KitReport* report);

// Writes the files into `folder` (made when missing), all of them or none, and removes every file
// an earlier run wrote there that this kit no longer makes and nobody changed since, saying each
// in `report`. A file the folder's record does not name as an earlier run's, unchanged, is never
// replaced: the run is refused, naming each such file, and nothing changes.
bool WriteKitFolder(const std::string& folder, const std::vector<KitFile>& files, KitReport* report, std::string* error);

// The whole run: reads and checks the kit file, makes every file, and only when all of it is
// good writes them into outDir, or into NAME/ beside the kit file when outDir is empty.
KitOutcome MakeKit(const std::string& kitPath, const std::string& outDir, KitReport* report);

// `gaugekit --art KIND [COLOUR] DIR`: writes a kind's generated pictures (and a switch's click)
// into DIR as the files an art= folder takes. A colour is given for a lamp only ("red" when none).
KitOutcome WriteGeneratedArt(const std::string& kind, const std::string& colour, const std::string& folder,
                             KitReport* report);

}  // namespace gaugekit
