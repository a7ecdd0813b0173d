// zip_files_main.cpp - zip_files OUT.zip NAME=FILE... : writes the files into one zip under the
// names given, in that order, through gaugekit's own zip writer, so that the archive is the same
// byte for byte whenever the files are (the build packs gaugekit-VERSION-windows.zip with it).
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "outputs/zip_writer.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: zip_files OUT.zip NAME=FILE...\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
            fprintf(stderr, "zip_files: \"%s\" is not NAME=FILE\n", argv[i]);
            return 2;
        }
        const std::string file = argument.substr(equals + 1);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            fprintf(stderr, "zip_files: cannot open %s\n", file.c_str());
            return 1;
        }
        std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        entries.emplace_back(argument.substr(0, equals), std::move(content));
    }
    const std::string archive = gaugekit::ZipArchive(entries);
    const std::string temporary = std::string(argv[1]) + ".new";
    std::ofstream out(temporary, std::ios::binary);
    out << archive;
    out.close();
    if (!out || rename(temporary.c_str(), argv[1]) != 0) {
        fprintf(stderr, "zip_files: cannot write %s\n", argv[1]);
        remove(temporary.c_str());
        return 1;
    }
    return 0;
}
