// click_image_test.cpp - the switch's click as stored in the module: a RIFF WAVE image of
// 16-bit mono PCM, a quiet lead-in, one sharp transient and a low tail.
#include <windows.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "modules_under_test.h"
#include "resource_reading.h"
#include "test_support.h"

namespace {

// Reads the stored click straight from the module's bytes. SetUp fetches the image and pins its
// size at 1590, which is what keeps the reads in Sample and in the header test inside it. The
// header test compares the fields at fixed offsets; the shape test then walks the samples behind
// that 56-byte header, so its findings mean something only while those offsets hold.
struct WaveField {
    uint32_t offset;
    uint32_t width;  // 2 or 4 bytes
    uint32_t value;
    const char* what;
};

const WaveField kWaveFields[] = {
    {0, 4, 0x46464952, "RIFF"},
    {4, 4, 1582, "RIFF size"},
    {8, 4, 0x45564157, "WAVE"},
    {12, 4, 0x20746D66, "fmt "},
    {16, 4, 16, "fmt size"},
    {20, 2, 1, "PCM"},
    {22, 2, 1, "channels"},
    {24, 4, 11025, "samples per second"},
    {28, 4, 22050, "bytes per second"},
    {32, 2, 2, "block alignment"},
    {34, 2, 16, "bits per sample"},
    {36, 4, 0x74636166, "fact"},
    {40, 4, 4, "fact size"},
    {44, 4, 767, "sample frames"},
    {48, 4, 0x61746164, "data"},
    {52, 4, 1534, "data size"},
};

class ClickTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        HMODULE module = Module(GetParam());
        ASSERT_NE(module, nullptr);
        image_ = ClickWaveImage(module, &size_);
        ASSERT_NE(image_, nullptr);
        ASSERT_EQ(size_, 1590u);
    }
    // Samples start after the 56-byte header; the last, n = 766, ends at 56 + 2 * 766 + 2 = 1590,
    // the image's end. memcpy avoids any need for alignment.
    int16_t Sample(int n) const
    {
        int16_t s;
        memcpy(&s, image_ + 56 + 2 * n, 2);
        return s;
    }
    const uint8_t* image_ = nullptr;
    DWORD size_ = 0;
};

TEST_P(ClickTest, HeaderFieldsAndChunkOffsets)
{
    for (const WaveField& f : kWaveFields) {
        // Zeroed first because a 2-byte field fills just the low half on this little-endian
        // platform.
        uint32_t value = 0;
        memcpy(&value, image_ + f.offset, f.width);
        EXPECT_EQ(value, f.value) << f.what << " at " << f.offset;
    }
    EXPECT_EQ(8u + 1582u, size_) << "the RIFF size ends the image at its last byte";
}

TEST_P(ClickTest, QuietLeadInOneSharpTransientAndALowTail)
{
    constexpr int kOnset = 311, kPeak = 360, kLastLoud = 397, kLength = 767;
    // Integer division gives 511 and 4095. Since lastLoud must be 397, the tail's peak has to lie
    // above 511 and below 4095.
    constexpr int kQuiet = 32767 / 64, kEighth = 32767 / 8;
    int loudestLeadIn = 0, firstFull = -1, lastLoud = -1, loudestTail = 0;
    for (int n = 0; n < kLength; ++n) {
        int s = abs(Sample(n));
        if (n < kOnset) loudestLeadIn = std::max(loudestLeadIn, s);
        if (Sample(n) == 32767 && firstFull < 0) firstFull = n;
        if (s >= kEighth) lastLoud = n;
        if (n > kLastLoud) loudestTail = std::max(loudestTail, s);
    }
    EXPECT_LT(loudestLeadIn, kQuiet);
    EXPECT_GE(abs(Sample(kOnset)), kQuiet) << "the transient starts at " << kOnset;
    EXPECT_EQ(firstFull, kPeak);
    EXPECT_EQ(lastLoud, kLastLoud);
    EXPECT_GT(loudestTail, kQuiet) << "a tail follows the transient";
}

INSTANTIATE_TEST_SUITE_P(Switches, ClickTest, testing::ValuesIn(ModuleFiles(ModuleKind::Switch)),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
