// kit_own_art_test.cpp - a kit whose gauges bring pictures and a click of their own (the fixture of
// own_art_fixture.cpp): each module carries exactly the pictures gaugekit accepted, in the
// modules' one form, and the builder's click, which the switch's own wave reader finds and the sound
// device takes; the rest it takes from the generated art; and the gauges work as the delivered do.
#include "click_sound.h"
#include "gauge_contract.h"
#include "kit_modules.h"
#include "module_bitmap.h"
#include "registry_fixture.h"
#include "test_support.h"
#include "wave_resource.h"

namespace {

// The file's bytes as uint8_t, the type the resource bytes are copied into, so that EXPECT_EQ can
// compare the two vectors whole.
std::vector<uint8_t> FileBytes(const std::string& path)
{
    const std::string bytes = ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

// Looks a gauge up by name among the rows of kOwnArtKit. The reference is to a constant table, so
// it stays good for the whole run.
const KitModule& Module(const std::string& gauge)
{
    for (const KitModule& m : kOwnArtKit)
        if (gauge == m.gauge) return m;
    // An unknown name fails the test but still has to return a row, since gtest's fatal assertions
    // only work in functions that return void. The caller goes on with the first module.
    ADD_FAILURE() << "no module " << gauge << " in the kit";
    return kOwnArtKit[0];
}

// Where the expected bytes are read from. Only Delivered changes the path, to the source tree's
// kinds folder; Own and Colour both read the kit's art folder, and the difference between them
// just tells the reader who made the picture.
enum class From { Own, Colour, Delivered };

struct PictureCase {
    const char* gauge;
    uint32_t id;
    const char* file;
    From from;
};

// gtest finds this by argument-dependent lookup and shows a failing case as its gauge and file
// instead of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.gauge << " " << c.file; }

// What the fixture's art folders hold and what each module takes from elsewhere.
const PictureCase kPictures[] = {
    {"OWN_SWITCH", 255, "background.bmp", From::Delivered}, {"OWN_SWITCH", 4096, "lever_down.bmp", From::Own},
    {"OWN_SWITCH", 4099, "lever_up.bmp", From::Own},        {"OWN_LAMP", 255, "background.bmp", From::Delivered},
    {"OWN_LAMP", 4096, "unlit.bmp", From::Delivered},       {"OWN_LAMP", 4099, "lit.bmp", From::Own},
    {"OWN_GREEN", 255, "background.bmp", From::Own},        {"OWN_GREEN", 4096, "unlit.bmp", From::Colour},
    {"OWN_GREEN", 4099, "lit.bmp", From::Colour},
};

class OwnPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(OwnPictureTest, TheModuleCarriesThePictureTheKitMadeOrTheDeliveredOne)
{
    const PictureCase& c = GetParam();
    const KitModule& m = Module(c.gauge);
    // Mapped as data only: the module's entry point does not run and its imports are not resolved,
    // which is enough to read resources.
    HMODULE module = LoadLibraryExA(KitModulePath(m).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << KitModulePath(m);
    // Type 2 is RT_BITMAP, given as a number as the resource's own id is.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(2));
    ASSERT_NE(found, nullptr) << c.id;
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    // Copied before FreeLibrary, because the locked pointer leads into the mapped module and dies
    // with it.
    std::vector<uint8_t> carried(data, data + SizeofResource(module, found));
    FreeLibrary(module);

    // A bitmap resource is its file without the 14-byte file header.
    const std::string file =
        c.from == From::Delivered
            ? SourcePath(std::string("kinds/") + RowOf(m.kind).folder + "/resources/" + c.file)
            : FromEnvironment("GAUGE_KIT_ART_own_art") + "/" + c.gauge + "/" + c.file;
    std::vector<uint8_t> expected = FileBytes(file);
    // The erase below needs at least 14 bytes, so a short or empty file has to stop the test here.
    ASSERT_GT(expected.size(), 14u);
    expected.erase(expected.begin(), expected.begin() + 14);
    EXPECT_EQ(carried, expected) << c.gauge << " bitmap " << c.id << " is not " << file;
}

// Names such as OWN_SWITCH_4096. gtest refuses duplicate names, so a gauge and id pair may stand
// in kPictures only once.
INSTANTIATE_TEST_SUITE_P(OwnArtKit, OwnPictureTest, testing::ValuesIn(kPictures), [](const auto& info) {
    return std::string(info.param.gauge) + "_" + std::to_string(info.param.id);
});

// The builder's colours, where the delivered pictures have others.
TEST(OwnPictureTest, TheBuildersColoursShow)
{
    // One pixel and the test its colour must pass. The lambdas capture nothing, which lets them
    // convert to a plain function pointer.
    struct Sample {
        const char* gauge;
        uint32_t id;
        int column, row;
        bool (*looks)(const RGBQUAD&);
        const char* what;
    };
    // The margins of 40 fit the fixture's recolouring. Orange turns a grey of 120 into 180,80,30,
    // and 180 > 80 + 40, while an unchanged grey has red equal to green and fails. Purple turns a
    // red of 200,40,40 into 150,20,200, which passes both comparisons. The brass is compared
    // exactly, since Plated puts that very colour into the table.
    const Sample samples[] = {
        {"OWN_SWITCH", 4096, 25, 85, [](const RGBQUAD& c) { return c.rgbRed > c.rgbGreen + 40; }, "an orange paddle"},
        {"OWN_SWITCH", 4099, 24, 12, [](const RGBQUAD& c) { return c.rgbRed > c.rgbGreen + 40; }, "an orange paddle"},
        {"OWN_LAMP", 4099, 13, 14,
         [](const RGBQUAD& c) { return c.rgbBlue > c.rgbGreen + 40 && c.rgbRed > c.rgbGreen + 40; }, "a violet lens"},
        {"OWN_GREEN", 255, 0, 0,
         [](const RGBQUAD& c) { return c.rgbRed == 150 && c.rgbGreen == 120 && c.rgbBlue == 60; }, "a brass plate"},
        {"OWN_GREEN", 4099, 13, 14, [](const RGBQUAD& c) { return c.rgbGreen > 200 && c.rgbRed < 150; },
         "a green lens"},
    };
    for (const Sample& s : samples) {
        HMODULE module = LoadLibraryExA(KitModulePath(Module(s.gauge)).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << s.gauge;
        ModuleBitmap bitmap;
        ASSERT_TRUE(bitmap.Load(module, s.id)) << bitmap.Error();
        const RGBQUAD c = bitmap.Colour(bitmap.Index(s.column, s.row));
        // Not fatal, so that each sample is still tried after one fails. The int casts print the
        // channels as numbers; a BYTE would be streamed as a character.
        EXPECT_TRUE(s.looks(c)) << s.gauge << " " << s.id << " at " << s.column << "," << s.row << " shows "
                                << int(c.rgbRed) << "," << int(c.rgbGreen) << "," << int(c.rgbBlue) << ", not "
                                << s.what;
        FreeLibrary(module);
    }
}

class OwnClickTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below use host without
    // checking that it loaded.
    void SetUp() override { ASSERT_TRUE(host.Load(KitModulePath(Module("OWN_SWITCH")))) << host.Error(); }
    GaugeHost host;
};

TEST_F(OwnClickTest, TheModuleCarriesTheBuildersClickAndItsWaveReaderFindsIt)
{
    DWORD size = 0;
    const uint8_t* image = ClickWaveImage(host.Module(), &size);
    ASSERT_NE(image, nullptr);
    const std::vector<uint8_t> carried(image, image + size);
    // The click is held against the fixture's own file, not the kit's art folder as the pictures
    // are: it must arrive byte for byte, with no conversion to another form.
    EXPECT_EQ(carried, FileBytes(FromEnvironment("GAUGE_KIT_FIXTURE_own_art") + "/switch_art/klick.wav"));

    const tWAVEFORMATEX* format = nullptr;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    ASSERT_EQ(FindWaveResource(host.Module(), "KLICK", &format, &samples, &sampleBytes), 1);
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(format);
    EXPECT_EQ(wave->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(wave->nChannels, 2);
    EXPECT_EQ(wave->nSamplesPerSec, 22050u);
    EXPECT_EQ(wave->wBitsPerSample, 8);
    // 1100 frames of 2 channels at 1 byte each make 2200 bytes, about 50 ms at 22050 frames a
    // second.
    EXPECT_EQ(sampleBytes, 2200u) << "1100 stereo frames of one byte a channel";
    // The reader must point into the resource itself. In this file the samples start after 44
    // bytes of headers and end exactly at the image's end, 2244, hence <= and not <.
    EXPECT_TRUE(samples > image && samples + sampleBytes <= image + size);
}

TEST_F(OwnClickTest, TheSoundDeviceTakesTheBuildersClick)
{
    // This program's HOME plays into ALSA's null device, so DirectSound has a device to make.
    IDirectSoundBuffer* buffer =
        CreateClickSound(nullptr, KitModulePath(Module("OWN_SWITCH")).c_str(), nullptr, "KLICK");
    ASSERT_NE(buffer, nullptr) << "no buffer for the builder's click";
    EXPECT_EQ(PlayClick(buffer, 0), 1);
    ReleaseClick(buffer);
}

TEST(OwnArtGaugesTest, TheSwitchFlipsAndBothLampsFollowIt)
{
    FreshSettings settings;
    GaugeHost hosts[3];
    const char* gauges[] = {"OWN_SWITCH", "OWN_LAMP", "OWN_GREEN"};
    // All three stand in one process, each in its own host, so a lamp can follow the switch while
    // both are loaded.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(hosts[i].Load(KitModulePath(Module(gauges[i])))) << hosts[i].Error();
    for (GaugeHost& host : hosts) host.Install(0);
    for (GaugeHost& host : hosts) host.Initialize();
    // Only the switch is clicked; the lamps must change by following it. The first 1.0 also shows
    // that it started at 0, and the odd number of clicks leaves it at 1, away from that start.
    for (double expected : {1.0, 0.0, 1.0}) {
        ASSERT_TRUE(hosts[0].Click());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hosts[i].Value(), expected) << gauges[i];
    }
    for (GaugeHost& host : hosts) host.Kill();
    // Read after every host is killed: position 1 as a four-byte little-endian word.
    EXPECT_EQ(ReadValue(Module("OWN_SWITCH").stateName), (StoredValue{REG_BINARY, {1, 0, 0, 0}}));
}

}  // namespace
