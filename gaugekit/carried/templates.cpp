// templates.cpp - gaugekit: finding the template modules and the generated art among the files the
// build embedded.
#include "carried/templates.h"

#include <string>

#include "carried/embedded_files.h"
#include "lamp_colours.h"

namespace gaugekit {

namespace {

// Looks up files by exact name in the embedded table and hands them out in two ways:
// TemplateModule gives a view of a module's bytes, while GeneratedArt copies a kind's pictures and
// click into a ModuleArt. Both search the table from the start, so the first entry of a name wins.
bool Embedded(std::string_view name, std::string* bytes)
{
    for (size_t i = 0; i < kEmbeddedFileCount; ++i) {
        if (name == kEmbeddedFiles[i].name) {
            bytes->assign(reinterpret_cast<const char*>(kEmbeddedFiles[i].bytes), kEmbeddedFiles[i].size);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view TemplateModule(ModuleKind kind)
{
    return TemplateModule(kind == ModuleKind::Switch ? "switch" : "lamp");
}

std::string_view TemplateModule(std::string_view name)
{
    const std::string file = std::string(name) + ".gau";
    for (size_t i = 0; i < kEmbeddedFileCount; ++i) {
        if (file == kEmbeddedFiles[i].name) {
            // The view points into the embedded bytes themselves; nothing is copied.
            return {reinterpret_cast<const char*>(kEmbeddedFiles[i].bytes), kEmbeddedFiles[i].size};
        }
    }
    return {};
}

bool GeneratedArt(ModuleKind kind, std::string_view colour, ModuleArt* art)
{
    // Filled apart and moved out at the end, so a missing file leaves the caller's art as it was.
    ModuleArt found;
    if (kind == ModuleKind::Switch) {
        // A switch has no colours, so naming one is refused.
        if (!colour.empty()) return false;
        if (!Embedded("switch/background.bmp", &found.background) || !Embedded("switch/lever_down.bmp", &found.first) ||
            !Embedded("switch/lever_up.bmp", &found.second) || !Embedded("switch/klick.wav", &found.click)) {
            return false;
        }
    } else {
        // An unknown colour needs no check of its own: its folder name matches no embedded file.
        std::string folder = "lamp/" + std::string(colour.empty() ? kLampColours[0].name : colour) + "/";
        if (!Embedded(folder + "background.bmp", &found.background) || !Embedded(folder + "unlit.bmp", &found.first) ||
            !Embedded(folder + "lit.bmp", &found.second)) {
            return false;
        }
    }
    *art = std::move(found);
    return true;
}

}  // namespace gaugekit
