// sha256.h - the SHA-256 digest of a file's bytes, by which gaugekit's records know a file it wrote
// from one somebody changed since.
#pragma once

#include <string>
#include <string_view>

namespace gaugekit {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace gaugekit
