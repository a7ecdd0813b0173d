// wave_reader.cpp - the RIFF/WAVE chunk walk. No platform call: it builds natively too.
#include "wave_reader.h"

namespace {

constexpr uint32_t kRiffTag = 0x46464952;    // "RIFF"
constexpr uint32_t kWaveForm = 0x45564157;   // "WAVE"
constexpr uint32_t kFormatTag = 0x20746D66;  // "fmt "
constexpr uint32_t kDataTag = 0x61746164;    // "data"
constexpr uint32_t kRiffHeaderSize = 12;     // tag, size, form type
constexpr uint32_t kChunkHeaderSize = 8;     // tag, size
constexpr uint32_t kShortestFormat = 14;     // the format record up to its block alignment

// Byte by byte: chunks may start at any even offset, and the image is little-endian everywhere.
uint32_t WordAt(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

int ParseWaveImage(const uint8_t* image, uint32_t imageSize, const tWAVEFORMATEX** formatOut, const uint8_t** dataOut,
                   uint32_t* dataSizeOut)
{
    // Found only what this walk stores: a present out-parameter still at 0 is still wanted.
    if (formatOut) *formatOut = nullptr;
    if (dataOut) *dataOut = nullptr;
    if (dataSizeOut) *dataSizeOut = 0;

    if (imageSize < kRiffHeaderSize) return 0;
    if (WordAt(image) != kRiffTag || WordAt(image + 8) != kWaveForm) return 0;

    // The RIFF chunk ends where it says it does, unless the image ends first. 64 bits, so that no
    // declared size can wrap an offset.
    uint64_t end = uint64_t{8} + WordAt(image + 4);
    if (end > imageSize) end = imageSize;

    uint64_t cursor = kRiffHeaderSize;
    while (cursor < end) {
        // A chunk whose header or body runs past the end is refused, not cut short.
        if (end - cursor < kChunkHeaderSize) return 0;
        const uint8_t* chunk = image + cursor;
        const uint32_t tag = WordAt(chunk);
        const uint32_t size = WordAt(chunk + 4);
        const uint64_t body = cursor + kChunkHeaderSize;
        if (size > end - body) return 0;

        const bool dataWanted = (dataOut && !*dataOut) || (dataSizeOut && !*dataSizeOut);
        if (tag == kFormatTag && formatOut && !*formatOut) {
            // The first wanted "fmt " decides; a later one is never looked for.
            if (size < kShortestFormat) return 0;
            *formatOut = reinterpret_cast<const tWAVEFORMATEX*>(image + body);
            if (!dataWanted) return 1;
        } else if (tag == kDataTag && dataWanted) {
            // Both are written even when only one was still wanted.
            if (dataOut) *dataOut = image + body;
            if (dataSizeOut) *dataSizeOut = size;
            if (!formatOut || *formatOut) return 1;
        }
        cursor = body + size + (size & 1);  // an odd body is followed by one pad byte
    }
    return 0;
}
