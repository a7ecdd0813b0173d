// module_origin.h - whether a module is the project's own, which the bench runs, or another
// maker's, which it only draws from its file. Read from the module's file, before anything of it
// is loaded: the project's modules (the delivered pair, the paired pair, every module gaugekit
// makes and the tests' fixtures) carry one version block, whose CompanyName and FileDescription
// are the project's (module_identity.h) and whose ProductName names the module. That tells the project's modules from other makers' that were never meant to pass for
// them; a module made to copy those strings is run, under the bench's guards as ever.
#pragma once

#include <string>

#include "pe_file.h"

// True when `image` is one of the project's modules.
bool IsProjectModule(const pe::File& image);
// The maker a module's version block names (its CompanyName), or "" when it names none.
std::string MakerOf(const pe::File& image);
