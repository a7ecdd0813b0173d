// click_capture_test.cpp - the click as DirectSound really plays it. This test's HOME holds an ALSA
// configuration that writes everything the sound device plays into a file (interleaved 32-bit
// float stereo at the device's rate); the test clicks the switch and reads the samples back.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "patched_switch.h"

namespace {

// The shipped click, in its own samples at 11025 per second: a quiet lead-in, a transient that
// rises from its onset to full scale and falls below an eighth of it, and a low tail.
constexpr double kClickRate = 11025;
constexpr double kClickSamples = 767;  // its whole length
constexpr double kOnsetToPeak = 49;    // samples 311 to 360
constexpr double kPeakToFall = 37;     // samples 360 to 397, the last at an eighth of full scale or more
constexpr DWORD kOnsetByte = 622;      // sample 311, in buffer bytes

std::string CaptureFile() { return FromEnvironment("CAPTURE_FILE"); }

long CaptureBytes()
{
    FILE* f = fopen(CaptureFile().c_str(), "rb");
    if (!f) return 0;
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fclose(f);
    return size;
}

// The left and right channels from byte `from` (a whole frame) on.
struct Capture {
    std::vector<float> left, right;
};
Capture ReadCapture(long from)
{
    Capture capture;
    FILE* f = fopen(CaptureFile().c_str(), "rb");
    if (!f) return capture;
    fseek(f, from, SEEK_SET);
    float frame[2];
    while (fread(frame, sizeof(frame), 1, f) == 1) {
        capture.left.push_back(frame[0]);
        capture.right.push_back(frame[1]);
    }
    fclose(f);
    return capture;
}

// Waits until the device has written `frames` more frames after byte `from`.
void WaitForCapture(long from, long frames)
{
    for (int waited = 0; CaptureBytes() < from + frames * 8 && waited < 10000; waited += 10) Sleep(10);
}

struct Transient {
    size_t peak;
    float left, right;  // the samples at the peak
};

// Every stretch louder than half scale, by its loudest frame.
std::vector<Transient> Transients(const Capture& c)
{
    std::vector<Transient> found;
    size_t lastLoud = 0;
    for (size_t i = 0; i < c.left.size(); ++i) {
        if (std::fabs(c.left[i]) < 0.5f) continue;
        if (found.empty() || i - lastLoud > 200) found.push_back({i, c.left[i], c.right[i]});
        if (std::fabs(c.left[i]) > std::fabs(found.back().left)) found.back() = {i, c.left[i], c.right[i]};
        lastLoud = i;
    }
    return found;
}

// First and one past the last frame that is not silent.
std::pair<size_t, size_t> Sounding(const Capture& c)
{
    auto loud = [](float x) { return x != 0.0f; };
    size_t first = std::find_if(c.left.begin(), c.left.end(), loud) - c.left.begin();
    size_t last = c.left.rend() - std::find_if(c.left.rbegin(), c.left.rend(), loud);
    return {first, std::max(first, last)};
}

// The first and the last frame in [from, to) at least as loud as `level`, or `to` when none is.
size_t FirstAtLeast(const Capture& c, size_t from, size_t to, float level)
{
    for (size_t i = from; i < to && i < c.left.size(); ++i)
        if (std::fabs(c.left[i]) >= level) return i;
    return to;
}
size_t LastAtLeast(const Capture& c, size_t from, size_t to, float level)
{
    size_t last = to;
    for (size_t i = from; i < to && i < c.left.size(); ++i)
        if (std::fabs(c.left[i]) >= level) last = i;
    return last;
}

float Loudest(const Capture& c, size_t from, size_t to)
{
    float loudest = 0;
    for (size_t i = from; i < to && i < c.left.size(); ++i) loudest = std::max(loudest, std::fabs(c.left[i]));
    return loudest;
}

// The switch, with its DirectSoundCreate passing through a proxy of the real device: every call
// reaches the platform, and the test learns the real buffer the module plays.
class CaptureTest : public PatchedSwitchTest<CaptureTest> {
protected:
    void SetUp() override
    {
        PatchedSwitchTest::SetUp();
        if (HasFatalFailure()) return;
        host.Install(0);
        host.Initialize();
        ASSERT_TRUE(SUCCEEDED(createResult_))
            << "no sound device (DirectSoundCreate gave " << Hex(createResult_) << "); is HOME's .asoundrc in place?";
        buffer_ = device_->created;
        ASSERT_NE(buffer_, nullptr) << "the module made no click buffer";
    }
    void TearDown() override { host.Kill(); }

    // Clicks the switch, then once more while the click still sounds, once its transient has
    // begun. Returns the play cursor at the second click, or 0 when the click ran out before the
    // cursor could be seen there (the platform mixes a few tens of milliseconds at a time). What lies
    // between the play and the write cursor is already on its way to the device, so the restart may
    // take hold anywhere up to the write cursor (`committed`, a byte), and later still by the click
    // samples that played between reading the cursors and the end of the second click (`late`): a
    // test that runs beside others can be held up there.
    DWORD ClickTwiceInTheTransient(DWORD& committed, double& late)
    {
        LARGE_INTEGER frequency, read, clicked;
        QueryPerformanceFrequency(&frequency);
        Click();
        for (bool playing = false;;) {
            DWORD play = 0, write = 0, status = 0;
            buffer_->GetStatus(&status);
            if (!(status & DSBSTATUS_PLAYING)) {
                EXPECT_TRUE(playing) << "the click did not play the module's buffer";
                return 0;
            }
            playing = true;
            QueryPerformanceCounter(&read);
            buffer_->GetCurrentPosition(&play, &write);
            if (play >= kOnsetByte) {
                Click();
                QueryPerformanceCounter(&clicked);
                committed = write;
                late = static_cast<double>(clicked.QuadPart - read.QuadPart) / frequency.QuadPart * kClickRate;
                return play;
            }
            Sleep(0);
        }
    }
    void Click()
    {
        int32_t result = -1;
        EXPECT_TRUE(host.Click(0, 0, &result));
        EXPECT_EQ(result, 0);
    }
    long Start() const { return CaptureBytes() / 8 * 8; }

    static HRESULT WINAPI DirectSoundCreateHook(LPCGUID guid, LPDIRECTSOUND* out, LPUNKNOWN outer)
    {
        Current().createResult_ = Current().create_.OriginalAs<decltype(&DirectSoundCreate)>()(guid, out, outer);
        if (SUCCEEDED(Current().createResult_)) {
            Current().device_ = std::make_unique<ProxyDevice>(Current().host.Recorder(), *out);
            *out = Current().device_.get();
        }
        return Current().createResult_;
    }

private:
    HRESULT createResult_ = E_FAIL;
    std::unique_ptr<ProxyDevice> device_;  // the proxy of the real device
    IDirectSoundBuffer* buffer_ = nullptr;
    const ImportPatch& create_ = Patch("dsound.dll", "DirectSoundCreate", &DirectSoundCreateHook);
};

// The device's rate, from how long one whole click sounds in the capture.
double DeviceRate(size_t soundingFrames) { return soundingFrames * kClickRate / kClickSamples; }

TEST_F(CaptureTest, AClickArrivesInTheCapture)
{
    const long start = Start();
    Click();
    WaitForCapture(start, 48000);
    const Capture capture = ReadCapture(start);
    const std::vector<Transient> transients = Transients(capture);
    ASSERT_EQ(transients.size(), 1u) << "in " << capture.left.size() << " frames";

    const auto [first, end] = Sounding(capture);
    const double rate = DeviceRate(end - first);
    const double perSample = rate / kClickRate;  // device frames per click sample
    const Transient& t = transients[0];
    const size_t window = static_cast<size_t>(100 * perSample);
    const size_t onset = FirstAtLeast(capture, t.peak - window, t.peak, 1.0f / 64);
    const size_t fall = LastAtLeast(capture, t.peak, t.peak + window, 1.0f / 8);
    const float lead =
        Loudest(capture, onset - static_cast<size_t>(250 * perSample), onset - static_cast<size_t>(5 * perSample));
    printf("one click: sounds %zu frames (%.0f per second); transient peaks at %.3f, rises over %.1f and falls "
           "over %.1f click samples; lead-in at most %.5f\n",
           end - first, rate, t.left, (t.peak - onset) / perSample, (fall - t.peak) / perSample, lead);
    EXPECT_TRUE(std::fabs(rate - 44100) < 441 || std::fabs(rate - 48000) < 480) << rate;
    // Full scale, in both channels alike, with the click's own rise and fall, after a quiet lead-in.
    EXPECT_GT(t.left, 0.9f);
    EXPECT_LT(t.left, 1.05f);
    EXPECT_FLOAT_EQ(t.right, t.left);
    EXPECT_NEAR((t.peak - onset) / perSample, kOnsetToPeak, 3);
    EXPECT_NEAR((fall - t.peak) / perSample, kPeakToFall, 3);
    EXPECT_LT(lead, 1.0f / 256);
}

// One buffer, rewound: the second click cuts the first short and starts from its first sample, so
// the two never sound together. The first's ring and tail would be heard in the second's lead-in.
TEST_F(CaptureTest, ASecondClickWhileTheFirstSoundsRestartsIt)
{
    DWORD cursor = 0, committed = 0;
    double late = 0;
    long start = 0;
    for (int attempt = 0; attempt < 10 && cursor == 0 && !HasFailure(); ++attempt) {
        start = Start();
        cursor = ClickTwiceInTheTransient(committed, late);
        if (cursor == 0) Sleep(300);  // let a missed attempt reach the file before the next one
    }
    ASSERT_FALSE(HasFailure());
    if (cursor == 0) GTEST_SKIP() << "the click never sounded past its transient long enough to click again";
    ASSERT_LT(cursor, 1534u);

    WaitForCapture(start, 48000);
    const Capture capture = ReadCapture(start);
    const std::vector<Transient> transients = Transients(capture);
    ASSERT_EQ(transients.size(), 2u) << "in " << capture.left.size() << " frames";

    const auto [first, end] = Sounding(capture);
    const size_t spacing = transients[1].peak - transients[0].peak;
    // The second click sounds whole after the first's cut: what sounds beyond the spacing is one click.
    const double rate = DeviceRate(end - first - spacing);
    const double cutSample = cursor / 2.0;
    const double spacingSamples = spacing * kClickRate / rate;
    printf("two clicks: second at buffer byte %lu (write cursor %lu), done %.1f click samples after the cursors were "
           "read; transients %zu frames apart (%.1f click samples), sounding %zu frames (%.0f per second), peaks %.3f "
           "and %.3f\n",
           static_cast<unsigned long>(cursor), static_cast<unsigned long>(committed), late, spacing, spacingSamples,
           end - first, rate, transients[0].left, transients[1].left);
    EXPECT_TRUE(std::fabs(rate - 44100) < 441 || std::fabs(rate - 48000) < 480) << rate;
    // The cut stands at the play cursor, or at most as far on as what was already committed.
    EXPECT_GE(spacingSamples, cutSample - 6) << "the second transient follows the cut by one lead-in";
    EXPECT_LE(spacingSamples, std::max(cutSample, committed / 2.0) + late + 6)
        << "the second transient follows the cut by one lead-in";
    // The first transient may be cut before its peak; the second sounds whole.
    EXPECT_GT(transients[1].left, 0.9f);
    EXPECT_LT(transients[1].left, 1.05f);
    // The second click's lead-in, from just after its start to just before its transient, is as
    // quiet as the click's own lead-in: nothing of the first click sounds under it.
    const double perSample = rate / kClickRate;
    const size_t quietFrom = transients[1].peak - static_cast<size_t>(300 * perSample);
    const size_t quietTo = transients[1].peak - static_cast<size_t>((kOnsetToPeak + 10) * perSample);
    const float lead = Loudest(capture, quietFrom, quietTo);
    printf("second lead-in: loudest %.5f over %zu frames\n", lead, quietTo - quietFrom);
    EXPECT_LT(lead, 1.0f / 256);
}

}  // namespace
