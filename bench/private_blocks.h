// private_blocks.h - the named file mappings an isolated run gives its modules: blocks with no
// name in the system at all, shared by name only among the run's own modules, so a switch and a
// lamp of one panel still meet in their block and no other process can ever open it.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "import_replacement.h"

class PrivateBlocks {
public:
    PrivateBlocks() = default;
    // Closes the run's own handles: a block lives on only in the handles its modules hold.
    ~PrivateBlocks();
    PrivateBlocks(const PrivateBlocks&) = delete;
    PrivateBlocks& operator=(const PrivateBlocks&) = delete;

    // CreateFileMappingA and OpenFileMappingA as a module of the run sees them: a name the run has
    // not seen makes a new unnamed mapping; a name it has gives a further handle to that one.
    HANDLE Create(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                  const char* name);
    HANDLE Open(DWORD access, BOOL inherit, const char* name);

private:
    std::map<std::string, HANDLE> blocks_;  // by name, the "Local\" namespace left off
};

// The stand-ins of CreateFileMappingA and OpenFileMappingA, acting on the PrivateBlocks given, and
// refusing every call while none is.
const std::vector<Replacement>& BlockReplacements();
void UsePrivateBlocks(PrivateBlocks* blocks);
