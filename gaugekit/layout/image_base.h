// image_base.h - the preferred load address of each module of a kit, derived from its name.
//
// Every module of a kit is loaded into the one host process, so no two of them may ask for the same
// address: a module that must be relocated still loads, but costs the loader time and its pages their
// sharing. The address is a hash of the name (32-bit FNV-1a), so that it stays the same from one
// run to the next, taken to one of the 256 KB slots from 0x64000000 to 0x6FFC0000: above the
// delivered modules' 0x63100000 and 0x63200000 and below the platform's own libraries. A slot taken
// by an earlier module of the kit passes the name on to the next free one.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

constexpr uint32_t kFirstImageBase = 0x64000000;
constexpr uint32_t kImageBaseSlot = 0x40000;  // 256 KB: room for the module's image, a click of at most 128 KB included
constexpr uint32_t kImageBaseSlots = 768;     // to 0x70000000

uint32_t Fnv1a(std::string_view text);
// The base of each name, in order; no two the same.
std::vector<uint32_t> ImageBases(const std::vector<std::string>& names);

}  // namespace gaugekit
