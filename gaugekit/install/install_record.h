// install_record.h - what an install put into an aircraft, kept as a block of the panel folder's
// record (gaugekit.files): the Gauges folder it wrote into, and the record of its edit of
// panel.cfg, line by line, which --uninstall takes back and a second install replaces in place.
// It lives beside panel.cfg, never in it: nothing the host reads marks the kit's window.
#pragma once

#include <string>
#include <vector>

#include "folder/file_record.h"
#include "panel_edits.h"

namespace gaugekit {

struct InstallEntry {
    std::string kit;     // the kit's name
    std::string gauges;  // the Gauges folder the modules went into
    bool ownWindow = true;
    panel_config::EditRecord edit;
};

// The block's name for a kit: "install NAME".
std::string InstallBlockName(const std::string& kit);
RecordBlock InstallBlock(const InstallEntry& entry);
// False when the block's lines are not an install gaugekit wrote.
bool ReadInstallBlock(const RecordBlock& block, InstallEntry* entry);

}  // namespace gaugekit
