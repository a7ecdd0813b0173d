// module_image_test.cpp - the built module files as the loader sees them: exports, imports, sections.
#include <string.h>

#include <set>
#include <utility>

#include "hex_text.h"
#include "modules_under_test.h"
#include "pe_image.h"
#include "test_support.h"

namespace {

// Loads each module with the real loader and reads its PE headers in memory, through module_ as
// the image base. The tests cover the export table, the set of imports, the header flags and the
// import address table as the loader filled it. The import set of a case is used twice, first
// compared name by name and then, in the last test, as the number of slots to be walked.
struct ModuleCase {
    const char* gauge;              // the module's file (modules_under_test.h)
    std::set<std::string> imports;  // "DLL!function", DLL names upper-cased
};

// Each set is complete, so a module that starts calling another platform function needs it added
// here.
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
    void SetUp() override
    {
        module_ = LoadLibraryA(ModulePath(GetParam().gauge).c_str());
        // GetLastError is evaluated only when the assertion fails, to report why the load did.
        ASSERT_NE(module_, nullptr) << "LoadLibraryA failed with " << GetLastError();
    }
    void TearDown() override
    {
        // Also reached after a failed SetUp, when there is nothing to free.
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_P(ModuleImageTest, ExportsExactlyTheTwoRecordsUnderItsOwnName)
{
    ExportDirectory exports = ReadExports(module_);
    EXPECT_EQ(exports.dllName, std::string(UnderTest(GetParam().gauge).gauge) + ".gau");
    // Two functions and two names together rule out an export reachable by ordinal alone.
    EXPECT_EQ(exports.functionCount, 2u);
    ASSERT_EQ(exports.names.size(), 2u);
    // The order is fixed: a PE name table is sorted, as GetProcAddress searches it, so ImportTable
    // comes before Linkage.
    EXPECT_EQ(exports.names[0].name, "ImportTable");
    EXPECT_EQ(exports.names[0].ordinal, 1u);
    EXPECT_EQ(exports.names[1].name, "Linkage");
    EXPECT_EQ(exports.names[1].ordinal, 2u);

    // Lookup by name and lookup by ordinal must both arrive at the image base plus the address in
    // the export table.
    for (const ExportedName& exported : exports.names) {
        auto* address = reinterpret_cast<const uint8_t*>(module_) + exported.rva;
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
    // Gathered into a set, so neither the order of the DLLs nor that of their functions matters.
    std::set<std::string> imports;
    for (const ImportedDll& dll : ReadImports(module_)) {
        std::string name = dll.dll;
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
    // A zero address means that the module has no such directory.
    EXPECT_EQ(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].VirtualAddress, 0u);
    // 0x140 is 0x40 for dynamic base plus 0x100 for NX; masking and comparing with the same value
    // requires both bits.
    EXPECT_EQ(nt->OptionalHeader.DllCharacteristics & 0x140, 0x140) << "dynamic base and NX compatible";
    // The dynamic base flag is of use only with relocations, which the loader needs to move the
    // image from its preferred address.
    EXPECT_NE(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].VirtualAddress, 0u);
}

// A section name fills up to eight bytes and has no terminator when it uses all of them, so the
// length is bounded at 8.
std::string SectionName(const IMAGE_SECTION_HEADER* section)
{
    return std::string(reinterpret_cast<const char*>(section->Name),
                       strnlen(reinterpret_cast<const char*>(section->Name), 8));
}

// The loader walked the import table that the headers name: the import and export directories and
// the import address table each lie whole in the read-only data, every descriptor's slots lie in
// that address table, and every slot holds the function its name asks for.
TEST_P(ModuleImageTest, TheLoaderFilledTheImportTableTheHeadersName)
{
    const auto* base = reinterpret_cast<const uint8_t*>(module_);
    const IMAGE_OPTIONAL_HEADER32& header = NtHeaders(module_)->OptionalHeader;
    const IMAGE_DATA_DIRECTORY& imports = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const IMAGE_DATA_DIRECTORY& addresses = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    const std::pair<const char*, IMAGE_DATA_DIRECTORY> kDirectories[] = {
        {"import directory", imports},
        {"import address table", addresses},
        {"export directory", header.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT]},
    };
    for (const auto& [what, entry] : kDirectories) {
        // An absent directory has address 0, and the checks below would then look at the image's
        // own headers.
        ASSERT_NE(entry.VirtualAddress, 0u) << what;
        const IMAGE_SECTION_HEADER* first = SectionOf(module_, base + entry.VirtualAddress);
        ASSERT_NE(first, nullptr) << what << " at " << Hex(entry.VirtualAddress) << " lies in no section";
        EXPECT_EQ(SectionName(first), ".rdata") << what << " at " << Hex(entry.VirtualAddress);
        // Tests the directory's last byte, hence the - 1: a start of 0x2000 and a size of 0x50
        // give 0x204F. One past it could already belong to another section.
        EXPECT_EQ(SectionOf(module_, base + entry.VirtualAddress + entry.Size - 1), first)
            << what << " at " << Hex(entry.VirtualAddress) << " runs out of " << SectionName(first) << " ("
            << entry.Size << " bytes)";
    }

    size_t slots = 0;
    const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // The descriptor array has no count; an entry with a zero Name ends it.
    for (; descriptor->Name != 0; ++descriptor) {
        const char* dll = reinterpret_cast<const char*>(base + descriptor->Name);
        // The DLL is expected to be in the process already, since loading the module brought it
        // in. GetModuleHandleA adds no reference, so nothing has to be released.
        const HMODULE system = GetModuleHandleA(dll);
        ASSERT_NE(system, nullptr) << dll << " is imported but not loaded";
        // Two parallel arrays are walked: OriginalFirstThunk still leads to the names, while the
        // loader has overwritten the FirstThunk slots with addresses.
        const auto* name = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + descriptor->OriginalFirstThunk);
        uint32_t slot = descriptor->FirstThunk;
        for (; name->u1.AddressOfData != 0; ++name, slot += sizeof(IMAGE_THUNK_DATA32), ++slots) {
            // Must come before the name is read, as an ordinal entry holds a number where the
            // others hold the address of a name.
            ASSERT_FALSE(IMAGE_SNAP_BY_ORDINAL32(name->u1.Ordinal)) << dll << " is imported by ordinal";
            const char* function = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData)->Name;
            // All four bytes of the slot have to fit, so its end may equal the table's end but not
            // pass it.
            EXPECT_TRUE(slot >= addresses.VirtualAddress && slot + 4 <= addresses.VirtualAddress + addresses.Size)
                << dll << "!" << function << ": slot " << Hex(slot) << " lies outside the import address table at "
                << Hex(addresses.VirtualAddress) << " (" << addresses.Size << " bytes)";
            const auto filled = *reinterpret_cast<const uint32_t*>(base + slot);
            // GetProcAddress follows forwarded exports as the loader does, so both sides name the
            // final address. Hex makes a mismatch readable.
            EXPECT_EQ(Hex(filled), Hex(reinterpret_cast<const void*>(GetProcAddress(system, function))))
                << dll << "!" << function << " in slot " << Hex(slot);
        }
    }
    // Catches a walk that ended early, and a function imported twice, which the set would hide:
    // TAVR_TOGGLE must give 20 slots and TAVR_BULB 3.
    EXPECT_EQ(slots, GetParam().imports.size()) << "slots walked";
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleImageTest, testing::ValuesIn(ForEveryModule(kModules)),
                         [](const auto& info) { return TestName(info.param.gauge); });

}  // namespace
