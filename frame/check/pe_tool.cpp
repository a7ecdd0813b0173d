// pe_tool.cpp - the build machine's finishing steps for a linked gauge module, on the PE library:
//   pe_tool ordinal-base FILE   gives the export directory the ordinal base 1
//   pe_tool checksum FILE       sets the header checksum
//   pe_tool check FILE NAME     refuses a module the host's machine could not load (module_check.h);
//                               NAME is its file name, e.g. TAVR_TOGGLE.gau
// The first two rewrite the file in place; each says nothing unless it fails.
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>

#include "byte_order.h"
#include "module_check.h"
#include "pe_file.h"

namespace {

using pe::Get32;

int Fail(const char* file, const std::string& message)
{
    fprintf(stderr, "pe_tool: %s: %s\n", file, message.c_str());
    return 1;
}

// lld 14 writes the ordinal base 0 and leaves the export address table's slot 0 empty, so a module
// with ordinals 1 and 2 would list three functions; the era's linkers wrote base 1. The directory
// is rewritten: the base, the count and the start of the address table, and the name ordinals,
// which count from the base. A directory whose base is already 1 is left as it is.
bool OrdinalBaseOne(pe::File* file, std::string* error)
{
    pe::DataDirectory entry = file->Directory(pe::kExportDirectory);
    std::string_view directory;
    if (entry.rva == 0) return *error = "no export directory", false;
    if (!file->Read(entry.rva, 40, &directory)) return *error = "the export directory lies outside the sections", false;
    uint32_t base = Get32(directory, 16), functions = Get32(directory, 20), names = Get32(directory, 24);
    uint32_t addresses = Get32(directory, 28), ordinals = Get32(directory, 36);
    if (base == 1) return true;
    if (base != 0) return *error = "ordinal base " + std::to_string(base), false;
    uint32_t first = 1;
    if (functions < 1 || !file->Read32(addresses, &first) || first != 0) {
        return *error = "export address table slot 0 is not empty", false;
    }
    for (uint32_t i = 0; i < names; ++i) {
        uint16_t index = 0;
        if (!file->Read16(ordinals + 2 * i, &index)) return *error = "the name ordinals are unreadable", false;
        if (index == 0) return *error = "a name is exported at ordinal 0", false;
        std::string bytes{static_cast<char>((index - 1) & 0xFF), static_cast<char>((index - 1) >> 8)};
        file->Write(ordinals + 2 * i, bytes);
    }
    file->Write32(entry.rva + 16, 1);
    file->Write32(entry.rva + 20, functions - 1);
    file->Write32(entry.rva + 28, addresses + 4);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool check = argc == 4 && strcmp(argv[1], "check") == 0;
    if (!check && (argc != 3 || (strcmp(argv[1], "ordinal-base") != 0 && strcmp(argv[1], "checksum") != 0))) {
        fprintf(stderr, "usage: pe_tool ordinal-base|checksum FILE, or pe_tool check FILE NAME\n");
        return 2;
    }
    const char* path = argv[2];
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot be read");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    pe::File file;
    std::string error;
    if (!pe::File::Parse(bytes, &file, &error)) return Fail(path, error);
    if (check) {
        std::string fault = pe::ModuleLayoutFault(file, argv[3]);
        return fault.empty() ? 0 : Fail(path, fault);
    }
    if (strcmp(argv[1], "ordinal-base") == 0) {
        if (!OrdinalBaseOne(&file, &error)) return Fail(path, error);
    } else {
        file.SetCheckSum();
    }
    std::string out = file.Write();
    if (out == bytes) return 0;
    std::ofstream write(path, std::ios::binary | std::ios::trunc);
    write.write(out.data(), static_cast<std::streamsize>(out.size()));
    write.close();
    return write ? 0 : Fail(path, "cannot be written");
}
