// module_image_test.cpp - the built module files as the loader sees them: exports, imports, sections.
#include <set>

#include "module_imports.h"
#include "modules_under_test.h"
#include "pe_image.h"
#include "test_support.h"

namespace {

// Loads built modules with LoadLibraryA and checks the mapped image: exports, imports, header
// flags and the bound import table. Each test gets its own load from SetUp, released again in
// TearDown. A ModuleCase supplies the file to load and the exact set of imports, which serves both
// the import comparison and the count of bound functions.
struct ModuleCase {
    const char* gauge;              // the module's file (modules_under_test.h)
    std::set<std::string> imports;  // "DLL!function", DLL names upper-cased
};

const ModuleCase kModules[] = {
    {"TAVR_TOGGLE", SwitchImports()},
    {"TAVR_BULB", LampImports()},
};

class ModuleImageTest : public testing::TestWithParam<ModuleCase> {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(ModulePath(GetParam().gauge).c_str());
        ASSERT_NE(module_, nullptr) << "LoadLibraryA failed with " << GetLastError();
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp failed, and the handle is null then.
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_P(ModuleImageTest, ExportsExactlyTheTwoRecordsUnderItsOwnName)
{
    ExportDirectory exports = ReadExports(module_);
    EXPECT_EQ(exports.dllName, std::string(UnderTest(GetParam().gauge).gauge) + ".gau");
    EXPECT_EQ(exports.functionCount, 2u);
    // Stops before the indexing below if the count is off.
    ASSERT_EQ(exports.names.size(), 2u);
    EXPECT_EQ(exports.names[0].name, "ImportTable");
    EXPECT_EQ(exports.names[0].ordinal, 1u);
    EXPECT_EQ(exports.names[1].name, "Linkage");
    EXPECT_EQ(exports.names[1].ordinal, 2u);

    for (const ExportedName& exported : exports.names) {
        auto* address = reinterpret_cast<const uint8_t*>(module_) + exported.rva;
        // Lookup by name and by ordinal must both give the address computed from the export's RVA.
        // MAKEINTRESOURCEA passes the ordinal in the low word, in place of a string pointer.
        EXPECT_EQ(GetProcAddress(module_, exported.name.c_str()), reinterpret_cast<FARPROC>(address));
        EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(exported.ordinal)), reinterpret_cast<FARPROC>(address));
        // Data, not code, and writable: the host writes its services pointer into ImportTable.
        const IMAGE_SECTION_HEADER* section = SectionOf(module_, address);
        ASSERT_NE(section, nullptr) << exported.name;
        EXPECT_EQ(section->Characteristics & IMAGE_SCN_MEM_EXECUTE, 0u) << exported.name << " lies in code";
        EXPECT_NE(section->Characteristics & IMAGE_SCN_MEM_WRITE, 0u) << exported.name << " is read-only";
    }
}

TEST_P(ModuleImageTest, ImportsOnlyThePlatformFunctionsItUses)
{
    // The sets must be equal, so an added import fails as well as a missing one.
    EXPECT_EQ(ImportedFunctions(module_), GetParam().imports);
}

TEST_P(ModuleImageTest, HasNoThreadLocalStorageAndRelocatesAnywhere)
{
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module_);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_NE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL, 0);
    EXPECT_EQ(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].VirtualAddress, 0u);
    // 0x140 joins 0x40, dynamic base, with 0x100, NX compatible. Both must be set; other bits may
    // be anything.
    EXPECT_EQ(nt->OptionalHeader.DllCharacteristics & 0x140, 0x140) << "dynamic base and NX compatible";
    // Without a relocation directory the loader could not fix up addresses after moving the image
    // from its preferred base.
    EXPECT_NE(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].VirtualAddress, 0u);
}

// The loader walked the import table that the headers name, and bound every function it imports.
TEST_P(ModuleImageTest, TheLoaderFilledTheImportTableTheHeadersName)
{
    ExpectImportTableFilled(module_, GetParam().imports.size());
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleImageTest, testing::ValuesIn(ForEveryModule(kModules)),
                         [](const auto& info) { return TestName(info.param.gauge); });

}  // namespace
