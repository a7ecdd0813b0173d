// kit_kind_modules_test.cpp - every module of the cockpit kit and of the tests' kit of every kind,
// as the platform loads it: its image (exports, the platform functions it imports and the import
// table the loader filled), its records (the frame's words, the background's list of two-picture
// icons, each with its own pictures and value callback, and the mouse areas, each click area with
// a function of its own) and its resources (every bitmap the records reach, at the gauge's size in
// the modules' form, the click of a control, the version).
#include <string.h>

#include <set>

#include "kit_kinds.h"
#include "module_imports.h"
#include "pe_image.h"
#include "registry_fixture.h"
#include "resource_reading.h"
#include "test_support.h"

// A case names its kit and gauge.
void PrintTo(const KitModule* module, std::ostream* out) { *out << KitModuleName(*module); }

namespace {

// A light of conditions reads the platform's clock for its flashing.
const char kClock[] = "KERNEL32.DLL!GetTickCount";

std::set<std::string> ImportsOf(const KitModule& module)
{
    std::set<std::string> imports;
    const KindShape shape = ShapeOf(module);
    if (shape.positions) imports = SwitchImports();
    if (shape.lit) {
        imports.insert(LampImports().begin(), LampImports().end());
        if (module.kind != ModuleKind::Lamp) imports.insert(kClock);
    }
    return imports;
}

class KitKindModuleTest : public testing::TestWithParam<const KitModule*> {
protected:
    void SetUp() override
    {
        ASSERT_NE(module_, nullptr) << KitModulePath(m) << ": error " << GetLastError();
        header_ = FirstGaugeOf(module_);
        ASSERT_NE(header_, nullptr);
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    const KitModule& m = *GetParam();
    const KindShape shape = ShapeOf(m);
    HMODULE module_ = LoadLibraryA(KitModulePath(m).c_str());
    GaugeHeader* header_ = nullptr;
};

TEST_P(KitKindModuleTest, ExportsTheTwoRecordsUnderItsNameAndImportsOnlyWhatItsKindUses)
{
    ExportDirectory exports = ReadExports(module_);
    EXPECT_EQ(exports.dllName, std::string(m.gauge) + ".gau");
    ASSERT_EQ(exports.names.size(), 2u);
    EXPECT_EQ(exports.names[0].name, "ImportTable");
    EXPECT_EQ(exports.names[1].name, "Linkage");
    EXPECT_EQ(ImportedFunctions(module_), ImportsOf(m));
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module_);
    EXPECT_EQ(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].VirtualAddress, 0u);
    EXPECT_EQ(nt->OptionalHeader.DllCharacteristics & 0x140, 0x140) << "dynamic base and NX compatible";
    EXPECT_EQ(nt->OptionalHeader.ImageBase, m.imageBase) << "the base gaugekit gave it";
}

// The loader walked the import table the headers name, and bound every function it imports.
TEST_P(KitKindModuleTest, TheLoaderFilledTheImportTableTheHeadersName)
{
    ExpectImportTableFilled(module_, ImportsOf(m).size());
}

// The words every gauge module holds whatever its kind, as the platform loads it.
TEST_P(KitKindModuleTest, LinkageImportTableAndHeaderHoldTheFramesWords)
{
    auto* linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(module_, "Linkage"));
    auto* imports = reinterpret_cast<uint32_t*>(GetProcAddress(module_, "ImportTable"));
    ASSERT_TRUE(InsideImage(module_, linkage, sizeof(ModuleLinkage)));
    ASSERT_TRUE(InsideImage(module_, imports, 16));
    EXPECT_EQ(linkage->leadingCode, 0x13u);
    EXPECT_TRUE(InsideCode(module_, FunctionAddress(linkage->open)));
    EXPECT_TRUE(InsideCode(module_, FunctionAddress(linkage->close)));
    for (uint32_t word : linkage->reserved) EXPECT_EQ(word, 0u);
    EXPECT_EQ(linkage->gauges[1], nullptr);
    EXPECT_EQ(std::vector<uint32_t>(imports, imports + 4), (std::vector<uint32_t>{0x0F, 0, 0, 0}));

    EXPECT_EQ(header_->version, 610u);
    EXPECT_EQ(header_->unknownAt40, 0u);
    EXPECT_EQ(header_->unknownAt44, 100u);
    for (uint32_t word : header_->tail) EXPECT_EQ(word, 0u);
    const std::set<const void*> routines = {FunctionAddress(header_->query),      FunctionAddress(header_->install),
                                            FunctionAddress(header_->initialize), FunctionAddress(header_->update),
                                            FunctionAddress(header_->generate),   FunctionAddress(header_->draw),
                                            FunctionAddress(header_->kill)};
    EXPECT_EQ(routines.size(), 7u) << "seven different routines";
    for (const void* routine : routines) EXPECT_TRUE(InsideCode(module_, routine));

    auto* background = reinterpret_cast<StaticImageElement*>(header_->elements[0]);
    ASSERT_TRUE(InsideImage(module_, background, sizeof(StaticImageElement)));
    for (uint32_t word : background->hostWords) EXPECT_EQ(word, 0u);
    FailurePair* failures = background->header.failures;
    ASSERT_TRUE(InsideImage(module_, failures, 16));
    EXPECT_EQ(failures[0].first, 1u);
    EXPECT_EQ(failures[0].second, 2u);
    EXPECT_EQ(failures[1].first, 0u);
    EXPECT_EQ(failures[1].second, 0u);
}

TEST_P(KitKindModuleTest, TheBackgroundListsItsKindsIconsEachWithItsOwnPicturesAndValue)
{
    EXPECT_STREQ(header_->name, m.gauge);
    ExpectIcons(module_, header_, shape);
}

TEST_P(KitKindModuleTest, TheMouseAreasHaveTheSwitchsStructureAndAFunctionEach)
{
    FreshSettings settings;  // a control stores its position at kill
    GaugeHost host;
    ASSERT_TRUE(host.Load(KitModulePath(m))) << host.Error();
    host.Install(0);
    ExpectMouseAreas(host, shape.areas);
    host.Kill();
    EXPECT_THAT(host.Recorder().Faults(), testing::IsEmpty());
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR type, LPSTR name, LONG_PTR found)
{
    reinterpret_cast<std::set<std::string>*>(found)->insert(ResourceId(type) + "/" + ResourceId(name));
    return TRUE;
}
BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR found)
{
    return EnumResourceNamesA(module, type, CollectName, found);
}

TEST_P(KitKindModuleTest, CarriesEveryBitmapItsRecordsReachAndTheClickOfAControl)
{
    std::set<std::string> expected = {"2/255", "16/1"};
    for (const IconShape& icon : shape.icons) {
        expected.insert("2/" + std::to_string(icon.firstBitmap));
        expected.insert("2/" + std::to_string(icon.firstBitmap + 3));
    }
    if (shape.positions) expected.insert("WAV/KLICK");
    std::set<std::string> found;
    EXPECT_TRUE(EnumResourceTypesA(module_, CollectType, reinterpret_cast<LONG_PTR>(&found)));
    EXPECT_EQ(found, expected);
    if (!shape.positions) return;
    DWORD size = 0, delivered = 0;
    const uint8_t* click = ClickWaveImage(module_, &size);
    ASSERT_NE(click, nullptr);
    EXPECT_GT(size, 44u) << "a wave with samples";
    if (*m.art) return;  // a line's own art folder may bring a click of its own
    // Else the click is the switch's own.
    HMODULE toggle = LoadLibraryExA(ModulePath("TAVR_TOGGLE").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(toggle, nullptr);
    const uint8_t* switchClick = ClickWaveImage(toggle, &delivered);
    ASSERT_NE(switchClick, nullptr);
    EXPECT_TRUE(size == delivered && memcmp(click, switchClick, size) == 0) << "not the switch's click";
    FreeLibrary(toggle);
}

// Each picture: uncompressed 8-bit at the gauge's size, black at index 0 and at no other index it
// uses; the first picture of an icon past the first and a three-position switch's background wholly index 0.
TEST_P(KitKindModuleTest, EveryBitmapIsInTheModulesFormAtTheGaugesSize)
{
    std::vector<std::pair<uint32_t, bool>> bitmaps = {{255, shape.blankBackground}};
    for (const IconShape& icon : shape.icons) {
        bitmaps.push_back({icon.firstBitmap, icon.blankFirst});
        bitmaps.push_back({icon.firstBitmap + 3, false});
    }
    for (const auto& [id, blank] : bitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        Bitmap bitmap(FindIn(module_, "2", std::to_string(id)));
        ASSERT_NE(bitmap.resource.data, nullptr);
        const BITMAPINFOHEADER& h = bitmap.Header();
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, shape.width);
        EXPECT_EQ(h.biHeight, shape.height) << "positive: bottom row first";
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, 8);
        EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
        const uint32_t imageSize = ((shape.width + 3) & ~3) * shape.height;
        EXPECT_EQ(h.biSizeImage, imageSize);
        EXPECT_EQ(bitmap.resource.size, 40u + 256 * 4 + imageSize);
        EXPECT_TRUE(bitmap.Black(0));
        const std::map<int, int> counts = bitmap.IndexCounts();
        for (auto [index, count] : counts) {
            if (index) {
                EXPECT_FALSE(bitmap.Black(index)) << count << " pixels use black at index " << index;
            }
        }
        if (blank) {
            EXPECT_EQ(counts, (std::map<int, int>{{0, shape.width * shape.height}})) << "wholly index 0";
        }
    }
}

TEST_P(KitKindModuleTest, TheVersionNamesTheGauge)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(KitModulePath(m).c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(KitModulePath(m).c_str(), 0, size, block.data()));
    char* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\ProductName",
                               reinterpret_cast<void**>(&value), &length));
    EXPECT_STREQ(value, m.gauge);
}

INSTANTIATE_TEST_SUITE_P(Kits, KitKindModuleTest, testing::ValuesIn(KindKitModules()),
                         [](const auto& info) { return TestName(KitModuleName(*info.param)); });

}  // namespace
