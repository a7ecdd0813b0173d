// wave_resource.cpp - the platform's side of the wave reader: resource lookup, then the walk.
#include "wave_resource.h"

int FindWaveResource(HMODULE module, const char* name, const tWAVEFORMATEX** formatOut, const uint8_t** dataOut,
                     uint32_t* dataSizeOut)
{
    HRSRC found = FindResourceA(module, name, "WAV");
    if (!found) return 0;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return 0;
    const void* image = LockResource(loaded);
    if (!image) return 0;
    // The image is used in place and never unlocked or freed: it lives as long as the module.
    // Its real length bounds the walk, whatever its RIFF header claims.
    return ParseWaveImage(static_cast<const uint8_t*>(image), SizeofResource(module, found), formatOut, dataOut,
                          dataSizeOut);
}
