// wave_check.cpp - wave_check FILE: reads a builder's click with the switch's own wave reader, as the
// module will at initialise, and checks that it is PCM the sound device plays. Built natively for
// the kit tool. Prints what the click is and exits 0, or prints what is wrong and exits 1.
#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "wave_reader.h"

namespace {

constexpr long kMaxBytes = 128 * 1024;

uint32_t Field(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// Prints what is wrong; `format` is one of the literals below, with up to two numbers.
int Refuse(const char* format, unsigned long first = 0, unsigned long second = 0)
{
    printf(format, first, second);
    printf("\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return Refuse("usage: wave_check FILE");
    FILE* file = fopen(argv[1], "rb");
    if (!file) return Refuse("cannot be read");
    std::vector<uint8_t> image(kMaxBytes + 1);
    const size_t size = fread(image.data(), 1, image.size(), file);
    fclose(file);
    if (size > static_cast<size_t>(kMaxBytes)) return Refuse("more than %lu bytes; a click is at most that", kMaxBytes);

    const tWAVEFORMATEX* found = nullptr;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    if (!ParseWaveImage(image.data(), static_cast<uint32_t>(size), &found, &data, &dataSize))
        return Refuse("the switch's wave reader finds no \"fmt \" and \"data\" chunks in it: not RIFF WAVE, or a "
                      "chunk runs past the end");
    const uint8_t* format = reinterpret_cast<const uint8_t*>(found);
    const uint32_t formatSize = Field(format - 4, 4);
    if (formatSize < 16) return Refuse("its \"fmt \" chunk is %lu bytes; PCM needs 16", formatSize);
    const uint32_t tag = Field(format, 2), channels = Field(format + 2, 2), rate = Field(format + 4, 4);
    const uint32_t perSecond = Field(format + 8, 4), align = Field(format + 12, 2), bits = Field(format + 14, 2);
    if (tag != 1) return Refuse("its format is %lu, not PCM (1)", tag);
    if (channels != 1 && channels != 2) return Refuse("%lu channels; a click is mono or stereo", channels);
    if (bits != 8 && bits != 16) return Refuse("%lu bits per sample; a click has 8 or 16", bits);
    if (rate < 8000 || rate > 48000) return Refuse("%lu samples per second; a click has 8000 to 48000", rate);
    if (align != channels * bits / 8)
        return Refuse("block alignment %lu, not %lu (channels times bytes per sample)", align, channels * bits / 8);
    if (perSecond != rate * align)
        return Refuse("%lu bytes per second, not %lu (samples per second times block alignment)", perSecond,
                      rate * align);
    if (dataSize == 0) return Refuse("its \"data\" chunk holds no samples");
    if (dataSize % align)
        return Refuse("its \"data\" chunk of %lu bytes is not whole frames of %lu bytes", dataSize, align);
    printf("PCM, %s, %lu samples per second, %lu bits, %lu frames\n", channels == 1 ? "mono" : "stereo",
           static_cast<unsigned long>(rate), static_cast<unsigned long>(bits),
           static_cast<unsigned long>(dataSize / align));
    return 0;
}
