// resource_section.h - gaugekit: a module's resource section written anew from its resources,
// laid out as the project's resource compiler and linker lay out the delivered modules' own.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "pe_file.h"

namespace gaugekit {

// The bytes of a resource section at the RVA `sectionRva` holding the resources, whatever their
// order: the tree sorted (names before numbers, names by text, numbers rising), its tables, its
// names, its data entries and then each resource's data, each part on an 8-byte boundary. The
// section's virtual size is the result's size.
std::string ResourceSection(std::vector<pe::Resource> resources, uint32_t sectionRva);

}  // namespace gaugekit
