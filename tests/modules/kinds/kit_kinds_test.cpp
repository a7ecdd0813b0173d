// kit_kinds_test.cpp - the modules gaugekit makes of a kit of every kind (kits/cockpit.kit), each
// checked by what its kind must be: the platform functions it imports, exactly the resources its
// records name (every icon's two pictures, a control's click, the version block), every picture an
// uncompressed 8-bit bitmap of the gauge's size whose colour 0 is black and no other black index
// is drawn, the first picture of each new icon wholly empty and each second one drawn and unlike
// the others, and the version block under the gauge's own name.
#include <set>
#include <string>
#include <vector>

#include "../resources/resource_reading.h"
#include "gauge_geometry.h"
#include "pe_image.h"
#include "test_support.h"

namespace {

// Checks every module listed in kit_modules.inc against expectations worked out from its Kind. The
// fixture opens a module twice over, as a plain image for reading imports and resources and
// through a GaugeHost for its icon records. The first bitmap number of each icon, collected from
// the host, then drives both the resource test and the picture test, so records and resources are
// held against each other. Helper functions turn the Kind into the import set, the size and the
// rules for blank pictures and the click sound.
enum class Kind { Switch, Lamp, SwitchStart, Switch3, Selector, Button, Annunciator, Light };

struct KitModule {
    // Serves as the test's name and as the product name expected in the version block.
    const char* gauge;
    const char* file;  // below the distribution folder
    Kind kind;
};
// Turns each entry of the included list into one KitModule initialiser and ignores the six
// arguments this test has no use for. The kit and gauge must be string literals, since the path is
// joined by the compiler: kit "A" and gauge "B" give "kits/A/B". The trailing comma separates the
// entries.
#define GAUGE_KIT_MODULE(kit, kind, gauge, state, colour, base, x, y, art) {gauge, "kits/" kit "/" gauge, Kind::kind},
const KitModule kModules[] = {
#include "kit_cockpit/kit_modules.inc"
};
#undef GAUGE_KIT_MODULE
void PrintTo(const KitModule& m, std::ostream* os) { *os << m.gauge; }

// Works by exclusion: a kind added to the enum counts as a control, and is expected to carry the
// click sound, unless it is named here.
bool IsControl(Kind kind) { return kind != Kind::Lamp && kind != Kind::Annunciator && kind != Kind::Light; }
// The kinds whose icons are all new: picture 0 of each wholly empty. (A switch's lever down and a
// lamp's unlit picture are the delivered ones'.)
bool HasBlankFirstPictures(Kind kind)
{
    return kind == Kind::Switch3 || kind == Kind::Selector || kind == Kind::Button || kind == Kind::Annunciator;
}

// Flattens the import list to "DLL!function" strings. Only the DLL part is folded to upper case,
// because its spelling may vary while function names are case-sensitive.
std::set<std::string> Upper(const std::vector<ImportedDll>& dlls)
{
    std::set<std::string> imports;
    for (const ImportedDll& dll : dlls) {
        std::string name = dll.dll;
        // The cast to unsigned char matters, as toupper is undefined for negative values other
        // than EOF.
        for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        for (const std::string& function : dll.functions) imports.insert(name + "!" + function);
    }
    return imports;
}

// What every control imports: the switch's registry, message box, window, click and block calls.
const std::set<std::string> kControlImports = {
    "ADVAPI32.DLL!RegCloseKey",        "ADVAPI32.DLL!RegCreateKeyExA", "ADVAPI32.DLL!RegOpenKeyExA",
    "ADVAPI32.DLL!RegQueryValueExA",   "ADVAPI32.DLL!RegSetValueExA",  "DSOUND.DLL!DirectSoundCreate",
    "KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!FindResourceA",   "KERNEL32.DLL!GetModuleFileNameA",
    "KERNEL32.DLL!GetModuleHandleA",   "KERNEL32.DLL!GetProcessHeap",  "KERNEL32.DLL!HeapAlloc",
    "KERNEL32.DLL!HeapFree",           "KERNEL32.DLL!LoadResource",    "KERNEL32.DLL!LockResource",
    "KERNEL32.DLL!MapViewOfFile",      "KERNEL32.DLL!SizeofResource",  "KERNEL32.DLL!UnmapViewOfFile",
    "USER32.DLL!GetActiveWindow",      "USER32.DLL!MessageBoxA",
};
// A light's: its blocks' calls and the clock for flashing.
const std::set<std::string> kLightImports = {"KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!GetTickCount",
                                             "KERNEL32.DLL!MapViewOfFile", "KERNEL32.DLL!UnmapViewOfFile"};

std::set<std::string> ExpectedImports(Kind kind)
{
    switch (kind) {
    case Kind::Lamp:
        return {"KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!MapViewOfFile", "KERNEL32.DLL!UnmapViewOfFile"};
    case Kind::Annunciator:
    case Kind::Light:
        return kLightImports;
    // Adds the clock to a copy, leaving the shared control set as it is for the other kinds.
    case Kind::Button: {
        std::set<std::string> imports = kControlImports;
        imports.insert("KERNEL32.DLL!GetTickCount");
        return imports;
    }
    // Reached by Switch, SwitchStart, Switch3 and Selector.
    default:
        return kControlImports;
    }
}

class KitKindsTest : public testing::TestWithParam<KitModule> {
protected:
    void SetUp() override
    {
        module_ = Module(GetParam().file);
        ASSERT_NE(module_, nullptr) << ModulePath(GetParam().file);
        ASSERT_TRUE(host_.Load(ModulePath(GetParam().file))) << host_.Error();
        for (IconElement* icon : host_.Icons()) firstBitmaps_.push_back(icon->header.resourceId);
        // Without icons the loops over firstBitmaps_ would check nothing and still pass.
        ASSERT_FALSE(firstBitmaps_.empty());
    }
    // Type 2 is the platform's bitmap resource type. Callers test resource.data before they use
    // the picture.
    Bitmap Picture(uint32_t id) { return Bitmap(FindIn(module_, "2", std::to_string(id))); }
    HMODULE module_ = nullptr;
    GaugeHost host_;
    std::vector<uint32_t> firstBitmaps_;  // of each icon, in list order
};

TEST_P(KitKindsTest, ImportsOnlyWhatItsKindUses)
{
    // The sets must be equal, so an import that is expected but absent fails just as an extra one
    // does.
    EXPECT_EQ(Upper(ReadImports(module_)), ExpectedImports(GetParam().kind));
}

// The LONG_PTR carries the address of the caller's set through the enumeration. Returning TRUE
// asks for the next name.
BOOL CALLBACK CollectName(HMODULE, LPCSTR type, LPSTR name, LONG_PTR found)
{
    reinterpret_cast<std::set<std::string>*>(found)->insert(ResourceId(type) + "/" + ResourceId(name));
    return TRUE;
}
// Passes on the inner enumeration's result, so a failure there stops the outer one as well and
// reaches the test's EXPECT_TRUE.
BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR found)
{
    return EnumResourceNamesA(module, type, CollectName, found);
}

TEST_P(KitKindsTest, CarriesExactlyTheResourcesItsRecordsName)
{
    // The two resources expected whatever the icons: the background bitmap 255 and, under type 16,
    // the version block.
    std::set<std::string> expected = {"2/255", "16/1"};
    for (size_t k = 0; k < firstBitmaps_.size(); ++k) {
        // Icon k starts at 4096 + 16k and its second picture lies 3 above the first: icon 1 has
        // 4112 and 4115.
        EXPECT_EQ(firstBitmaps_[k], 4096u + 16u * k) << "icon " << k << "'s pictures";
        expected.insert("2/" + std::to_string(firstBitmaps_[k]));
        expected.insert("2/" + std::to_string(firstBitmaps_[k] + 3));
    }
    if (IsControl(GetParam().kind)) expected.insert("WAV/KLICK");
    std::set<std::string> found;
    EXPECT_TRUE(EnumResourceTypesA(module_, CollectType, reinterpret_cast<LONG_PTR>(&found)));
    EXPECT_EQ(found, expected);
    if (IsControl(GetParam().kind)) {
        EXPECT_NE(ClickWaveImage(module_), nullptr);
    }
}

// The size of the gauge's background, by kind; an annunciator's within its bounds.
void ExpectGaugeSize(Kind kind, int width, int height)
{
    switch (kind) {
    case Kind::Switch:
    case Kind::SwitchStart:
    case Kind::Switch3:
        EXPECT_EQ(width, kSwitchWidth);
        EXPECT_EQ(height, kSwitchHeight);
        break;
    case Kind::Lamp:
    case Kind::Light:
        EXPECT_EQ(width, kLampWidth);
        EXPECT_EQ(height, kLampHeight);
        break;
    case Kind::Selector:
        EXPECT_EQ(width, kSelectorWidth);
        EXPECT_EQ(height, kSelectorHeight);
        break;
    case Kind::Button:
        EXPECT_EQ(width, kButtonWidth);
        EXPECT_EQ(height, kButtonHeight);
        break;
    case Kind::Annunciator:
        EXPECT_GE(width, kAnnunciatorMinWidth);
        EXPECT_LE(width, kAnnunciatorMaxWidth);
        EXPECT_GE(height, kAnnunciatorMinHeight);
        EXPECT_LE(height, kAnnunciatorMaxHeight);
        break;
    }
}

TEST_P(KitKindsTest, EveryPictureIsOfTheGaugesSizeAndFormAndEachIconShowsSomethingOfItsOwn)
{
    const Kind kind = GetParam().kind;
    Bitmap background = Picture(255);
    ASSERT_NE(background.resource.data, nullptr);
    ExpectGaugeSize(kind, background.Width(), background.Height());
    std::vector<uint32_t> ids = {255};
    // With two icons the list becomes 255, 4096, 4099, 4112, 4115.
    for (uint32_t first : firstBitmaps_) ids.insert(ids.end(), {first, first + 3});
    std::set<std::vector<uint8_t>> seconds;
    for (uint32_t id : ids) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        Bitmap picture = Picture(id);
        ASSERT_NE(picture.resource.data, nullptr);
        const BITMAPINFOHEADER& header = picture.Header();
        EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(header.biBitCount, 8);
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(picture.Width(), background.Width());
        EXPECT_EQ(picture.Height(), background.Height());
        EXPECT_TRUE(picture.Black(0)) << "colour 0 is the empty black";
        const std::map<int, int> counts = picture.IndexCounts();
        for (const auto& [index, count] : counts) {
            if (index != 0) {
                EXPECT_FALSE(picture.Black(index)) << "black drawn at index " << index;
            }
        }
        // Tells first pictures from second ones by number: 4112 - 4096 = 16 leaves 0, a first
        // picture, while 4115 leaves 3. The background, 255, is neither.
        const bool first = id != 255 && (id - 4096) % 16 == 0;
        if (first && HasBlankFirstPictures(kind)) {
            // A single index in the counts means one colour fills the picture, and the next check
            // requires that index to be 0.
            EXPECT_EQ(counts.size(), 1u) << "picture 0 of a new icon is wholly empty";
            EXPECT_EQ(counts.begin()->first, 0);
        }
        if (id != 255 && !first) {
            EXPECT_GT(counts.size(), 1u) << "a second picture shows something";
            // Only the pixel indexes are gathered, so two pictures that differ just in palette or
            // row padding count as the same.
            std::vector<uint8_t> pixels;
            for (int row = 0; row < picture.Height(); ++row)
                for (int column = 0; column < picture.Width(); ++column) pixels.push_back(picture.At(column, row));
            // insert reports false when an earlier icon's second picture had the same pixels.
            EXPECT_TRUE(seconds.insert(pixels).second) << "the same picture as another icon's";
        }
    }
    if (kind == Kind::Switch3) {
        EXPECT_EQ(background.IndexCounts().size(), 1u) << "the three-position switch's background is wholly black";
    }
}

TEST_P(KitKindsTest, TheVersionBlockNamesTheGauge)
{
    Resource version = FindIn(module_, "16", "1");
    ASSERT_NE(version.data, nullptr);
    char* product = nullptr;
    UINT length = 0;
    // VerQueryValueA gets a copy in ordinary memory instead of the mapped resource. The product
    // pointer it returns points into that copy, which must therefore outlive the comparison below.
    std::vector<uint8_t> copy(version.data, version.data + version.size);
    // The path names the string table for language 0409 and code page 04b0; a block with its
    // strings under another pair fails here.
    ASSERT_TRUE(VerQueryValueA(copy.data(), "\\StringFileInfo\\040904b0\\ProductName",
                               reinterpret_cast<void**>(&product), &length));
    EXPECT_STREQ(product, GetParam().gauge);
}

INSTANTIATE_TEST_SUITE_P(Cockpit, KitKindsTest, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<KitModule>& info) { return std::string(info.param.gauge); });

}  // namespace
