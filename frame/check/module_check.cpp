// module_check.cpp - the header checks of a linked gauge module (module_check.h).
#include "module_check.h"

#include <stdio.h>

#include <algorithm>
#include <vector>

namespace pe {

namespace {

// Pads to eight digits, so 0x200 reads 00000200, the form the messages below spell out for the
// expected values.
std::string Hex8(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Changes ASCII letters only, whatever the locale, which is enough for comparing DLL names without
// regard to case.
std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

// Each check returns at its first failure, and later ones lean on earlier ones: the directory
// check needs the section list proven, and the import and export checks need the directories
// placed.
std::string ModuleLayoutFault(const File& file, std::string_view fileName)
{
    // What would run before DllMain or need the C runtime's support.
    for (const char* refused : {".ctors", ".dtors", ".init_array", ".fini_array", ".eh_frame", ".tls", ".CRT"}) {
        // Also as the objects name their parts: ".CRT$XCU", ".ctors.65535".
        std::string dotted = std::string(refused) + ".", grouped = std::string(refused) + "$";
        for (const Section& section : file.Sections()) {
            // rfind with position 0 is a prefix test: ".tls$" matches, ".tlsx" does not. The exact
            // list below would refuse these sections too; testing here first names the culprit.
            if (section.name == refused || section.name.rfind(dotted, 0) == 0 || section.name.rfind(grouped, 0) == 0) {
                return "has a " + std::string(refused) + " section";
            }
        }
    }

    // The layout of the era's compilers.
    std::string sections;
    for (const Section& section : file.Sections()) sections += section.name + " ";
    // One comparison covers order, absence, extras and duplicates, since each name adds itself and
    // a space to the string.
    if (sections != ".text .rdata .data .rsrc .reloc ") {
        return "sections are not .text .rdata .data .rsrc .reloc: " + sections;
    }
    for (const Section& section : file.Sections()) {
        // Either bit alone marks a section as code, so a writable .data passes only while it
        // carries neither.
        bool code = section.characteristics & (kSectionCode | kSectionExecute);
        if (code && (section.characteristics & kSectionWrite)) {
            return "section " + section.name + " is both writable and executable";
        }
    }
    uint32_t alignment = file.Header32(field::kSectionAlignment);
    if (alignment != 0x1000) return "SectionAlignment is " + Hex8(alignment) + ", not 00001000";
    alignment = file.Header32(field::kFileAlignment);
    if (alignment != 0x200) return "FileAlignment is " + Hex8(alignment) + ", not 00000200";
    uint16_t major = file.Header16(field::kMajorSubsystemVersion), minor = file.Header16(field::kMinorSubsystemVersion);
    if (major != 4 || minor != 0) {
        return "subsystem version is " + std::to_string(major) + "." + std::to_string(minor) + ", not 4.0";
    }
    uint16_t flags = file.Header16(field::kDllCharacteristics);
    // Both bits must be set: flags of 0x100 alone leave 0x100 after the mask, not 0x140, and are
    // refused.
    if ((flags & 0x140) != 0x140) {
        return "DllCharacteristics " + Hex8(flags) + " lacks DYNAMIC_BASE (0x40) or NX_COMPAT (0x100)";
    }
    // Cannot be null here: the exact section list above includes .rdata.
    const Section* rdata = file.FindSection(".rdata");
    for (unsigned entry : {kExportDirectory, kImportDirectory, kImportAddressTable}) {
        DataDirectory d = file.Directory(entry);
        // Summed in 64 bits, because rva 0xFFFFF000 plus size 0x2000 would wrap to 0x1000 in 32
        // and seem to end early.
        uint64_t end = uint64_t{d.rva} + d.size;
        if (d.rva == 0 || d.rva < rdata->virtualAddress || end > uint64_t{rdata->virtualAddress} + rdata->virtualSize) {
            char index[4];
            snprintf(index, sizeof index, "%x", entry);
            return "data directory entry " + std::string(index) + " (" + Hex8(d.rva) + ", " + Hex8(d.size) +
                   " bytes) does not lie in .rdata";
        }
    }

    // Then what the directories hold, now known to lie where they should.
    std::string error;
    std::vector<ImportedDll> imports;
    if (!file.Imports(&imports, &error)) return error;
    for (const ImportedDll& dll : imports) {
        std::string name = Upper(dll.dll);
        // Windows ignores case in DLL names, so "kernel32.dll" must pass as well.
        if (name != "KERNEL32.DLL" && name != "USER32.DLL" && name != "ADVAPI32.DLL" && name != "DSOUND.DLL") {
            return "imports " + name;
        }
    }

    ExportTable exports;
    if (!file.Exports(&exports, &error)) return error;
    // This comparison is exact, case included, unlike the one for imports.
    if (exports.dllName != fileName) return "export directory does not carry the name " + std::string(fileName);
    if (exports.ordinalBase != 1) return "ordinal base is not 1";
    std::string listed;
    for (const Export& item : exports.exports) {
        listed += (listed.empty() ? "" : ", ") + (item.name.empty() ? "(no name)" : item.name) + " @" +
                  std::to_string(item.ordinal);
    }
    // The count is tested besides the list, so a table claiming three functions fails even if the
    // list reads right.
    if (listed != "ImportTable @1, Linkage @2" || exports.functionCount != 2) {
        return "exports are not exactly ImportTable @1, Linkage @2: " + listed;
    }

    return "";
}

}  // namespace pe
