// module_check.h - what a linked gauge module must be for the host's machine to load it, read from
// its headers: no start-up code, unwind tables or TLS, imports of the system's own DLLs only,
// exactly the two records exported under the module's own name, and the layout of the era's
// compilers (the sections, alignments, subsystem version and flags, the directories in .rdata).
// The instructions are checked apart, on the disassembly (scripts/build/check-module).
#pragma once

#include <string>
#include <string_view>

#include "pe_file.h"

namespace pe {

// Why the module `fileName` (e.g. "TAVR_TOGGLE.gau") cannot be a gauge module, or "" when it can:
// the first fault found, the layout before what the directories hold.
std::string ModuleLayoutFault(const File& file, std::string_view fileName);

}  // namespace pe
