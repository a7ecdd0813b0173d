// module_image_test.cpp - the built module files as the loader sees them: exports, imports, sections.
#include <set>

#include "modules_under_test.h"
#include "pe_image.h"
#include "test_support.h"

namespace {

// Loads each module under test with LoadLibraryA and checks the mapped PE image against a table of
// expectations. A case pairs a gauge name, which leads to the file to load, with the full import
// set that file must have. The fixture holds the loaded handle for one test, and the tests read
// exports, imports and headers through it; the suite at the end supplies the cases.
struct ModuleCase {
    const char* gauge;              // the module's file (modules_under_test.h)
    std::set<std::string> imports;  // "DLL!function", DLL names upper-cased
};

// The sets are compared for equality, so a new platform call in a module fails the test until its
// entry is added here, and a dropped call fails until its entry is removed.
const ModuleCase kModules[] = {
    {"TAVR_TOGGLE",
     {"ADVAPI32.DLL!RegCloseKey",        "ADVAPI32.DLL!RegCreateKeyExA", "ADVAPI32.DLL!RegOpenKeyExA",
      "ADVAPI32.DLL!RegQueryValueExA",   "ADVAPI32.DLL!RegSetValueExA",  "DSOUND.DLL!DirectSoundCreate",
      "KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!FindResourceA",   "KERNEL32.DLL!GetModuleFileNameA",
      "KERNEL32.DLL!GetModuleHandleA",   "KERNEL32.DLL!GetProcessHeap",  "KERNEL32.DLL!HeapAlloc",
      "KERNEL32.DLL!HeapFree",           "KERNEL32.DLL!LoadResource",    "KERNEL32.DLL!LockResource",
      "KERNEL32.DLL!MapViewOfFile",      "KERNEL32.DLL!SizeofResource",  "KERNEL32.DLL!UnmapViewOfFile",
      "USER32.DLL!GetActiveWindow",      "USER32.DLL!MessageBoxA"}},
    {"TAVR_BULB", {"KERNEL32.DLL!CreateFileMappingA", "KERNEL32.DLL!MapViewOfFile", "KERNEL32.DLL!UnmapViewOfFile"}},
};

class ModuleImageTest : public testing::TestWithParam<ModuleCase> {
protected:
    // A failed ASSERT here makes gtest skip the test body but still run TearDown, which is why
    // TearDown checks for null.
    void SetUp() override
    {
        module_ = LoadLibraryA(ModulePath(GetParam().gauge).c_str());
        ASSERT_NE(module_, nullptr) << "LoadLibraryA failed with " << GetLastError();
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    // The handle is also the image's base address, so adding an RVA to it gives a live address.
    HMODULE module_ = nullptr;
};

TEST_P(ModuleImageTest, ExportsExactlyTheTwoRecordsUnderItsOwnName)
{
    ExportDirectory exports = ReadExports(module_);
    EXPECT_EQ(exports.dllName, std::string(UnderTest(GetParam().gauge).gauge) + ".gau");
    EXPECT_EQ(exports.functionCount, 2u);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(exports.names.size(), 2u);
    EXPECT_EQ(exports.names[0].name, "ImportTable");
    EXPECT_EQ(exports.names[0].ordinal, 1u);
    EXPECT_EQ(exports.names[1].name, "Linkage");
    EXPECT_EQ(exports.names[1].ordinal, 2u);

    for (const ExportedName& exported : exports.names) {
        auto* address = reinterpret_cast<const uint8_t*>(module_) + exported.rva;
        EXPECT_EQ(GetProcAddress(module_, exported.name.c_str()), reinterpret_cast<FARPROC>(address));
        // Looks the export up by ordinal instead of by name; both ways must reach the same
        // address.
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
    std::set<std::string> imports;
    for (const ImportedDll& dll : ReadImports(module_)) {
        std::string name = dll.dll;
        // DLL names compare without regard to case, function names do not, so only the former is
        // folded: "kernel32.dll" with "HeapFree" becomes "KERNEL32.DLL!HeapFree".
        for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        for (const std::string& function : dll.functions) imports.insert(name + "!" + function);
    }
    EXPECT_EQ(imports, GetParam().imports);
}

TEST_P(ModuleImageTest, HasNoThreadLocalStorageAndRelocatesAnywhere)
{
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module_);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_NE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL, 0);
    EXPECT_EQ(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].VirtualAddress, 0u);
    // 0x140 is 0x40 (dynamic base) plus 0x100 (NX compatible). Comparing with the whole mask
    // demands both bits; 0x40 alone would fail.
    EXPECT_EQ(nt->OptionalHeader.DllCharacteristics & 0x140, 0x140) << "dynamic base and NX compatible";
    // Without a relocation table the loader could not move the image, whatever the dynamic base
    // bit says.
    EXPECT_NE(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].VirtualAddress, 0u);
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleImageTest, testing::ValuesIn(ForEveryModule(kModules)),
                         [](const auto& info) { return TestName(info.param.gauge); });

}  // namespace
