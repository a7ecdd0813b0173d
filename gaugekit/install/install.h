// install.h - gaugekit NAME.kit --install PANEL_FOLDER, and --uninstall: a kit put into an
// aircraft and taken out again, with nothing of the aircraft's or the simulator's lost.
//
// PANEL_FOLDER holds the aircraft's panel.cfg; the simulator's Gauges folder is found from it (an
// aircraft's panel folder is <simulator>/Aircraft/<aircraft>/Panel) or given. Install puts the
// modules into Gauges and the kit's background beside panel.cfg, and adds the kit's window to
// panel.cfg as the host's next free window (or its gauge lines to a window the aircraft has), every
// other byte of the file as it was; a second install replaces exactly what the first wrote, in
// place. Before panel.cfg changes it is kept as a numbered backup beside it (panel.cfg.bak1, ...).
// What was written is kept in the panel folder's record (gaugekit.files), each module also in
// Gauges' own, so that uninstall takes out exactly that, and leaves what was changed since.
#pragma once

#include <string>

#include "make_kit.h"

namespace gaugekit {

// `gaugesFolder` empty: found from the panel folder.
KitOutcome InstallKit(const std::string& kitPath, const std::string& panelFolder, const std::string& gaugesFolder,
                      KitReport* report);
// Only the kit's name is taken from `kitPath`: the kit file need not be there any more.
KitOutcome UninstallKit(const std::string& kitPath, const std::string& panelFolder, const std::string& gaugesFolder,
                        KitReport* report);

}  // namespace gaugekit
