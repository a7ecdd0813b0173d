// kit_zip_writer.cpp - kit_zip_writer KIT_NAME OUT FILE...: the kit's zip of the files, each under
// its own name, as gaugekit writes it; for the test that unpacks it with another zip reader.
#include <stdio.h>

#include <string>
#include <utility>
#include <vector>

#include "outputs/kit_outputs.h"
#include "platform/files.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        fputs("usage: kit_zip_writer KIT_NAME OUT FILE...\n", stderr);
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> files;
    std::string error;
    for (int i = 3; i < argc; ++i) {
        std::string bytes;
        if (!gaugekit::ReadWholeFile(argv[i], 1 << 24, &bytes, &error)) {
            fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 1;
        }
        files.emplace_back(gaugekit::FileName(argv[i]), bytes);
    }
    if (!gaugekit::WriteWholeFile(argv[2], gaugekit::KitZip(argv[1], files), &error)) {
        fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
