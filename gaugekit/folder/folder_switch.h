// folder_switch.h - a run's files put into a folder together. Everything new is first written into
// a staging folder inside it (gaugekit.staging: each file made new, its bytes on the disk), then a
// journal there names every file to put in and to take away; only then are the files switched, by
// renames: the files they replace or remove are moved into the staging folder, the new ones moved
// into their places. A run stopped at any point (a kill, a power cut, a full disk, a file another
// program holds) leaves a staging folder that the next run, or the run itself, settles before it
// does anything else: without a journal the switch had not begun and the staging folder is
// removed; with one, the switch is completed, or where that cannot be done, undone. So the folder
// holds the earlier run's files or the new run's, never a mix, and nothing of the staging folder
// outlives the next run.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gaugekit {

// One file of a run: its name in the folder and its bytes.
using KitFile = std::pair<std::string, std::string>;

constexpr char kStagingFolderName[] = "gaugekit.staging";

struct FolderChange {
    std::vector<KitFile> put;        // written whole, in place of what stands there
    std::vector<std::string> take;   // removed
};

// Settles a switch a stopped run left in `folder` (see above), saying what it did in `notes`.
// False, with `error`, when a staging folder there is not one gaugekit made, or cannot be settled.
bool SettleFolder(const std::string& folder, std::vector<std::string>* notes, std::string* error);

// Makes the change: every file of `put` in its place, every name of `take` gone, or, with `error`
// naming the file and the system's reason, nothing changed. The caller holds the folder's lock, has
// settled it and has made sure that what the change replaces or removes may go.
bool SwitchFolder(const std::string& folder, const FolderChange& change, std::string* error);

}  // namespace gaugekit
