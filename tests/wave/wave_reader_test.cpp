// wave_reader_test.cpp - the RIFF/WAVE chunk walk on small images built here, each ending right
// before an inaccessible page so that any read past its end faults, and the module's own click.
// The walk has no platform call, so its source is built into this program.
#include <string.h>

#include "test_support.h"
#include "wave_resource.h"

namespace {

// A copy of an image whose last byte is followed by a no-access page.
class GuardedImage {
public:
    explicit GuardedImage(const std::vector<uint8_t>& bytes)
    {
        const size_t page = 4096;
        size_t pages = (bytes.size() + page - 1) / page + 1;
        base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, pages * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD old = 0;
        uint8_t* guard = base_ + (pages - 1) * page;
        VirtualProtect(guard, page, PAGE_NOACCESS, &old);
        data_ = guard - bytes.size();
        if (!bytes.empty()) memcpy(data_, bytes.data(), bytes.size());
        size_ = static_cast<uint32_t>(bytes.size());
    }
    ~GuardedImage() { VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedImage(const GuardedImage&) = delete;
    GuardedImage& operator=(const GuardedImage&) = delete;
    const uint8_t* data() const { return data_; }
    uint32_t size() const { return size_; }

private:
    uint8_t* base_ = nullptr;
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
};

struct Chunk {
    const char* tag;         // four characters, compared as they stand
    uint32_t size;           // the size the chunk declares
    int64_t bodyBytes = -1;  // bytes of body written; -1: as declared, and a pad byte after an odd size
};

struct ImageCase {
    const char* name;
    std::vector<Chunk> chunks;
    const char* outs;  // which out-parameters are present: "FDS", "-DS", "F--", ...
    int result;
    // What the out-parameters hold afterwards: offsets into the image (0 for null) and the size.
    uint32_t format = 0, data = 0, dataSize = 0;
    int64_t riffSize = -1;  // -1: the number of bytes after the size field
    const char* riffTag = "RIFF";
    const char* form = "WAVE";
    int64_t length = -1;  // bytes of the image handed to the walk; -1: all that was built
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

void Put(std::vector<uint8_t>& image, uint32_t word)
{
    for (int i = 0; i < 4; ++i) image.push_back(static_cast<uint8_t>(word >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& image, const char* tag) { image.insert(image.end(), tag, tag + 4); }

std::vector<uint8_t> Build(const ImageCase& c)
{
    std::vector<uint8_t> image;
    PutTag(image, c.riffTag);
    Put(image, 0);
    PutTag(image, c.form);
    for (const Chunk& chunk : c.chunks) {
        PutTag(image, chunk.tag);
        Put(image, chunk.size);
        int64_t body = chunk.bodyBytes >= 0 ? chunk.bodyBytes : chunk.size + (chunk.size & 1);
        for (int64_t i = 0; i < body; ++i) image.push_back(static_cast<uint8_t>(0xA0 + i));
    }
    uint32_t riffSize = c.riffSize >= 0 ? static_cast<uint32_t>(c.riffSize) : static_cast<uint32_t>(image.size() - 8);
    for (int i = 0; i < 4; ++i) image[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    if (c.length >= 0) image.resize(static_cast<size_t>(c.length));
    return image;
}

// Offsets below: the RIFF header takes 12 bytes, each chunk header 8, so the first body is at 20.
const ImageCase kImages[] = {
    // The two chunks the walk acts on, in either order.
    {"usual order", {{"fmt ", 16}, {"data", 8}}, "FDS", 1, 20, 44, 8},
    {"data before fmt", {{"data", 8}, {"fmt ", 16}}, "FDS", 1, 36, 20, 8},
    {"shipped layout, fact skipped", {{"fmt ", 16}, {"fact", 4}, {"data", 1534}}, "FDS", 1, 20, 56, 1534},
    // The first wanted "fmt " decides.
    {"wanted fmt of 12 fails at once", {{"fmt ", 12}, {"data", 8}, {"fmt ", 16}}, "FDS", 0},
    {"fmt of 12 skipped when not wanted", {{"fmt ", 12}, {"data", 8}, {"fmt ", 16}}, "-DS", 1, 0, 40, 8},
    {"fmt of 13", {{"fmt ", 13}, {"data", 8}}, "FDS", 0},
    {"fmt of 14", {{"fmt ", 14}, {"data", 8}}, "FDS", 1, 20, 42, 8},
    {"fmt of 15 and its pad byte", {{"fmt ", 15}, {"data", 8}}, "FDS", 1, 20, 44, 8},
    {"later fmt skipped", {{"fmt ", 16}, {"fmt ", 18}, {"data", 8}}, "FDS", 1, 20, 70, 8},
    {"later short fmt skipped", {{"fmt ", 16}, {"fmt ", 2}, {"data", 8}}, "FDS", 1, 20, 54, 8},
    // Odd sizes are padded to even.
    {"size 3 at 12 puts the next chunk at 24", {{"junk", 3}, {"fmt ", 16}, {"data", 8}}, "FDS", 1, 32, 56, 8},
    {"odd data last, pad byte missing", {{"fmt ", 16}, {"data", 3, 3}}, "FDS", 1, 20, 44, 3},
    // Tags are exact, letter case and blank included.
    {"tags in other case skipped", {{"FMT ", 16}, {"Data", 8}, {"fmt ", 16}, {"data", 8}}, "FDS", 1, 60, 84, 8},
    {"fmt without its blank", {{"fmt\0", 16}, {"data", 8}}, "FDS", 0, 0, 44, 8},
    {"fmt without its blank, not wanted", {{"fmt\0", 16}, {"data", 8}}, "-DS", 1, 0, 44, 8},
    {"big-endian RIFX", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 0, 0, 0, -1, "RIFX"},
    {"riff in lower case", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 0, 0, 0, -1, "riff"},
    {"form wave in lower case", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 0, 0, 0, -1, "RIFF", "wave"},
    {"form AVI", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 0, 0, 0, -1, "RIFF", "AVI "},
    // The RIFF size bounds the walk.
    {"RIFF size 4", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 0, 0, 0, 4},
    {"RIFF size 0", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 0, 0, 0, 0},
    {"data at the end bound", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 20, 0, 0, 28},
    {"data beyond the end bound", {{"fmt ", 16}, {"junk", 3}, {"data", 8}}, "FDS", 0, 20, 0, 0, 39},
    {"trailing bytes after the RIFF chunk ignored", {{"fmt ", 16}, {"data", 8}, {"junk", 8}}, "FDS", 1, 20, 44, 8, 44},
    // An empty "data" chunk counts as still wanted.
    {"empty data after fmt succeeds", {{"fmt ", 16}, {"data", 0}, {"data", 8}}, "FDS", 1, 20, 44, 0},
    {"empty data before fmt is replaced", {{"data", 0}, {"fmt ", 16}, {"data", 8}}, "FDS", 1, 28, 52, 8},
    {"later data skipped", {{"data", 8}, {"data", 4}, {"fmt ", 16}}, "FDS", 1, 48, 20, 8},
    // Which out-parameters are present.
    {"none present: visits all and fails", {{"fmt ", 16}, {"data", 8}}, "---", 0},
    {"format only", {{"fmt ", 16}, {"data", 8}}, "F--", 1, 20},
    {"format only, later fmt skipped", {{"fmt ", 16}, {"fmt ", 2}}, "F--", 1, 20},
    {"data address only", {{"fmt ", 16}, {"data", 8}}, "-D-", 1, 0, 44},
    {"data size only", {{"data", 6}}, "--S", 1, 0, 0, 6},
    {"format and size", {{"data", 6}, {"fmt ", 16}}, "F-S", 1, 34, 0, 6},
    {"no data chunk", {{"fmt ", 16}, {"fact", 4}}, "FDS", 0, 20},
    {"no fmt chunk", {{"data", 8}, {"fact", 4}}, "FDS", 0, 0, 20, 8},
    // Nothing is read outside the image or the RIFF chunk.
    {"empty image", {}, "FDS", 0, 0, 0, 0, -1, "RIFF", "WAVE", 0},
    {"4 bytes", {}, "FDS", 0, 0, 0, 0, -1, "RIFF", "WAVE", 4},
    {"11 bytes", {}, "FDS", 0, 0, 0, 0, -1, "RIFF", "WAVE", 11},
    {"the RIFF header alone", {}, "FDS", 0},
    {"chunk header past the RIFF bound", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 20, 0, 0, 32},
    {"chunk header past the image", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 20, 0, 0, -1, "RIFF", "WAVE", 40},
    {"chunk size field past the image", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 20, 0, 0, -1, "RIFF", "WAVE", 38},
    {"data body past the RIFF bound", {{"fmt ", 16}, {"data", 8}}, "FDS", 0, 20, 0, 0, 40},
    {"data body past the image", {{"fmt ", 16}, {"data", 1000, 8}}, "FDS", 0, 20},
    {"fmt body past the image", {{"fmt ", 16, 10}}, "FDS", 0},
    {"skipped chunk past the image", {{"fmt ", 16}, {"LIST", 500, 4}, {"data", 8}}, "FDS", 0, 20},
    {"fmt size that would wrap", {{"fmt ", 0xFFFFFFF8, 16}, {"data", 8}}, "FDS", 0},
    {"data size that would wrap", {{"fmt ", 16}, {"data", 0xFFFFFFFF, 0}}, "FDS", 0, 20},
    {"RIFF size past the image, chunks inside", {{"fmt ", 16}, {"data", 8}}, "FDS", 1, 20, 44, 8, 0xFFFFFFFF},
    {"RIFF size past the image, data missing", {{"fmt ", 16}}, "FDS", 0, 20, 0, 0, 0xFFFFFFFF},
};

class ParseWaveImageTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ParseWaveImageTest, FindsWhatTheChunksHold)
{
    const ImageCase& c = GetParam();
    GuardedImage image(Build(c));
    // Sentinels: a present out-parameter is always written, an absent one never exists.
    const tWAVEFORMATEX* format = reinterpret_cast<const tWAVEFORMATEX*>(0xDEADBEEF);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(0xDEADBEEF);
    uint32_t dataSize = 0xDEADBEEF;
    const bool f = c.outs[0] == 'F', d = c.outs[1] == 'D', s = c.outs[2] == 'S';

    int result =
        ParseWaveImage(image.data(), image.size(), f ? &format : nullptr, d ? &data : nullptr, s ? &dataSize : nullptr);
    EXPECT_EQ(result, c.result);
    auto offset = [&](const void* p) {
        return p ? static_cast<uint32_t>(static_cast<const uint8_t*>(p) - image.data()) : 0u;
    };
    if (f) {
        EXPECT_EQ(offset(format), c.format) << "format";
    }
    if (d) {
        EXPECT_EQ(offset(data), c.data) << "data";
    }
    if (s) {
        EXPECT_EQ(dataSize, c.dataSize) << "data size";
    }
}

INSTANTIATE_TEST_SUITE_P(Images, ParseWaveImageTest, testing::ValuesIn(kImages),
                         [](const auto& info) { return TestName(std::to_string(info.index) + "_" + info.param.name); });

// The module's own click, found and walked in place through the platform's resources.
class KlickResourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(ModulePath("TAVR_TOGGLE").c_str());
        ASSERT_NE(module_, nullptr) << GetLastError();
        image_ = ClickWaveImage(module_, &size_);
        ASSERT_NE(image_, nullptr);
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    const uint8_t* image_ = nullptr;
    DWORD size_ = 0;
};

TEST_F(KlickResourceTest, GivesTheFormatAt20AndTheSamplesAt56)
{
    EXPECT_EQ(size_, 1590u);
    const tWAVEFORMATEX* format = nullptr;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    ASSERT_EQ(FindWaveResource(module_, "KLICK", &format, &data, &dataSize), 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(format), image_ + 20);
    EXPECT_EQ(data, image_ + 56);
    EXPECT_EQ(dataSize, 1534u);
    // 16-bit mono PCM at 11025 samples per second.
    const WAVEFORMATEX* pcm = reinterpret_cast<const WAVEFORMATEX*>(format);
    EXPECT_EQ(pcm->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(pcm->nChannels, 1);
    EXPECT_EQ(pcm->nSamplesPerSec, 11025u);
    EXPECT_EQ(pcm->nAvgBytesPerSec, 22050u);
    EXPECT_EQ(pcm->nBlockAlign, 2);
    EXPECT_EQ(pcm->wBitsPerSample, 16);
}

TEST_F(KlickResourceTest, RefusesTheClickCutShortAtEveryLength)
{
    const std::vector<uint8_t> whole(image_, image_ + size_);
    for (uint32_t length = 0; length < size_; ++length) {
        GuardedImage cut({whole.begin(), whole.begin() + length});
        const tWAVEFORMATEX* format = nullptr;
        const uint8_t* data = nullptr;
        uint32_t dataSize = 0;
        ASSERT_EQ(ParseWaveImage(cut.data(), cut.size(), &format, &data, &dataSize), 0) << "length " << length;
    }
    GuardedImage full(whole);
    uint32_t dataSize = 0;
    EXPECT_EQ(ParseWaveImage(full.data(), full.size(), nullptr, nullptr, &dataSize), 1);
    EXPECT_EQ(dataSize, 1534u);
}

TEST_F(KlickResourceTest, ANameTheModuleDoesNotHoldLeavesTheOutParameters)
{
    HMODULE lamp = LoadLibraryA(ModulePath("TAVR_BULB").c_str());
    ASSERT_NE(lamp, nullptr);
    struct NameCase {
        HMODULE module;
        const char* name;
    };
    const NameCase cases[] = {{module_, "KLACK"}, {module_, MAKEINTRESOURCEA(1)}, {lamp, "KLICK"}};
    for (const NameCase& c : cases) {
        const tWAVEFORMATEX* format = reinterpret_cast<const tWAVEFORMATEX*>(0xDEADBEEF);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(0xDEADBEEF);
        uint32_t dataSize = 0xDEADBEEF;
        EXPECT_EQ(FindWaveResource(c.module, c.name, &format, &data, &dataSize), 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(format), 0xDEADBEEFu);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data), 0xDEADBEEFu);
        EXPECT_EQ(dataSize, 0xDEADBEEFu);
    }
    FreeLibrary(lamp);
}

}  // namespace
