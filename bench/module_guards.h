// module_guards.h - what --render and --list do to each module they load, before its first
// routine runs, and undo before it is unloaded: its registry and block calls kept to a run of the
// bench's own (unless the run is live), and its message boxes answered.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import_patch.h"
#include "isolated_run.h"
#include "message_boxes.h"

struct RunGuards {
    IsolatedRun* isolation = nullptr;    // null: the modules act on the real registry and blocks
    MessageBoxAnswers* boxes = nullptr;  // null: their message boxes are shown
};

class GuardedModules {
public:
    explicit GuardedModules(const RunGuards& guards) : guards_(guards) {}
    ~GuardedModules() { Release(); }
    GuardedModules(const GuardedModules&) = delete;
    GuardedModules& operator=(const GuardedModules&) = delete;

    // Guards `module` once, however many gauges of it a panel holds, and holds a reference to it,
    // so that it stays loaded for as long as its imports are patched. False, with `error`, when the
    // run cannot keep the module's state to itself.
    bool Guard(HMODULE module, std::string& error);
    // Puts back every import patched and lets go of the modules.
    void Release();

    MessageBoxAnswers* Boxes() const { return guards_.boxes; }

private:
    RunGuards guards_;
    std::map<HMODULE, std::vector<std::unique_ptr<ImportPatch>>> patches_;
};
