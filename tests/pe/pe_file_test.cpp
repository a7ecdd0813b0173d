// pe_file_test.cpp - the PE library on the delivered modules: read and written back unchanged, the
// directories as the loader sees them, the checksum as Windows computes it, and a
// rebased module loaded at its new base with every relocated word moved.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "pe_file.h"
#include "pe_image.h"
#include "test_support.h"

namespace {

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// imagehlp's checksum, looked up at run time: its header clashes with the gauge records' names.
using CheckSumFunction = PIMAGE_NT_HEADERS(WINAPI*)(PVOID, DWORD, PDWORD, PDWORD);
CheckSumFunction WindowsCheckSum()
{
    HMODULE imagehlp = LoadLibraryA("imagehlp.dll");
    return imagehlp ? reinterpret_cast<CheckSumFunction>(
                          reinterpret_cast<void*>(GetProcAddress(imagehlp, "CheckSumMappedFile")))
                    : nullptr;
}

pe::File Parsed(const std::string& bytes)
{
    pe::File file;
    std::string error;
    EXPECT_TRUE(pe::File::Parse(bytes, &file, &error)) << error;
    return file;
}

struct Module {
    const char* file;  // below the distribution folder, without ".gau"
    const char* exportName;
    size_t resources;
};
const Module kModules[] = {
    {"TAVR_TOGGLE", "TAVR_TOGGLE.gau", 5},
    {"TAVR_BULB", "TAVR_BULB.gau", 4},
};

class PeFileTest : public testing::TestWithParam<Module> {};

TEST_P(PeFileTest, WritesBackTheBytesItRead)
{
    std::string bytes = ReadAll(ModulePath(GetParam().file));
    pe::File file = Parsed(bytes);
    EXPECT_TRUE(file.Write() == bytes);
    // Laid out anew, a file laid out as the linker lays one out keeps every byte.
    file.LayOut();
    EXPECT_TRUE(file.Write() == bytes);
}

TEST_P(PeFileTest, ReadsTheDirectoriesTheLoaderReads)
{
    pe::File file = Parsed(ReadAll(ModulePath(GetParam().file)));
    HMODULE loaded = LoadLibraryA(ModulePath(GetParam().file).c_str());
    ASSERT_NE(loaded, nullptr) << GetLastError();

    // Each export where the loader finds it, by name and by ordinal.
    pe::ExportTable exports;
    std::string error;
    ASSERT_TRUE(file.Exports(&exports, &error)) << error;
    EXPECT_EQ(exports.dllName, GetParam().exportName);
    EXPECT_EQ(exports.ordinalBase, 1u);
    EXPECT_EQ(exports.functionCount, 2u);
    ASSERT_EQ(exports.exports.size(), 2u);
    const char* names[] = {"ImportTable", "Linkage"};
    for (size_t i = 0; i < 2; ++i) {
        const pe::Export& item = exports.exports[i];
        EXPECT_EQ(item.name, names[i]);
        FARPROC byName = GetProcAddress(loaded, item.name.c_str());
        FARPROC byOrdinal = GetProcAddress(loaded, MAKEINTRESOURCEA(item.ordinal));
        EXPECT_EQ(reinterpret_cast<const char*>(byName), reinterpret_cast<const char*>(loaded) + item.rva) << item.name;
        EXPECT_EQ(byOrdinal, byName) << item.name << " @" << item.ordinal;
    }

    // The imports as the file names them are those of the image the loader bound, each a function
    // its DLL exports, bound into the slot the library names.
    std::vector<pe::ImportedDll> imports;
    ASSERT_TRUE(file.Imports(&imports, &error)) << error;
    std::vector<ImportedDll> bound = ReadImports(loaded);
    ASSERT_EQ(imports.size(), bound.size());
    for (size_t i = 0; i < bound.size(); ++i) {
        EXPECT_EQ(imports[i].dll, bound[i].dll) << i;
        EXPECT_EQ(imports[i].functions, bound[i].functions) << bound[i].dll;
        EXPECT_FALSE(bound[i].unnamed) << bound[i].dll;
        HMODULE dll = GetModuleHandleA(imports[i].dll.c_str());
        ASSERT_NE(dll, nullptr) << imports[i].dll;
        ASSERT_EQ(imports[i].slots.size(), imports[i].functions.size());
        for (size_t k = 0; k < imports[i].functions.size(); ++k) {
            // The slot the library names is where the loader put that function's address.
            const std::string& function = imports[i].functions[k];
            FARPROC address = GetProcAddress(dll, function.c_str());
            EXPECT_NE(address, nullptr) << imports[i].dll << " " << function;
            const void* bound = nullptr;
            memcpy(&bound, reinterpret_cast<const char*>(loaded) + imports[i].slots[k], sizeof bound);
            EXPECT_EQ(bound, reinterpret_cast<const void*>(address)) << imports[i].dll << " " << function;
        }
    }

    // Each resource as FindResource finds it, byte for byte.
    std::vector<pe::Resource> resources;
    ASSERT_TRUE(file.Resources(&resources, &error)) << error;
    EXPECT_EQ(resources.size(), GetParam().resources);
    for (const pe::Resource& resource : resources) {
        LPCSTR type = resource.type.named ? resource.type.name.c_str() : MAKEINTRESOURCEA(resource.type.id);
        LPCSTR name = resource.name.named ? resource.name.name.c_str() : MAKEINTRESOURCEA(resource.name.id);
        HRSRC found = FindResourceExA(loaded, type, name, resource.language);
        ASSERT_NE(found, nullptr) << resource.name.name << resource.name.id;
        auto* data = static_cast<const char*>(LockResource(LoadResource(loaded, found)));
        EXPECT_TRUE(std::string(data, SizeofResource(loaded, found)) == resource.data)
            << resource.name.name << resource.name.id;
    }
    FreeLibrary(loaded);
}

TEST_P(PeFileTest, ChecksumIsTheOneWindowsComputes)
{
    std::string bytes = ReadAll(ModulePath(GetParam().file));
    pe::File file = Parsed(bytes);
    CheckSumFunction CheckSumMappedFile = WindowsCheckSum();
    ASSERT_NE(CheckSumMappedFile, nullptr);
    DWORD headerSum = 0xdeadbeef, computed = 0xdeadbeef;
    ASSERT_NE(CheckSumMappedFile(bytes.data(), static_cast<DWORD>(bytes.size()), &headerSum, &computed), nullptr);
    EXPECT_EQ(pe::CheckSum(bytes, file.CheckSumOffset()), computed);

    // Set in the header, it is the one the header holds and still the one Windows computes.
    file.SetCheckSum();
    std::string summed = file.Write();
    ASSERT_NE(CheckSumMappedFile(summed.data(), static_cast<DWORD>(summed.size()), &headerSum, &computed), nullptr);
    EXPECT_EQ(headerSum, computed);
    EXPECT_NE(computed, 0u);
}

// A rebased copy loads at its new base, where the loader moves nothing: every relocated word
// holds what the original holds, moved by the bases' difference, and every other byte of the
// image is the original's.
TEST_P(PeFileTest, RebasedModuleLoadsAtItsNewBase)
{
    std::string bytes = ReadAll(ModulePath(GetParam().file));
    pe::File file = Parsed(bytes);
    uint32_t oldBase = file.ImageBase();
    const uint32_t newBase = oldBase + 0x01230000;
    std::string error;
    ASSERT_TRUE(file.Rebase(newBase, &error)) << error;
    std::string copy = WorkPath(std::string("rebased_") + GetParam().file + ".gau");
    WriteAll(copy, file.Write());

    HMODULE original = LoadLibraryA(ModulePath(GetParam().file).c_str());
    HMODULE rebased = LoadLibraryA(copy.c_str());
    ASSERT_NE(original, nullptr);
    ASSERT_NE(rebased, nullptr) << GetLastError();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(rebased), newBase);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(original), oldBase) << "the original did not load at its own base";

    std::vector<uint32_t> relocated;
    ASSERT_TRUE(file.Relocations(&relocated, &error)) << error;
    ASSERT_FALSE(relocated.empty());
    std::vector<bool> moved(file.Header32(pe::field::kSizeOfImage), false);
    for (uint32_t rva : relocated) {
        uint32_t before = 0, after = 0;
        memcpy(&before, reinterpret_cast<const char*>(original) + rva, 4);
        memcpy(&after, reinterpret_cast<const char*>(rebased) + rva, 4);
        EXPECT_EQ(after - before, newBase - oldBase) << std::hex << rva;
        for (int i = 0; i < 4; ++i) moved[rva + i] = true;
    }
    for (const pe::Section& section : file.Sections()) {
        // The loader writes the import addresses into .rdata, and the module its own state into
        // its writable sections as it loads.
        if (section.name == ".rdata" || (section.characteristics & pe::kSectionWrite)) continue;
        for (uint32_t rva = section.virtualAddress; rva < section.virtualAddress + section.virtualSize; ++rva) {
            if (moved[rva]) continue;
            ASSERT_EQ(reinterpret_cast<const char*>(original)[rva], reinterpret_cast<const char*>(rebased)[rva])
                << section.name << " " << std::hex << rva;
        }
    }
    FreeLibrary(rebased);
    FreeLibrary(original);
    DeleteFileA(copy.c_str());
}

INSTANTIATE_TEST_SUITE_P(Delivered, PeFileTest, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<Module>& info) { return TestName(info.param.file); });

// Files the library must refuse rather than misread, each a delivered module with one fault.
TEST(PeFileRefusal, RefusesWhatIsNoPe32File)
{
    const std::string good = ReadAll(ModulePath("TAVR_BULB"));
    pe::File file = Parsed(good);
    uint32_t nt = file.NtOffset();
    struct Fault {
        const char* what;
        size_t offset;
        std::string bytes;
        const char* error;
    } faults[] = {
        {"no MZ", 0, "ZM", "no MZ header"},
        {"no PE signature", nt, "PX", "no PE header"},
        {"a PE32+ magic", nt + pe::field::kMagic, std::string("\x0b\x02", 2), "not PE32"},
        {"no data directories", nt + pe::field::kNumberOfRvaAndSizes, std::string("\x00", 1),
         "an optional header of 224 bytes with 0 data directories"},
    };
    for (const Fault& fault : faults) {
        std::string bad = good;
        bad.replace(fault.offset, fault.bytes.size(), fault.bytes);
        pe::File parsed;
        std::string error;
        EXPECT_FALSE(pe::File::Parse(bad, &parsed, &error)) << fault.what;
        EXPECT_EQ(error, fault.error) << fault.what;
    }
    pe::File parsed;
    std::string error;
    EXPECT_FALSE(pe::File::Parse(good.substr(0, good.size() - 1), &parsed, &error));
    EXPECT_EQ(error, "section .reloc's raw data overlaps another's or runs past the file");
}

}  // namespace
