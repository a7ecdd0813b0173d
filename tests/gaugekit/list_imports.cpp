// list_imports.cpp - prints every function a PE file imports, one "DLL FUNCTION" line each, as the
// file's import directory names them (by-ordinal imports as "#N"). Exit code 1 when the file cannot
// be read as a PE32 file.
#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pe_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: list_imports FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        fprintf(stderr, "list_imports: cannot read %s\n", argv[1]);
        return 1;
    }
    pe::File file;
    std::vector<pe::ImportedDll> dlls;
    std::string error;
    if (!pe::File::Parse(bytes.str(), &file, &error) || !file.Imports(&dlls, &error)) {
        fprintf(stderr, "list_imports: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (const pe::ImportedDll& dll : dlls) {
        for (const std::string& function : dll.functions) printf("%s %s\n", dll.dll.c_str(), function.c_str());
    }
    return 0;
}
