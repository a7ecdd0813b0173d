// module_listing.h - what a gauge module offers, as text: its gauges, each with its size, element
// tree, pictures, mouse areas and callbacks, read from its records as the host reads them.
#pragma once

#include <string>

#include "module_guards.h"

// Loads the module, applies `guards` to it, installs each gauge to learn its mouse areas (the host
// learns them no other way) and kills it again; message boxes answered meanwhile are listed with
// the routine that showed them. Addresses are given as offsets into the module, so the text is the
// same wherever the module is loaded. False, with `error` saying why, when the module cannot be
// loaded, has records the host cannot follow, or cannot be guarded as the run asks.
bool ListModule(const std::string& path, const RunGuards& guards, std::string& text, std::string& error);
