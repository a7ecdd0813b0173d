// embedded_files.h - gaugekit: the files built into it (the template modules and the generated
// art), written by the build into one generated source (carried/embed_files.cmake).
#pragma once

#include <stddef.h>

namespace gaugekit {

struct EmbeddedFile {
    const char* name;  // "switch.gau", "lamp.gau", "switch/klick.wav", "lamp/red/lit.bmp", ...
    const unsigned char* bytes;
    size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const size_t kEmbeddedFileCount;

// The names the template modules were built with, which MakeModule writes over.
extern const char kTemplateGaugeName[];
extern const char kTemplateStateName[];

}  // namespace gaugekit
