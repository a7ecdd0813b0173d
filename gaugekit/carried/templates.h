// templates.h - gaugekit: the template module of each kind and the generated art it carries.
#pragma once

#include <string_view>

#include "kit/kit.h"

namespace gaugekit {

// The template module of a kind, as the build linked it: the delivered module's code and records
// under the placeholder names kTemplateGaugeName and kTemplateStateName (embedded_files.h).
std::string_view TemplateModule(ModuleKind kind);
// The template of that name without ".gau" (kind_module.h); empty when gaugekit carries none.
std::string_view TemplateModule(std::string_view name);

// The generated pictures of a kind, and a switch's click, as whole files: a switch's are the
// delivered switch's; a lamp's are those of its colour ("" is red, the delivered lamp's). False
// for a colour there is none of.
bool GeneratedArt(ModuleKind kind, std::string_view colour, ModuleArt* art);

}  // namespace gaugekit
