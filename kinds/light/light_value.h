// light_value.h - when a light of its own settings is lit (a lamp on a condition, an annunciator, a
// lit button's light): by its LightSettings, from views of the blocks they name.
#pragma once

#include <stdint.h>

#include "gauge_contract.h"

// 1.0 while lit, else 0.0: while the lamp test holds, or while the terms hold, combined by the
// settings' mode, and, for a flashing light, the platform's clock is in the first half of a flash
// period. A term without a view does not hold. No system call but GetTickCount.
double __stdcall LightValueCallback(uint32_t parameter);

// Initialise: a view of the block of the lamp test and of each term, the blocks created where
// none is yet. A view already open (no kill since) is kept; a failed one is tried again next time.
void OpenLightViews();
// Kill: every view unmapped and cleared. The blocks' handles are kept, as the lamp keeps its own.
void CloseLightViews();
