// module_listing.h - what a gauge module offers, as text: its gauges, each with its size, element
// tree, pictures, mouse areas and callbacks, read from its records as the host reads them.
#pragma once

#include <string>

// Loads the module, installs each gauge to learn its mouse areas (the host learns them no other
// way) and kills it again. Addresses are given as offsets into the module, so the text is the same
// wherever the module is loaded. False, with `error` saying why, when the module cannot be loaded.
bool ListModule(const std::string& path, std::string& text, std::string& error);
