// message_boxes.h - a gauge's message boxes in --render and --list: each is put on record (its
// caption, text and owner) and answered at once with its default button, OK for a box of one OK
// button, so a run meant for scripts never waits for a click no one is there to give.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "import_patch.h"

class MessageBoxAnswers {
public:
    MessageBoxAnswers();  // answers for the modules given to Answer() while it lives; one at a time
    ~MessageBoxAnswers();
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    // Points `module`'s MessageBoxA and MessageBoxW imports at the answers; the patches go into
    // `patches`, which must be let go before the module is unloaded.
    void Answer(HMODULE module, std::vector<std::unique_ptr<ImportPatch>>& patches);
    // The boxes answered since the last call, in order, each as one line:
    //     message box "Open Registry Create" (caption "TAVR Gauge Error", owner none) answered OK
    std::vector<std::string> Take();

    // Records one box and gives the answer; what the stand-ins of the patched functions call.
    int Record(HWND owner, const std::string& text, const std::string& caption, UINT style);

private:
    std::vector<std::string> answered_;
};
