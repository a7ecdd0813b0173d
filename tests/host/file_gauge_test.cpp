// file_gauge_test.cpp - a module's gauges read from its file as data, none of it loaded: every
// module of the project's read so gives the gauges, icons and sizes the loaded module gives the
// host; another maker's module of two gauges is read and drawn from its file; each wild pointer or
// wrong record is refused with the record and its address; and the version block read with every
// length checked tells the project's modules from another maker's.
#include <algorithm>

#include "bench_test_support.h"
#include "composed_gauge.h"
#include "file_gauge.h"
#include "gauge_host.h"
#include "module_file.h"
#include "module_identity.h"
#include "version_strings.h"

namespace {

pe::File Image(const std::string& path)
{
    ModuleFile file;
    std::string error;
    EXPECT_TRUE(file.Open(path, error, false)) << error;
    return file.Image();
}

// The module files of the project's in a folder.
std::vector<std::string> ModulesIn(const std::string& folder)
{
    std::vector<std::string> paths;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(folder + "\\*.gau").c_str(), &found);
    EXPECT_NE(search, INVALID_HANDLE_VALUE) << folder;
    if (search == INVALID_HANDLE_VALUE) return paths;
    do paths.push_back(folder + "\\" + Utf8(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return paths;
}

std::vector<std::string> ProjectModules()
{
    std::vector<std::string> paths{ModulePath("TAVR_TOGGLE"), ModulePath("TAVR_BULB"), FixtureDir() + "/FAULTY.gau",
                                   FixtureDir() + "/MULTI.gau"};
    for (const std::string& folder : {DistDir() + "/kits/cockpit", FixtureDir() + "/kinds"}) {
        for (const std::string& path : ModulesIn(folder)) paths.push_back(path);
    }
    return paths;
}

TEST(FileModuleTest, ReadsEveryProjectModuleAsTheLoadedModuleGivesItsGauge)
{
    const std::vector<std::string> modules = ProjectModules();
    EXPECT_GE(modules.size(), 20u);
    for (const std::string& path : modules) {
        SCOPED_TRACE(path);
        FileModule file;
        std::string error;
        ASSERT_TRUE(file.Read(Image(path), error)) << error;
        GaugeHost host;
        ASSERT_TRUE(host.Load(path)) << host.Error();
        ASSERT_EQ(file.Gauges().size(), host.Gauges().size());
        const FileGauge& gauge = file.Gauges()[0];
        EXPECT_EQ(gauge.Name(), host.Header()->name);
        const std::vector<IconElement*> icons = host.Icons();
        ASSERT_EQ(gauge.Icons().size(), icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(gauge.Icons()[i].firstBitmap, icons[i]->header.resourceId) << i;
            EXPECT_EQ(gauge.Icons()[i].pictureCount, icons[i]->pictureCount) << i;
        }
        ModuleBitmap background;
        ASSERT_TRUE(background.Load(host.Module(), host.Background()->header.resourceId)) << background.Error();
        EXPECT_EQ(gauge.Width(), background.Width());
        EXPECT_EQ(gauge.Height(), background.Height());
        EXPECT_EQ(VersionString(Image(path), "CompanyName"), GAUGE_COMPANY_NAME);
        EXPECT_EQ(VersionString(Image(path), "ProductName"), gauge.Name());
    }
}

TEST(FileModuleTest, ReadsAndDrawsEachGaugeOfAnotherMakersModuleFromItsFile)
{
    const std::string path = FixtureDir() + "/OTHER_MAKER.gau";
    FileModule file;
    std::string error;
    ASSERT_TRUE(file.Read(Image(path), error)) << error;
    ASSERT_EQ(file.Gauges().size(), 2u);
    EXPECT_EQ(file.Gauge("")->Name(), "OTHER_DIAL");
    ASSERT_NE(file.Gauge("OTHER_LIT"), nullptr);
    EXPECT_EQ(file.Gauge("OTHER_LIT")->Icons()[0].firstBitmap, 4099u);
    EXPECT_EQ(file.Gauge("OTHER_LIT")->Icons()[0].pictureCount, 1u);
    EXPECT_EQ(file.Gauge("NONE"), nullptr);
    EXPECT_EQ(VersionString(Image(path), "CompanyName"), "Other Gauge Works");
    EXPECT_EQ(VersionString(Image(path), "FileDescription"), GAUGE_FILE_DESCRIPTION);
    EXPECT_EQ(VersionString(Image(path), "LegalCopyright"), "");
    // Drawn as the host first draws it, at a scale: its background, then its icon's picture 0.
    HMODULE data = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    for (const char* name : {"OTHER_DIAL", "OTHER_LIT"}) {
        const Rgba plate{60, 64, 68, 255};
        Canvas drawn(70, 70, plate), expected(70, 70, plate);
        file.Gauge(name)->Draw(drawn, 4, 6, 2);
        for (uint32_t id : {255u, file.Gauge(name)->Icons()[0].firstBitmap}) {
            ModuleBitmap layer;
            ASSERT_TRUE(layer.Load(data, id)) << layer.Error();
            DrawBitmap(expected, layer, 4, 6, 2);
        }
        EXPECT_EQ(PixelsDiffering(drawn, expected, name), 0);
    }
    FreeLibrary(data);
}

// OTHER_MAKER's records with one word changed in the model of its file.
struct Wrong {
    const char* what;
    // Changes the model; `at` gives the preferred-base address of a record of the first gauge
    // ("linkage", "header", "background", "icon"), `base` the image base.
    void (*change)(pe::File& image, uint32_t base, uint32_t (*at)(const pe::File&, const char*));
    const char* error;  // the start of the error
    const char* ends;   // and its end
};

uint32_t RecordAt(const pe::File& image, const char* record)
{
    const uint32_t base = image.ImageBase();
    pe::ExportTable exports;
    std::string error;
    EXPECT_TRUE(image.Exports(&exports, &error)) << error;
    uint32_t linkage = 0;
    for (const pe::Export& e : exports.exports) {
        if (e.name == "Linkage") linkage = base + e.rva;
    }
    auto word = [&](uint32_t address) {
        uint32_t value = 0;
        EXPECT_TRUE(image.Read32(address - base, &value)) << address;
        return value;
    };
    const uint32_t header = word(linkage + offsetof(ModuleLinkage, gauges));
    const uint32_t background = word(word(header + offsetof(GaugeHeader, elements)));
    const uint32_t icon = word(word(background + offsetof(ElementHeader, next)));
    const std::string name = record;
    return name == "linkage" ? linkage : name == "header" ? header : name == "background" ? background : icon;
}

void Put(pe::File& image, uint32_t address, uint32_t value) { ASSERT_TRUE(image.Write32(address - image.ImageBase(), value)); }

const Wrong kWrong[] = {
    {"a gauge outside the image",
     [](pe::File& i, uint32_t, auto at) { Put(i, at(i, "linkage") + offsetof(ModuleLinkage, gauges), 0xDEAD0000); },
     "Linkage's gauge 1's header at 0xDEAD0000", " lies outside the module"},
    {"a header that runs past its section's end",
     [](pe::File& i, uint32_t base, auto at) {
         const pe::Section* data = i.SectionAt(at(i, "linkage") - base);
         Put(i, at(i, "linkage") + offsetof(ModuleLinkage, gauges),
             base + data->virtualAddress + static_cast<uint32_t>(std::max<size_t>(data->virtualSize, data->data.size())) - 40);
     },
     "Linkage's gauge 1's header at 0x", " runs past the end of its section"},
    {"an element list past the image",
     [](pe::File& i, uint32_t base, auto at) {
         Put(i, at(i, "header") + offsetof(GaugeHeader, elements), base + i.Header32(pe::field::kSizeOfImage) + 8);
     },
     "gauge OTHER_DIAL's element list at 0x", " lies outside the module"},
    {"a background of another kind",
     [](pe::File& i, uint32_t, auto at) { Put(i, at(i, "background") + offsetof(ElementHeader, kind), kIconKind); },
     "gauge OTHER_DIAL's first element, at 0x", ", is of kind 4, not a background"},
    {"an icon of another kind",
     [](pe::File& i, uint32_t, auto at) { Put(i, at(i, "icon") + offsetof(ElementHeader, kind), kStaticImageKind); },
     "gauge OTHER_DIAL's element 0x",
     " of the background's list is of kind 0: the host draws only icons over the background"},
    {"a picture the module has not",
     [](pe::File& i, uint32_t, auto at) { Put(i, at(i, "icon") + offsetof(IconElement, pictureCount), 3); },
     "gauge OTHER_DIAL's bitmap 4102", " is not in the module"},
};

TEST(FileModuleTest, RefusesEachWrongRecordNamingItAndItsAddress)
{
    for (const Wrong& w : kWrong) {
        SCOPED_TRACE(w.what);
        pe::File image = Image(FixtureDir() + "/OTHER_MAKER.gau");
        w.change(image, image.ImageBase(), RecordAt);
        FileModule file;
        std::string error;
        EXPECT_FALSE(file.Read(image, error));
        EXPECT_TRUE(error.starts_with(w.error) && error.ends_with(w.ends)) << error;
    }
    // Where the words stand, checked: the unchanged module reads.
    FileModule file;
    std::string error;
    EXPECT_TRUE(file.Read(Image(FixtureDir() + "/OTHER_MAKER.gau"), error)) << error;
}

// A version block whose first length claims more than the block has reads as none, and so does one
// whose string table is cut short.
TEST(VersionStringsTest, ABlockWhoseLengthsDoNotHoldReadsAsNone)
{
    const std::string bytes = ReadAll(ModulePath("TAVR_BULB"));
    const std::u16string key = u"VS_VERSION_INFO";
    const std::string needle(reinterpret_cast<const char*>(key.data()), 2 * key.size());
    const size_t at = bytes.find(needle);
    ASSERT_NE(at, std::string::npos);
    for (uint16_t length : {uint16_t{0xFFF0}, uint16_t{40}}) {
        std::string changed = bytes;
        changed[at - 6] = static_cast<char>(length & 0xFF);
        changed[at - 5] = static_cast<char>(length >> 8);
        pe::File image;
        std::string error;
        ASSERT_TRUE(pe::File::Parse(changed, &image, &error)) << error;
        EXPECT_EQ(VersionString(image, "CompanyName"), "") << length;
    }
    pe::File image;
    std::string error;
    ASSERT_TRUE(pe::File::Parse(bytes, &image, &error)) << error;
    EXPECT_EQ(VersionString(image, "CompanyName"), GAUGE_COMPANY_NAME);
}

}  // namespace
