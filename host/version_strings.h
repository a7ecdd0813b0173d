// version_strings.h - the strings of a module's version block (its VS_VERSIONINFO resource), read
// from the module's file as data: every length the block gives is checked against the bytes it
// has, so a broken block reads as none.
#pragma once

#include <string>

#include "pe_file.h"

// The value of `key` ("CompanyName", "ProductName", ...) in the first string table of the block,
// as UTF-8; "" when the module has no version block, no such string, or a block that cannot be read.
std::string VersionString(const pe::File& image, const std::string& key);
