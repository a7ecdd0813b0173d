// module_check_test.cpp - the module check passes the delivered modules and refuses a copy of each
// with one header field, section, import or export changed, naming what is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "module_check.h"
#include "pe_file.h"
#include "test_support.h"

namespace {

// Checks pe::ModuleLayoutFault against module files on disk: it must return an empty string for a
// file as delivered, and a message holding a given text once one thing in the file was changed.
// Delivered() parses a fresh pe::File for each row, so one row's edit cannot reach the next.
// SectionNamed, Word, MoveExports and Replace are the parts from which the edits are built. An
// edited file is serialised and parsed again before the check, so the verdict rests on what a file
// can hold.
pe::File Delivered(const std::string& gauge)
{
    const std::string bytes = ReadAll(ModulePath(gauge));
    pe::File file;
    std::string error;
    EXPECT_TRUE(pe::File::Parse(bytes, &file, &error)) << gauge << ": " << error;
    return file;
}

// The reference leads into `file`, so edits through it change the file. A missing section is
// recorded as a failure, and the first section stands in because a reference must be returned; the
// file therefore needs at least one section.
pe::Section& SectionNamed(pe::File& file, const char* name)
{
    pe::Section* section = file.FindSection(name);
    if (!section) ADD_FAILURE() << "no section " << name;
    return section ? *section : file.Sections().front();
}

// A failed read is recorded and the value stays 0, so callers go on with a defined number.
uint32_t Word(const pe::File& file, uint32_t rva)
{
    uint32_t value = 0;
    EXPECT_TRUE(file.Read32(rva, &value)) << rva;
    return value;
}

// Moves the whole export directory, its tables and names, to the start of another section.
void MoveExports(pe::File& file, const char* to)
{
    pe::DataDirectory exports = file.Directory(pe::kExportDirectory);
    std::string_view block;
    ASSERT_TRUE(file.Read(exports.rva, exports.size, &block));
    // The view does not own its bytes, so they are copied before the file is written to.
    std::string copy(block);
    const uint32_t target = SectionNamed(file, to).virtualAddress;
    ASSERT_TRUE(file.Write(target, copy));
    // Unsigned, so a move to a lower address works by wrapping: from 0x3000 to 0x2000 delta is
    // 0xFFFFF000, and 0x3040 + delta is 0x2040.
    const uint32_t delta = target - exports.rva;
    // These fields of the export directory are RVAs: the DLL name, then the function, name and
    // ordinal tables. They must be shifted before the next line reads the name table's new place
    // from offset 32.
    for (uint32_t field : {12, 28, 32, 36}) file.Write32(target + field, Word(file, target + field) + delta);
    uint32_t names = Word(file, target + 24), table = Word(file, target + 32);
    // The name table holds RVAs too, and the names moved with the block. Entries of the function
    // table stay as they are, because the exported records did not move.
    for (uint32_t i = 0; i < names; ++i) file.Write32(table + 4 * i, Word(file, table + 4 * i) + delta);
    file.SetDirectory(pe::kExportDirectory, {target, exports.size});
}

// Writes `text` over the first place `.rdata` holds `old` (of the same length).
void Replace(pe::File& file, const std::string& old, const std::string& text)
{
    std::string& data = SectionNamed(file, ".rdata").data;
    size_t at = data.find(old);
    ASSERT_NE(at, std::string::npos) << old;
    // Equal length keeps all later bytes of the section in place, so RVAs into it stay right:
    // "KERNEL32.dll" and "MSVCRT40.dll" are both 12 characters.
    data.replace(at, text.size(), text);
}

// One edit and its expected outcome. `refusal` is searched for as a substring, so a row may quote
// just the telling part of the message.
struct Change {
    const char* what;
    std::function<void(pe::File&)> change;
    const char* refusal;  // what the message must hold
};

class ModuleCheckTest : public testing::TestWithParam<const char*> {};

TEST_P(ModuleCheckTest, PassesTheModule)
{
    EXPECT_EQ(pe::ModuleLayoutFault(Delivered(GetParam()), std::string(GetParam()) + ".gau"), "");
}

TEST_P(ModuleCheckTest, RefusesEveryOtherLayout)
{
    const std::string fileName = std::string(GetParam()) + ".gau";
    // These makers return the edit itself. The inner lambdas capture by value because the maker's
    // parameters are gone by the time the edit runs.
    auto header16 = [](uint32_t offset, uint16_t value) { return [=](pe::File& f) { f.SetHeader16(offset, value); }; };
    auto header32 = [](uint32_t offset, uint32_t value) { return [=](pe::File& f) { f.SetHeader32(offset, value); }; };
    auto rename = [](const char* from, const char* to) {
        return [=](pe::File& f) { SectionNamed(f, from).name = to; };
    };
    // Changes just the address in the directory entry and keeps its size; the table it named stays
    // where it was, unlike in MoveExports.
    auto directoryAt = [](unsigned entry, const char* section) {
        return [=](pe::File& f) {
            f.SetDirectory(entry, {SectionNamed(f, section).virtualAddress, f.Directory(entry).size});
        };
    };
    // The two DllCharacteristics rows each leave one of the required bits: 0x40 is dynamic base
    // without NX, 0x100 is NX without dynamic base. The export name row turns "TAVR_BULB.gau" into
    // "XAVR_BULB.gau", again of equal length.
    const Change changes[] = {
        {"a .tls section", rename(".data", ".tls"), "has a .tls section"},
        {"a .CRT section", rename(".reloc", ".CRT$XCU"), "has a .CRT section"},
        {"a .bss section", rename(".data", ".bss"), "sections are not .text .rdata .data .rsrc .reloc: "},
        {"an .idata section", rename(".rdata", ".idata"), "sections are not"},
        {"writable code", [](pe::File& f) { SectionNamed(f, ".text").characteristics |= pe::kSectionWrite; },
         "section .text is both writable and executable"},
        {"a runtime DLL", [](pe::File& f) { Replace(f, "KERNEL32.dll", "MSVCRT40.dll"); }, "imports MSVCRT40.DLL"},
        {"another export name", [&](pe::File& f) { Replace(f, fileName, "X" + fileName.substr(1)); },
         "export directory does not carry the name"},
        {"another export", [](pe::File& f) { Replace(f, "Linkage", "Linkags"); },
         "exports are not exactly ImportTable @1, Linkage @2: ImportTable @1, Linkags @2"},
        {"ordinal base 0", [](pe::File& f) { f.Write32(f.Directory(pe::kExportDirectory).rva + 16, 0); },
         "ordinal base is not 1"},
        {"FileAlignment 4096", header32(pe::field::kFileAlignment, 0x1000), "FileAlignment is 00001000, not 00000200"},
        {"SectionAlignment 8192", header32(pe::field::kSectionAlignment, 0x2000),
         "SectionAlignment is 00002000, not 00001000"},
        {"subsystem version 6.0", header16(pe::field::kMajorSubsystemVersion, 6), "subsystem version is 6.0, not 4.0"},
        {"no NX_COMPAT", header16(pe::field::kDllCharacteristics, 0x40), "DllCharacteristics 00000040 lacks"},
        {"no DYNAMIC_BASE", header16(pe::field::kDllCharacteristics, 0x100), "DllCharacteristics 00000100 lacks"},
        {"the export directory in .data", [](pe::File& f) { MoveExports(f, ".data"); }, "data directory entry 0"},
        {"the import directory in .data", directoryAt(pe::kImportDirectory, ".data"), "data directory entry 1"},
        {"the import address table in .text", directoryAt(pe::kImportAddressTable, ".text"), "data directory entry c"},
    };
    for (const Change& c : changes) {
        pe::File file = Delivered(GetParam());
        c.change(file);
        // Written and read again, as the tool reads a module from its file.
        pe::File written;
        std::string error;
        // The edited file must still parse, or the row would test the parser and not the layout
        // check. A failure here ends the test, while a wrong verdict below lets the remaining rows
        // run.
        ASSERT_TRUE(pe::File::Parse(file.Write(), &written, &error)) << c.what << ": " << error;
        std::string fault = pe::ModuleLayoutFault(written, fileName);
        // An accepted file gives an empty fault, in which no refusal text can be found, so it
        // fails here and is printed as "accepted".
        EXPECT_NE(fault.find(c.refusal), std::string::npos) << c.what << ": " << (fault.empty() ? "accepted" : fault);
    }
}

INSTANTIATE_TEST_SUITE_P(Delivered, ModuleCheckTest, testing::Values("TAVR_TOGGLE", "TAVR_BULB"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
