// image_base.cpp - image bases from the modules' names.
#include "layout/image_base.h"

#include <vector>

namespace gaugekit {

uint32_t Fnv1a(std::string_view text)
{
    uint32_t value = 0x811C9DC5;
    for (char c : text) value = (value ^ static_cast<unsigned char>(c)) * 0x01000193;
    return value;
}

std::vector<uint32_t> ImageBases(const std::vector<std::string>& names)
{
    std::vector<bool> taken(kImageBaseSlots, false);
    std::vector<uint32_t> bases;
    for (const std::string& name : names) {
        uint32_t slot = Fnv1a(name) % kImageBaseSlots;
        while (taken[slot]) slot = (slot + 1) % kImageBaseSlots;  // a kit holds far fewer modules than slots
        taken[slot] = true;
        bases.push_back(kFirstImageBase + slot * kImageBaseSlot);
    }
    return bases;
}

}  // namespace gaugekit
