// wave_resource.h - finds a wave image among a loaded module's resources and walks it in place.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "wave_reader.h"

// Looks up the resource `name` of type "WAV" in `module` and walks it (ParseWaveImage). Returns
// 1 on success, 0 on failure; when the lookup itself fails the out-parameters are not touched.
// The results point into the resource image, which stays valid while the module is loaded.
int FindWaveResource(HMODULE module, const char* name, const tWAVEFORMATEX** formatOut, const uint8_t** dataOut,
                     uint32_t* dataSizeOut);
