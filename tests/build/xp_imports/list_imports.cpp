// list_imports.cpp - list_imports FILE prints every function a PE file imports, one "DLL FUNCTION"
// line each, as the file's import directory names them (by-ordinal imports as "#N");
// list_imports --subsystem FILE prints the Windows version its headers ask for, "MAJOR.MINOR". Exit
// code 1 when the file cannot be read as a PE32 file.
#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pe_file.h"

int main(int argc, char** argv)
{
    const bool subsystem = argc == 3 && std::string(argv[1]) == "--subsystem";
    if (argc != 2 && !subsystem) {
        fprintf(stderr, "usage: list_imports [--subsystem] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        fprintf(stderr, "list_imports: cannot read %s\n", path);
        return 1;
    }
    pe::File file;
    std::vector<pe::ImportedDll> dlls;
    std::string error;
    if (!pe::File::Parse(bytes.str(), &file, &error) || !file.Imports(&dlls, &error)) {
        fprintf(stderr, "list_imports: %s: %s\n", path, error.c_str());
        return 1;
    }
    if (subsystem) {
        printf("%u.%u\n", file.Header16(pe::field::kMajorSubsystemVersion),
               file.Header16(pe::field::kMinorSubsystemVersion));
        return 0;
    }
    for (const pe::ImportedDll& dll : dlls) {
        for (const std::string& function : dll.functions) printf("%s %s\n", dll.dll.c_str(), function.c_str());
    }
    return 0;
}
