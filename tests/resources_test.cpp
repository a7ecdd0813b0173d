// resources_test.cpp - the resources inside the built modules, read with the platform's own resource
// and version functions: the inventory, the bitmaps' form and pictures, the version block, the click.
// The cases are the delivered pair's; every module under test runs those of its kind.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "lamp_looks.h"
#include "modules_under_test.h"
#include "test_support.h"

namespace {

// Compares the bytes stored in the gauge modules with tables of expected sizes, headers, colours,
// pixels, strings and samples. Module() keeps each loaded DLL for the life of the program, so the
// raw pointers that FindIn() returns and Bitmap holds stay valid without being freed. The case
// tables name the delivered switch and lamp; they pass through ForEveryModule() before they become
// test parameters, while other suites run over ModuleFiles(). Bitmap and ParseNode() decode
// resource bytes in place, so their callers first assert that the resource was found. VersionTest
// also reads its block from the file by path into a buffer of its own.
constexpr WORD kEnglishUs = 1033;

// Each module, by its file, is loaded once per test program and stays loaded, as in the host.
HMODULE Module(const std::string& gauge)
{
    static std::map<std::string, HMODULE> loaded;
    // For a gauge not seen before, operator[] inserts a null handle, and the assignment through
    // this reference stores the loaded one. A failed load leaves null in the map, so the next call
    // tries again and callers have to check the result.
    HMODULE& module = loaded[gauge];
    if (!module) module = LoadLibraryA(ModulePath(gauge).c_str());
    return module;
}

// "2", "16" for numbered types and names, the string itself for named ones.
std::string ResourceId(LPCSTR id)
{
    // A numbered id is an integer carried in the pointer itself, with nothing above its low 16
    // bits. It must not be read as a string: id 255 arrives as address 255 and gives "255".
    return IS_INTRESOURCE(id) ? std::to_string(reinterpret_cast<uintptr_t>(id)) : std::string(id);
}

// Reverses ResourceId(), deciding by the first character alone: "4096" becomes the integer id
// 4096, "WAV" stays a string. For a named id the result points into the argument, so that string
// has to outlive the use of the result. A temporary built inside the lookup call lives long
// enough, until the full expression ends.
LPCSTR AsResourceId(const std::string& id)
{
    return isdigit(static_cast<unsigned char>(id[0])) ? MAKEINTRESOURCEA(std::stoi(id)) : id.c_str();
}

// A view into the loaded module's image, not a copy, so there is nothing to release. Null data
// means the resource was not found.
struct Resource {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

Resource FindIn(HMODULE module, const std::string& type, const std::string& name)
{
    // FindResourceExA takes the type before the name, whereas FindResourceA takes the name first.
    // Both are LPCSTR, so the compiler would not notice a swap.
    HRSRC found = FindResourceExA(module, AsResourceId(type), AsResourceId(name), kEnglishUs);
    // LoadResource only gives access to the image already mapped with the module, so no matching
    // release follows. The empty Resource returned below covers both a failed find and a failed
    // load.
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded) return {};
    return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

// ---- Inventory: every resource of the module, and nothing more.

struct InventoryCase {
    const char* gauge;
    const char* type;  // numbered types as their number: 2 bitmap, 16 version
    const char* name;
    uint32_t size;  // 0: the version block, whose size follows from its strings
};

// A bitmap's size is a 40-byte header, 256 colour entries of 4 bytes and the padded rows. For the
// switch that is 40 + 1024 + 56 * 95 = 6384, for the lamp 40 + 1024 + 32 * 29 = 1992.
const InventoryCase kInventory[] = {
    {"TAVR_TOGGLE", "2", "255", 6384},     {"TAVR_TOGGLE", "2", "4096", 6384}, {"TAVR_TOGGLE", "2", "4099", 6384},
    {"TAVR_TOGGLE", "WAV", "KLICK", 1590}, {"TAVR_TOGGLE", "16", "1", 0},      {"TAVR_BULB", "2", "255", 1992},
    {"TAVR_BULB", "2", "4096", 1992},      {"TAVR_BULB", "2", "4099", 1992},   {"TAVR_BULB", "16", "1", 0},
};

// GoogleTest finds this overload by argument type and prints the case with it when a test fails,
// instead of dumping the struct's bytes.
void PrintTo(const InventoryCase& c, std::ostream* out) { *out << c.gauge << " " << c.type << "/" << c.name; }

// Innermost of three nested enumeration callbacks; the LONG_PTR carries the address of the test's
// set through all of them. Each language adds its own entry, such as "2/255/1033", so a second
// language version of a known resource shows up as an extra. Returning TRUE keeps the enumeration
// going.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR type, LPCSTR name, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::set<std::string>*>(found)->insert(ResourceId(type) + "/" + ResourceId(name) + "/" +
                                                            std::to_string(language));
    return TRUE;
}

BOOL CALLBACK CollectName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR found)
{
    // Handing on the inner result means that a failure at the language level also stops the
    // enumeration of names and types, and so reaches the test as a FALSE from EnumResourceTypesA.
    return EnumResourceLanguagesA(module, type, name, CollectLanguage, found);
}

BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR found)
{
    return EnumResourceNamesA(module, type, CollectName, found);
}

class InventoryTest : public testing::TestWithParam<const char*> {};

TEST_P(InventoryTest, ModuleCarriesExactlyItsResourcesInEnglishUs)
{
    HMODULE module = Module(GetParam());
    ASSERT_NE(module, nullptr);
    std::set<std::string> found;
    EXPECT_TRUE(EnumResourceTypesA(module, CollectType, reinterpret_cast<LONG_PTR>(&found)));
    std::set<std::string> expected;
    for (const InventoryCase& c : ForEveryModule(kInventory)) {
        if (std::string(c.gauge) == GetParam()) expected.insert(std::string(c.type) + "/" + c.name + "/1033");
    }
    // Comparing whole sets catches both a missing resource and one that the table does not list.
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Modules, InventoryTest, testing::ValuesIn(ModuleFiles()),
                         [](const auto& info) { return TestName(info.param); });

class ResourceSizeTest : public testing::TestWithParam<InventoryCase> {};

TEST_P(ResourceSizeTest, FoundWithAndWithoutLanguageAtItsSize)
{
    const InventoryCase& c = GetParam();
    HMODULE module = Module(c.gauge);
    ASSERT_NE(module, nullptr);
    Resource resource = FindIn(module, c.type, c.name);
    ASSERT_NE(resource.data, nullptr) << "not found in language 1033";
    // Found also without naming a language, as the switch finds its click.
    EXPECT_NE(FindResourceA(module, AsResourceId(c.name), AsResourceId(c.type)), nullptr);
    if (c.size) {
        EXPECT_EQ(resource.size, c.size);
    } else {
        // The version block starts with a 16-bit count of its own length, which takes the place of
        // a fixed size because the strings differ between modules.
        uint16_t declared = 0;
        memcpy(&declared, resource.data, sizeof declared);
        EXPECT_EQ(resource.size, declared) << "the version block ends where its own length says";
    }
}

INSTANTIATE_TEST_SUITE_P(Inventory, ResourceSizeTest, testing::ValuesIn(ForEveryModule(kInventory)),
                         [](const auto& info) {
                             return TestName(info.param.gauge) + "_" + info.param.type + "_" + info.param.name;
                         });

// ---- Bitmaps: a packed 8-bit DIB, read in place.

struct Bitmap {
    explicit Bitmap(Resource r) : resource(r) {}
    // A bitmap resource starts directly with the info header, without the file header of a .bmp
    // file. The data must not be null here, or in any accessor that goes through it.
    const BITMAPINFOHEADER& Header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(resource.data); }
    RGBQUAD Colour(int index) const
    {
        RGBQUAD c;
        // The colour table follows the header, 4 bytes an entry, so entry 21 starts at byte 40 +
        // 84 = 124.
        memcpy(&c, resource.data + sizeof(BITMAPINFOHEADER) + 4 * index, sizeof c);
        return c;
    }
    bool Black(int index) const
    {
        RGBQUAD c = Colour(index);
        return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0;
    }
    int Width() const { return Header().biWidth; }
    int Height() const { return Header().biHeight; }
    // Column and row from the top-left corner; the rows are stored bottom row first.
    uint8_t At(int column, int row) const
    {
        // Rows are padded to a multiple of 4 bytes: a width of 53 takes 56 bytes, 29 takes 32.
        int stride = (Width() + 3) & ~3;
        // The 1024 bytes skipped are the colour table. In a 95-row picture, row 0 is stored last,
        // at 1064 + 94 * 56 = 6328. Column and row are not range-checked, and the formula holds
        // only for a positive height, which HeaderFields verifies.
        return resource.data[sizeof(BITMAPINFOHEADER) + 1024 + (Height() - 1 - row) * stride + column];
    }
    // The map holds only the indices that pixels really use, so tests can tell these from entries
    // that merely stand in the colour table.
    std::map<int, int> IndexCounts() const
    {
        std::map<int, int> counts;
        for (int row = 0; row < Height(); ++row)
            for (int column = 0; column < Width(); ++column) ++counts[At(column, row)];
        return counts;
    }
    Resource resource;
};

// Returns a Bitmap even when the resource is missing; test its resource.data before calling any
// accessor.
Bitmap LoadBitmap(const char* gauge, uint32_t id) { return Bitmap(FindIn(Module(gauge), "2", std::to_string(id))); }

enum class Table { Switch, LampIcon };

// Each lamp colour's lens ramp in its icon table: its dark rim at 12, its bright body at 21.
struct LensRamp {
    const char* colour;
    std::vector<int> dark, bright;
};

// The numbers are red, green, blue, the order in which the rgb lambda of
// ColourTableIsItsKindsSharedTable returns an entry, not the blue-first order of RGBQUAD.
const LensRamp kLensRamps[] = {
    {"red", {128, 0, 0}, {255, 0, 0}},           {"green", {0, 104, 28}, {24, 236, 80}},
    {"amber", {140, 78, 0}, {255, 170, 0}},      {"blue", {0, 40, 140}, {40, 120, 255}},
    {"white", {170, 160, 126}, {255, 246, 214}},
};

const LensRamp& LensRampOf(const std::string& colour)
{
    for (const LensRamp& ramp : kLensRamps)
        if (colour == ramp.colour) return ramp;
    // ADD_FAILURE marks the test as failed but lets it run on, so a valid reference still has to
    // be returned; the first ramp serves for that.
    ADD_FAILURE() << "no lens ramp for the colour \"" << colour << "\"";
    return kLensRamps[0];
}

struct BitmapCase {
    const char* gauge;
    uint32_t id;
    int width;
    int height;
    uint32_t imageSize;
    Table table;
};

// imageSize is the padded row length times the height: 56 * 95 = 5320 and 32 * 29 = 928. The
// lamp's background has the Switch table, only its two icon pictures have the LampIcon one.
const BitmapCase kBitmaps[] = {
    {.gauge = "TAVR_TOGGLE", .id = 255, .width = 53, .height = 95, .imageSize = 5320, .table = Table::Switch},
    {.gauge = "TAVR_TOGGLE", .id = 4096, .width = 53, .height = 95, .imageSize = 5320, .table = Table::Switch},
    {.gauge = "TAVR_TOGGLE", .id = 4099, .width = 53, .height = 95, .imageSize = 5320, .table = Table::Switch},
    {.gauge = "TAVR_BULB", .id = 255, .width = 29, .height = 29, .imageSize = 928, .table = Table::Switch},
    {.gauge = "TAVR_BULB", .id = 4096, .width = 29, .height = 29, .imageSize = 928, .table = Table::LampIcon},
    {.gauge = "TAVR_BULB", .id = 4099, .width = 29, .height = 29, .imageSize = 928, .table = Table::LampIcon},
};

void PrintTo(const BitmapCase& c, std::ostream* out) { *out << c.gauge << " bitmap " << c.id; }

// GoogleTest needs distinct names within a suite; the id keeps the three bitmaps of one gauge
// apart.
std::string BitmapName(const testing::TestParamInfo<BitmapCase>& info)
{
    return TestName(info.param.gauge) + "_" + std::to_string(info.param.id);
}

class BitmapFormTest : public testing::TestWithParam<BitmapCase> {
protected:
    void SetUp() override
    {
        // Checked first because a null module makes FindResourceExA search the test program
        // itself, and the failure would then look like a missing bitmap. A fatal failure in SetUp
        // keeps the test body from running, so the bodies can read the header without a check.
        ASSERT_NE(Module(GetParam().gauge), nullptr);
        ASSERT_NE(bitmap_.resource.data, nullptr);
    }
    // Initialised when the fixture is constructed, thus before SetUp runs, which is why SetUp can
    // check it.
    Bitmap bitmap_ = LoadBitmap(GetParam().gauge, GetParam().id);
};

TEST_P(BitmapFormTest, HeaderFields)
{
    const BITMAPINFOHEADER& h = bitmap_.Header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, GetParam().width);
    EXPECT_EQ(h.biHeight, GetParam().height) << "positive: bottom row first";
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(h.biSizeImage, GetParam().imageSize);
    EXPECT_EQ(h.biXPelsPerMeter, 2204);
    EXPECT_EQ(h.biYPelsPerMeter, 2204);
    // Zero means the full table for the bit depth, 256 entries at 8 bits. The fixed 1024 bytes in
    // Bitmap::At() and in the size check below depend on this.
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(h.biClrImportant, 0u);
    // An exact size: nothing may follow the last row of pixels.
    EXPECT_EQ(bitmap_.resource.size, 40u + 256 * 4 + GetParam().imageSize);
}

TEST_P(BitmapFormTest, BlackIsIndexZeroOnly)
{
    EXPECT_TRUE(bitmap_.Black(0));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bitmap_.Colour(i).rgbReserved, 0) << "entry " << i;
    // Only indices in use are checked, since the switch table itself holds black at 160 to 255. A
    // pixel using one of those would look black and still count as drawn in DrawnBounds(), which
    // goes by index 0 alone.
    for (auto [index, count] : bitmap_.IndexCounts()) {
        if (index == 0) continue;
        EXPECT_FALSE(bitmap_.Black(index)) << count << " pixels use black at index " << index;
    }
}

TEST_P(BitmapFormTest, ColourTableIsItsKindsSharedTable)
{
    // The switch's bitmaps and the lamp's background share one table, each lamp's icons another.
    Bitmap reference =
        GetParam().table == Table::Switch ? LoadBitmap("TAVR_TOGGLE", 255) : LoadBitmap(GetParam().gauge, 4096);
    ASSERT_NE(reference.resource.data, nullptr);
    EXPECT_EQ(memcmp(bitmap_.resource.data + 40, reference.resource.data + 40, 1024), 0);

    auto rgb = [&](int i) {
        RGBQUAD c = bitmap_.Colour(i);
        return std::vector<int>{c.rgbRed, c.rgbGreen, c.rgbBlue};
    };
    if (GetParam().table == Table::Switch) {
        EXPECT_EQ(rgb(1), (std::vector<int>{8, 8, 8}));
        EXPECT_EQ(rgb(31), (std::vector<int>{255, 255, 255}));
        // Entries 1 to 31 form a grey ramp. With the ends fixed at 8 and 255, the 30 steps average
        // 247 / 30, about 8.2, hence the allowed 7 to 9. Starting at 2 gives each entry a
        // predecessor in the ramp.
        for (int i = 2; i <= 31; ++i) {
            EXPECT_EQ(rgb(i)[0], rgb(i)[1]) << "grey " << i;
            EXPECT_EQ(rgb(i)[1], rgb(i)[2]) << "grey " << i;
            EXPECT_GE(rgb(i)[0] - rgb(i - 1)[0], 7) << "grey " << i;
            EXPECT_LE(rgb(i)[0] - rgb(i - 1)[0], 9) << "grey " << i;
        }
        for (int i = 32; i < 160; ++i) EXPECT_FALSE(bitmap_.Black(i)) << "entry " << i;
        for (int i = 160; i < 256; ++i) EXPECT_TRUE(bitmap_.Black(i)) << "entry " << i;
        // Entries from 160 on are black filler, so a pixel there would be a second black.
        for (auto [index, count] : bitmap_.IndexCounts()) EXPECT_LT(index, 160) << count << " pixels";
    } else {
        const LensRamp& ramp = LensRampOf(UnderTest(GetParam().gauge).colour);
        EXPECT_EQ(rgb(12), ramp.dark) << ramp.colour;
        EXPECT_EQ(rgb(21), ramp.bright) << ramp.colour;
        for (int i = 1; i <= 28; ++i) EXPECT_FALSE(bitmap_.Black(i)) << "entry " << i;
        // The icon table's filler is a dark grey rather than black, so it is compared by value.
        for (int i = 29; i < 256; ++i) EXPECT_EQ(rgb(i), (std::vector<int>{19, 19, 19})) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapFormTest, testing::ValuesIn(ForEveryModule(kBitmaps)), BitmapName);

// ---- What each picture shows.

struct Bounds {
    int left, top, right, bottom;
    // EXPECT_EQ on Bounds needs this. All four edges are inclusive.
    bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b)
{
    return out << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
}

Bounds DrawnBounds(const Bitmap& bitmap)  // of the pixels that are not index 0; {-1...} when none
{
    // The box starts inside out, so the first drawn pixel sets all four edges: in a 29 by 29
    // picture a pixel at 4,5 gives left min(29, 4) = 4 and right max(-1, 4) = 4.
    Bounds b{bitmap.Width(), bitmap.Height(), -1, -1};
    for (int row = 0; row < bitmap.Height(); ++row) {
        for (int column = 0; column < bitmap.Width(); ++column) {
            if (!bitmap.At(column, row)) continue;
            b = {std::min(b.left, column), std::min(b.top, row), std::max(b.right, column), std::max(b.bottom, row)};
        }
    }
    // Without a drawn pixel, left and top would still hold the width and height; replacing them
    // makes the result equal kWhollyBlack whatever the picture's size.
    return b.right < 0 ? Bounds{-1, -1, -1, -1} : b;
}

// UnlitLens and LitLens: the lens of the lamp's colour, dark glass or glowing (lamp_looks.h).
enum class Look { None, LightGrey, UnlitLens, LitLens, Grey };

// Look::None goes by the index, the other looks by the colour behind it.
bool Shows(const Bitmap& bitmap, int column, int row, Look look, const std::string& colour)
{
    RGBQUAD c = bitmap.Colour(bitmap.At(column, row));
    int r = c.rgbRed, g = c.rgbGreen, b = c.rgbBlue;
    // Neighbouring channels may differ by up to 23, which admits slightly tinted greys. Green then
    // stands for the brightness in the grey cases.
    bool greyish = abs(r - g) < 24 && abs(g - b) < 24;
    switch (look) {
    case Look::None:
        return bitmap.At(column, row) == 0;
    case Look::LightGrey:
        return greyish && g >= 150;
    case Look::Grey:
        return greyish && g >= 64;
    case Look::UnlitLens:
        return LooksUnlit(colour, r, g, b);
    case Look::LitLens:
        return LooksLit(colour, r, g, b);
    }
    return false;
}

struct Sample {
    int column, row;
    Look look;
};

struct PictureCase {
    const char* gauge;
    uint32_t id;
    Bounds drawn;  // {-1, -1, -1, -1}: wholly black
    std::vector<Sample> samples;
};

const Bounds kWhollyBlack{-1, -1, -1, -1};

// The samples tell the two lever positions apart. Down, the drawn rows start at 37, so 25,20 must
// be empty; up, they end at 58, so 24,80 must be. The bushing at 14,48 lies within the bounds of
// both.
const PictureCase kPictures[] = {
    {"TAVR_TOGGLE", 255, kWhollyBlack, {}},
    // Lever down: the paddle in the lower part, the bushing above it.
    {"TAVR_TOGGLE",
     4096,
     {.left = 1, .top = 37, .right = 50, .bottom = 93},
     {{25, 85, Look::LightGrey}, {25, 20, Look::None}, {14, 48, Look::Grey}}},
    // Lever up: the paddle in the upper part, the bushing below it.
    {"TAVR_TOGGLE",
     4099,
     {.left = 0, .top = 2, .right = 47, .bottom = 58},
     {{24, 12, Look::LightGrey}, {24, 80, Look::None}, {14, 48, Look::Grey}}},
    // The unlit lamp: a grey bezel that fills the frame, black only in the corners, a dark red lens.
    {"TAVR_BULB",
     255,
     {.left = 0, .top = 0, .right = 28, .bottom = 28},
     {{0, 0, Look::None},
      {28, 0, Look::None},
      {0, 28, Look::None},
      {28, 28, Look::None},
      {14, 1, Look::Grey},
      {1, 14, Look::Grey},
      {27, 14, Look::Grey},
      {14, 27, Look::Grey},
      {13, 14, Look::UnlitLens}}},
    {"TAVR_BULB", 4096, kWhollyBlack, {}},
    // The lit lens: a disc, so the corners of its square stay black.
    {"TAVR_BULB",
     4099,
     {.left = 4, .top = 5, .right = 23, .bottom = 24},
     {{13, 14, Look::LitLens}, {4, 5, Look::None}, {23, 5, Look::None}, {4, 24, Look::None}, {23, 24, Look::None}}},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.gauge << " bitmap " << c.id; }

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, DrawsWithinItsBoundsAndShowsItsParts)
{
    const PictureCase& c = GetParam();
    ASSERT_NE(Module(c.gauge), nullptr);
    Bitmap bitmap = LoadBitmap(c.gauge, c.id);
    ASSERT_NE(bitmap.resource.data, nullptr);
    EXPECT_EQ(DrawnBounds(bitmap), c.drawn);
    for (const Sample& s : c.samples) {
        // Looked up only for the failure message; Shows() reads the pixel again for itself.
        RGBQUAD colour = bitmap.Colour(bitmap.At(s.column, s.row));
        EXPECT_TRUE(Shows(bitmap, s.column, s.row, s.look, UnderTest(c.gauge).colour))
            << "pixel " << s.column << "," << s.row << " is index " << int(bitmap.At(s.column, s.row)) << " ("
            << int(colour.rgbRed) << ", " << int(colour.rgbGreen) << ", " << int(colour.rgbBlue) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, testing::ValuesIn(ForEveryModule(kPictures)), [](const auto& info) {
    return TestName(info.param.gauge) + "_" + std::to_string(info.param.id);
});

class LampPictureTest : public testing::TestWithParam<const char*> {};

TEST_P(LampPictureTest, LampBlackOnlyInTheCornersAroundTheBezel)
{
    ASSERT_NE(Module(GetParam()), nullptr);
    Bitmap background = LoadBitmap(GetParam(), 255);
    ASSERT_NE(background.resource.data, nullptr);
    for (int row = 0; row < 29; ++row) {
        for (int column = 0; column < 29; ++column) {
            if (background.At(column, row)) continue;
            // Steps to the nearest side edge plus steps to the nearest top or bottom edge. Pixel
            // 3,25 gives 3 + 3 = 6 and may be black; 14,1 gives 14 + 1 = 15, in the middle of the
            // top bezel, and may not.
            int fromCorner = std::min(column, 28 - column) + std::min(row, 28 - row);
            EXPECT_LE(fromCorner, 10) << "black pixel " << column << "," << row << " is not in a corner";
        }
    }
}

TEST_P(LampPictureTest, LitLensIsTwentyAcrossInItsDarkAndBrightColour)
{
    ASSERT_NE(Module(GetParam()), nullptr);
    Bitmap lit = LoadBitmap(GetParam(), 4099);
    ASSERT_NE(lit.resource.data, nullptr);
    // Twenty steps cover columns 4 to 23 and rows 5 to 24, the same inclusive bounds that
    // kPictures gives for the lit lens. A gap anywhere along either middle line fails.
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(lit.At(4 + i, 14), 0) << "middle row, column " << 4 + i;
        EXPECT_NE(lit.At(13, 5 + i), 0) << "middle column, row " << 5 + i;
    }
    std::map<int, int> counts = lit.IndexCounts();
    // Index 0 is the undrawn surround and would otherwise compete for the most used place.
    counts.erase(0);
    std::vector<std::pair<int, int>> byCount;
    // The count goes first in the pair so that the sort orders by it; sorting through reverse
    // iterators puts the largest count at the front.
    for (auto [index, count] : counts) byCount.push_back({count, index});
    std::sort(byCount.rbegin(), byCount.rend());
    ASSERT_GE(byCount.size(), 2u);
    // Compared as a set, since it does not matter which of the two colours covers more pixels. 12
    // and 21 are the rim and body entries whose colours LensRamp lists.
    EXPECT_EQ((std::set<int>{byCount[0].second, byCount[1].second}), (std::set<int>{12, 21}))
        << "the most used are " << byCount[0].second << " and " << byCount[1].second;
}

INSTANTIATE_TEST_SUITE_P(Lamps, LampPictureTest, testing::ValuesIn(ModuleFiles(GaugeKind::Lamp)),
                         [](const auto& info) { return TestName(info.param); });

// ---- Each icon picture lies exactly over its background.

struct CoverCase {
    const char* gauge;
    bool litLensCoversUnlit;
};

const CoverCase kCovers[] = {{"TAVR_TOGGLE", false}, {"TAVR_BULB", true}};

void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.gauge; }

class CoverTest : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, IconPicturesCoverTheBackgroundsFrame)
{
    ASSERT_NE(Module(GetParam().gauge), nullptr);
    Bitmap background = LoadBitmap(GetParam().gauge, 255);
    ASSERT_NE(background.resource.data, nullptr);
    for (uint32_t id : {4096u, 4099u}) {
        Bitmap picture = LoadBitmap(GetParam().gauge, id);
        ASSERT_NE(picture.resource.data, nullptr) << id;
        EXPECT_EQ(picture.Width(), background.Width()) << id;
        EXPECT_EQ(picture.Height(), background.Height()) << id;
    }
    // The switch ends here: its background is wholly black and has no lens to cover.
    if (!GetParam().litLensCoversUnlit) return;
    Bitmap lit = LoadBitmap(GetParam().gauge, 4099);
    const std::string colour = UnderTest(GetParam().gauge).colour;
    // Counted so that the test cannot pass by finding no lens at all: if LooksUnlit() matched no
    // pixel, the loop below would check nothing. A disc 20 pixels across covers about 314.
    int lensPixels = 0;
    for (int row = 0; row < background.Height(); ++row) {
        for (int column = 0; column < background.Width(); ++column) {
            RGBQUAD c = background.Colour(background.At(column, row));
            if (!LooksUnlit(colour, c.rgbRed, c.rgbGreen, c.rgbBlue)) continue;  // not the lens
            ++lensPixels;
            EXPECT_NE(lit.At(column, row), 0) << "unlit lens shows through at " << column << "," << row;
        }
    }
    // Most of the lens, 20 pixels across: the shadowed and the glinting glass may look otherwise.
    EXPECT_GT(lensPixels, 150) << "the background's lens";
}

INSTANTIATE_TEST_SUITE_P(Gauges, CoverTest, testing::ValuesIn(ForEveryModule(kCovers)),
                         [](const auto& info) { return TestName(info.param.gauge); });

// ---- The version block.

class VersionTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        DWORD handle = 0xdeadbeef;
        DWORD size = GetFileVersionInfoSizeA(ModulePath(GetParam()).c_str(), &handle);
        ASSERT_GT(size, 0u) << "error " << GetLastError();
        // The nonzero fill means that any byte the next call does not write will not pass for a
        // zero or a string's end.
        block_.assign(size, 0xbd);
        ASSERT_TRUE(GetFileVersionInfoA(ModulePath(GetParam()).c_str(), 0, size, block_.data()));
    }
    // VerQueryValueA returns pointers into this buffer, so it must not be resized while a test
    // uses them.
    std::vector<uint8_t> block_;
};

TEST_P(VersionTest, FixedPart)
{
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block_.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // Has to be fatal: the fields below may be read only once the block is known to hold the whole
    // structure.
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
    // Each version number is packed as two 16-bit halves, so 0x00010000 reads as 1 and 0, in line
    // with the "1.0" strings.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 0x00010004u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

struct VersionString {
    const char* key;
    const char* toggle;  // in TAVR_TOGGLE
    const char* bulb;    // in TAVR_BULB
};

// In this order in the module's one string table.
const VersionString kVersionStrings[] = {
    {"CompanyName", "TAVR Gauges Project", "TAVR Gauges Project"},
    {"FileDescription", "FS98 Gauge", "FS98 Gauge"},
    {"FileVersion", "1.0", "1.0"},
    {"LegalCopyright", "Copyright (C) 2026 TAVR Gauges Project", "Copyright (C) 2026 TAVR Gauges Project"},
    {"ProductName", "TAVR_TOGGLE", "TAVR_BULB"},
    {"ProductVersion", "1.0", "1.0"},
};

// A module carries the strings of the delivered module of its kind, but for its own name.
std::string Expected(const VersionString& s, const std::string& file)
{
    // A module other than the delivered pair differs only in ProductName, which is its gauge name;
    // every other string is taken from the column of its kind.
    const ModuleUnderTest& module = UnderTest(file);
    if (std::string(s.key) == "ProductName") return module.gauge;
    return module.kind == GaugeKind::Switch ? s.toggle : s.bulb;
}

// Looks each string up by its path, so it would notice neither an extra string nor a changed
// order. The test of the stored block covers those.
TEST_P(VersionTest, SixStringsAndTheTranslation)
{
    for (const VersionString& s : kVersionStrings) {
        char* value = nullptr;
        UINT length = 0;
        // The table's name is the language and code page in hex: 0409 is 1033, the language of the
        // resources, and 04b0 is 1200, Unicode. The translation pair checked below must agree with
        // it.
        std::string path = std::string("\\StringFileInfo\\040904b0\\") + s.key;
        ASSERT_TRUE(VerQueryValueA(block_.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) << s.key;
        EXPECT_EQ(std::string(value), Expected(s, GetParam())) << s.key;
    }
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04B0);
}

// One node of the block as stored: length, value length, type, key, value, children, 4-byte aligned.
struct VersionNode {
    std::wstring key;
    std::wstring text;  // the value of a text node, without its terminating NUL
    std::vector<uint8_t> bytes;
    std::vector<VersionNode> children;
};

// Rounds the offset from the start of the block, not the address itself, up to a multiple of 4.
// The root's key has 15 characters and a NUL, so it ends at 6 + 2 * 16 = 38 and its value starts
// at 40.
const uint8_t* Align4(const uint8_t* base, const uint8_t* p) { return base + ((p - base + 3) & ~3); }

// Reads one node and, by recursion, all below it. The base stays the start of the whole block at
// every depth, because alignment counts from there. The walk goes by the stored lengths and has no
// other bound, so it needs a well-formed block.
VersionNode ParseNode(const uint8_t* base, const uint8_t* p)
{
    uint16_t length, valueLength, type;
    memcpy(&length, p, 2);
    memcpy(&valueLength, p + 2, 2);
    memcpy(&type, p + 4, 2);
    VersionNode node;
    node.key = reinterpret_cast<const wchar_t*>(p + 6);
    const uint8_t* value = Align4(base, p + 6 + 2 * (node.key.size() + 1));
    // For text (type 1) the value length counts 16-bit characters, for binary it counts bytes. The
    // value "1.0" with its NUL is 4 characters, thus 8 bytes.
    size_t valueBytes = type == 1 ? 2u * valueLength : valueLength;
    // Without a value, the bytes at this place belong to whatever follows the node, so text stays
    // empty.
    if (type == 1 && valueLength) node.text = reinterpret_cast<const wchar_t*>(value);
    node.bytes.assign(value, value + valueBytes);
    // Children fill the rest of the node. If alignment carries the start to the node's end or
    // beyond, as it can for a leaf, the loop does not run.
    for (const uint8_t* child = Align4(base, value + valueBytes); child < p + length;) {
        uint16_t childLength;
        memcpy(&childLength, child, 2);
        // A zero length would leave child where it is and repeat the loop forever.
        if (!childLength) break;
        node.children.push_back(ParseNode(base, child));
        // A stored length leaves out the padding before the next sibling, so the step has to be
        // aligned as well.
        child = Align4(base, child + childLength);
    }
    return node;
}

// Widens character by character, which is right only for ASCII text such as the expected strings.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_P(VersionTest, StoredBlockHoldsOneTableOfTheSixStringsInOrder)
{
    Resource resource = FindIn(Module(GetParam()), "16", "1");
    ASSERT_NE(resource.data, nullptr);
    VersionNode root = ParseNode(resource.data, resource.data);
    EXPECT_EQ(root.key, L"VS_VERSION_INFO");
    EXPECT_EQ(root.bytes.size(), sizeof(VS_FIXEDFILEINFO));
    // Fatal, like the other count checks here, because the children are indexed right after.
    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& strings = root.children[0];
    const VersionNode& variables = root.children[1];
    EXPECT_EQ(strings.key, L"StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u) << "one string table";
    EXPECT_EQ(strings.children[0].key, L"040904b0");
    const std::vector<VersionNode>& entries = strings.children[0].children;
    ASSERT_EQ(entries.size(), std::size(kVersionStrings));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, Wide(kVersionStrings[i].key)) << "string " << i;
        EXPECT_EQ(entries[i].text, Wide(Expected(kVersionStrings[i], GetParam()))) << "string " << i;
    }
    EXPECT_EQ(variables.key, L"VarFileInfo");
    ASSERT_EQ(variables.children.size(), 1u);
    EXPECT_EQ(variables.children[0].key, L"Translation");
    // The two 16-bit words 0x0409 and 0x04B0 as stored, low byte first.
    EXPECT_EQ(variables.children[0].bytes, (std::vector<uint8_t>{0x09, 0x04, 0xB0, 0x04}));
}

INSTANTIATE_TEST_SUITE_P(Modules, VersionTest, testing::ValuesIn(ModuleFiles()),
                         [](const auto& info) { return TestName(info.param); });

// ---- The click: a RIFF WAVE image of 16-bit mono PCM.

struct WaveField {
    uint32_t offset;
    uint32_t width;  // 2 or 4 bytes
    uint32_t value;
    const char* what;
};

// Tags are written as little-endian words, so the first letter is the lowest byte: 0x52, "R", ends
// 0x46464952. The sizes interlock: 767 frames of 2 bytes make 1534, the samples start at 56, and
// 56 + 1534 = 1590, which is 8 more than the RIFF size.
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
        image_ = KlickImage(module, &size_);
        ASSERT_NE(image_, nullptr);
        // The tests read at fixed offsets without further checks; this size is what keeps them
        // inside the image.
        ASSERT_EQ(size_, 1590u);
    }
    // Accepts n from 0 to 766; the last sample takes bytes 1588 and 1589, the end of the image.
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
        // Cleared first because a 2-byte field fills only the low half of the word.
        uint32_t value = 0;
        memcpy(&value, image_ + f.offset, f.width);
        EXPECT_EQ(value, f.value) << f.what << " at " << f.offset;
    }
    EXPECT_EQ(8u + 1582u, size_) << "the RIFF size ends the image at its last byte";
}

TEST_P(ClickTest, QuietLeadInOneSharpTransientAndALowTail)
{
    // Positions are sample numbers. At 11025 samples per second the onset at 311 comes after about
    // 28 ms and the peak at 360 after about 33 ms.
    constexpr int kOnset = 311, kPeak = 360, kLastLoud = 397, kLength = 767;
    // Thresholds as fractions of full scale, in whole numbers: 511 and 4095.
    constexpr int kQuiet = 32767 / 64, kEighth = 32767 / 8;
    int loudestLeadIn = 0, firstFull = -1, lastLoud = -1, loudestTail = 0;
    for (int n = 0; n < kLength; ++n) {
        // Sample() is widened to int before abs, so even -32768 gives a correct 32768.
        int s = abs(Sample(n));
        if (n < kOnset) loudestLeadIn = std::max(loudestLeadIn, s);
        if (Sample(n) == 32767 && firstFull < 0) firstFull = n;
        // Overwritten by every loud sample, so it ends as the position of the last one, while
        // firstFull above keeps the first.
        if (s >= kEighth) lastLoud = n;
        if (n > kLastLoud) loudestTail = std::max(loudestTail, s);
    }
    // Together with the next check this fixes the onset exactly: every sample before 311 is below
    // 511 and the one at 311 is not.
    EXPECT_LT(loudestLeadIn, kQuiet);
    EXPECT_GE(abs(Sample(kOnset)), kQuiet) << "the transient starts at " << kOnset;
    EXPECT_EQ(firstFull, kPeak);
    // This also caps the tail: no sample after 397 reaches 4095, while the check below asks that
    // at least one exceeds 511.
    EXPECT_EQ(lastLoud, kLastLoud);
    EXPECT_GT(loudestTail, kQuiet) << "a tail follows the transient";
}

INSTANTIATE_TEST_SUITE_P(Switches, ClickTest, testing::ValuesIn(ModuleFiles(GaugeKind::Switch)),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
