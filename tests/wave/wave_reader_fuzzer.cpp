// wave_reader_fuzzer.cpp - libFuzzer target for the wave chunk walk, built natively with the address
// and undefined-behaviour sanitizers. Each input is a whole image, walked with every choice of
// present out-parameters; what a success hands out must lie inside the image and name its chunk.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "fuzz_require.h"
#include "wave_reader.h"

namespace {

uint32_t WordAt(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// A body handed out by the walk: after a chunk header with `tag`, inside the image, and with its
// declared size inside the image too.
void RequireBody(const uint8_t* image, size_t size, const uint8_t* body, uint32_t tag, uint32_t* declared)
{
    Require(body >= image + 20 && body <= image + size);
    const size_t offset = static_cast<size_t>(body - image);
    Require(WordAt(body - 8) == tag);
    *declared = WordAt(body - 4);
    Require(*declared <= size - offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* image, size_t size)
{
    if (size > UINT32_MAX) return 0;
    for (unsigned present = 0; present < 8; ++present) {
        const tWAVEFORMATEX* format = reinterpret_cast<const tWAVEFORMATEX*>(1);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(1);
        uint32_t dataSize = 0xFFFFFFFF;
        const bool f = present & 1, d = present & 2, s = present & 4;
        const int result = ParseWaveImage(image, static_cast<uint32_t>(size), f ? &format : nullptr,
                                          d ? &data : nullptr, s ? &dataSize : nullptr);
        Require(result == 0 || result == 1);
        if (result == 0) continue;
        Require(f || d || s);  // with nothing wanted the walk cannot succeed
        Require(size >= 12 && WordAt(image) == 0x46464952 && WordAt(image + 8) == 0x45564157);
        uint32_t declared = 0;
        if (f) {
            Require(format != nullptr);
            RequireBody(image, size, reinterpret_cast<const uint8_t*>(format), 0x20746D66, &declared);
            Require(declared >= 14);
        }
        if (d) {
            Require(data != nullptr);
            RequireBody(image, size, data, 0x61746164, &declared);
            if (s) Require(dataSize == declared);
        }
        if (s && !d) Require(dataSize <= size);
    }
    return 0;
}
