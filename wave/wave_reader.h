// wave_reader.h - finds the format record and the samples inside a RIFF/WAVE image in memory.
#pragma once

#include <stdint.h>

// The platform's WAVEFORMATEX; the walk hands out its address and never looks inside.
struct tWAVEFORMATEX;

// Walks the chunks of the `imageSize` bytes at `image`. Each present out-parameter is set to 0
// first; on success `formatOut` holds the address of the "fmt " body, `dataOut` that of the
// "data" body and `dataSizeOut` the "data" chunk's size, all inside the image. Any of the three may
// be null. Returns 1 on success, 0 on failure, and never reads outside the image.
int ParseWaveImage(const uint8_t* image, uint32_t imageSize, const tWAVEFORMATEX** formatOut, const uint8_t** dataOut,
                   uint32_t* dataSizeOut);
