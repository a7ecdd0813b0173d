// module_maker.h - gaugekit: one kit module, stamped from the template module of its kind.
#pragma once

#include <stdint.h>

#include <string>

#include "kind_settings.h"
#include "kit/kit.h"

namespace gaugekit {

struct ModuleOrder {
    ModuleKind kind = ModuleKind::Switch;  // the module's kind, its template's (kind_module.h)
    unsigned positions = 0;                // a control's count, for a kind of several
    std::string gaugeName;                 // 1 to 32 characters: the file name without ".gau"
    std::string stateName;                 // "SWT" and five digits; "" for a light of its own settings
    uint32_t imageBase = 0;
    ModuleArt art;  // whole .bmp files and, for a control, a whole .wav file
    // The settings the module carries, where its kind's row says it has them.
    ControlSettings control{};
    LightSettings light{};
};

// The module's bytes: the template of its kind under the order's names (its gauge name, its
// export directory's name NAME.gau, its StateName and its version block's ProductName) and
// settings, moved to the order's image base through its relocations, with a resource section of
// the order's art, and a valid header checksum. False, with the reason in `error`, for an order no
// module can carry.
bool MakeModule(const ModuleOrder& order, std::string* module, std::string* error);

}  // namespace gaugekit
