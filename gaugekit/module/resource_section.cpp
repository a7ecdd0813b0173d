// resource_section.cpp - gaugekit: writing a resource section (resource_section.h).
#include "module/resource_section.h"

#include <algorithm>

#include "byte_order.h"

namespace gaugekit {

namespace {

using pe::Put16;
using pe::Put32;

// Rounds up to a multiple of 8: 13 gives 16, and 16 stays 16.
uint32_t Align8(uint32_t value) { return (value + 7) & ~uint32_t{7}; }

// Names first, by their text; then numbers, rising.
bool Before(const pe::ResourceId& a, const pe::ResourceId& b)
{
    // A table lists its named entries before its numbered ones and its header counts the two
    // apart, so this order is part of the format.
    if (a.named != b.named) return a.named;
    return a.named ? a.name < b.name : a.id < b.id;
}

constexpr uint32_t kTableHeader = 16, kEntry = 8, kDataEntry = 16;
// The high bit tells how an entry's word is read: in the first word, as the offset of a name's
// text instead of a number; in the second, as the offset of a further table instead of a data
// entry.
constexpr uint32_t kSubdirectory = 0x80000000, kNamed = 0x80000000;

}  // namespace

// Lays the section out first, adding up sizes to fix the offset of each table, text and data
// block, and only then writes at those offsets. Both passes must visit types and names in the same
// order.
std::string ResourceSection(std::vector<pe::Resource> resources, uint32_t sectionRva)
{
    // Being stable, the sort leaves resources of equal type, name and language in the order they
    // were given.
    std::stable_sort(resources.begin(), resources.end(), [](const pe::Resource& a, const pe::Resource& b) {
        if (!(a.type == b.type)) return Before(a.type, b.type);
        if (!(a.name == b.name)) return Before(a.name, b.name);
        return a.language < b.language;
    });

    // The tree's shape: the types, the names of each and the languages of each name, as runs of
    // the sorted list.
    struct Run {
        // An index into the sorted resources and a number of resources, which for a name is its
        // number of languages.
        size_t first, count;
    };
    std::vector<Run> types, names;    // names of all types, in order
    std::vector<size_t> namesOfType;  // each type's number of names
    for (size_t i = 0; i < resources.size(); ++i) {
        if (i == 0 || !(resources[i].type == resources[i - 1].type)) {
            types.push_back({i, 0});
            namesOfType.push_back(0);
        }
        ++types.back().count;
        // The type is compared too, because the last name of one type and the first of the next
        // may be equal and still need separate tables.
        if (i == 0 || !(resources[i].type == resources[i - 1].type) || !(resources[i].name == resources[i - 1].name)) {
            names.push_back({i, 0});
            ++namesOfType.back();
        }
        ++names.back().count;
    }

    // The tables, depth first: the root, then each type's table followed by its names' tables.
    uint32_t size = kTableHeader + kEntry * static_cast<uint32_t>(types.size());
    std::vector<uint32_t> typeTables, nameTables;
    // n runs on through the names of all types and is not reset for each t. With names 1 and 2
    // under type 3 and name 1 under type 14, one language each, the root takes 32 bytes, the type
    // tables stand at 32 and 112, and the name tables at 64, 88 and 136.
    for (size_t t = 0, n = 0; t < types.size(); ++t) {
        typeTables.push_back(size);
        size += kTableHeader + kEntry * static_cast<uint32_t>(namesOfType[t]);
        for (size_t k = 0; k < namesOfType[t]; ++k, ++n) {
            nameTables.push_back(size);
            size += kTableHeader + kEntry * static_cast<uint32_t>(names[n].count);
        }
    }
    // The names' texts, in the order the tables name them: a length and UTF-16 characters.
    std::vector<std::pair<const pe::ResourceId*, uint32_t>> texts;
    auto textAt = [&](const pe::ResourceId& id) {
        // The pointer leads into resources, which must not be reordered or resized from here on.
        texts.push_back({&id, size});
        size += 2 + 2 * static_cast<uint32_t>(id.name.size());
    };
    for (size_t t = 0, n = 0; t < types.size(); ++t) {
        if (resources[types[t].first].type.named) textAt(resources[types[t].first].type);
        for (size_t k = 0; k < namesOfType[t]; ++k, ++n) {
            if (resources[names[n].first].name.named) textAt(resources[names[n].first].name);
        }
    }
    size = Align8(size);
    uint32_t dataEntries = size;
    size += kDataEntry * static_cast<uint32_t>(resources.size());
    std::vector<uint32_t> dataAt;
    for (const pe::Resource& resource : resources) {
        size = Align8(size);
        dataAt.push_back(size);
        size += static_cast<uint32_t>(resource.data.size());
    }
    size = Align8(size);

    // The zero fill stands for whatever is not written below: the first 12 bytes of each table
    // header, the last word of each data entry and the padding.
    std::string out(size, '\0');
    size_t text = 0;
    auto idWord = [&](const pe::ResourceId& id) -> uint32_t {
        if (!id.named) return id.id;
        // Each call with a named id takes the next text, so every such id must be passed exactly
        // once, in the order textAt collected them.
        uint32_t at = texts[text++].second;
        Put16(&out, at, static_cast<uint16_t>(id.name.size()));
        for (size_t c = 0; c < id.name.size(); ++c) Put16(&out, at + 2 + 2 * c, static_cast<uint8_t>(id.name[c]));
        return kNamed | at;
    };
    auto table = [&](uint32_t at, uint16_t named, uint16_t numbered) {
        Put16(&out, at + 12, named);
        Put16(&out, at + 14, numbered);
    };
    auto counts = [](const auto& ids) {
        uint16_t named = 0;
        for (const pe::ResourceId* id : ids) named = static_cast<uint16_t>(named + id->named);
        return std::make_pair(named, static_cast<uint16_t>(ids.size() - named));
    };

    std::vector<const pe::ResourceId*> typeIds;
    for (const Run& run : types) typeIds.push_back(&resources[run.first].type);
    auto [namedTypes, numberedTypes] = counts(typeIds);
    table(0, namedTypes, numberedTypes);
    // Entries are written in the order of the texts above: a type's entry, then its names'.
    for (size_t t = 0, n = 0; t < types.size(); ++t) {
        Put32(&out, kTableHeader + kEntry * t, idWord(resources[types[t].first].type));
        Put32(&out, kTableHeader + kEntry * t + 4, kSubdirectory | typeTables[t]);
        std::vector<const pe::ResourceId*> nameIds;
        // Looks ahead from n without moving it, since the table's header needs the counts before
        // the loop below writes the entries.
        for (size_t k = 0; k < namesOfType[t]; ++k) nameIds.push_back(&resources[names[n + k].first].name);
        auto [namedNames, numberedNames] = counts(nameIds);
        table(typeTables[t], namedNames, numberedNames);
        for (size_t k = 0; k < namesOfType[t]; ++k, ++n) {
            uint32_t entry = typeTables[t] + kTableHeader + kEntry * static_cast<uint32_t>(k);
            Put32(&out, entry, idWord(resources[names[n].first].name));
            Put32(&out, entry + 4, kSubdirectory | nameTables[n]);
            table(nameTables[n], 0, static_cast<uint16_t>(names[n].count));
            for (size_t l = 0; l < names[n].count; ++l) {
                size_t r = names[n].first + l;
                uint32_t languageEntry = nameTables[n] + kTableHeader + kEntry * static_cast<uint32_t>(l);
                Put32(&out, languageEntry, resources[r].language);
                // Without the high bit this is a leaf. Data entries stand in sorted order, so r
                // picks both the resource and its entry.
                Put32(&out, languageEntry + 4, dataEntries + kDataEntry * static_cast<uint32_t>(r));
            }
        }
    }
    for (size_t r = 0; r < resources.size(); ++r) {
        uint32_t entry = dataEntries + kDataEntry * static_cast<uint32_t>(r);
        // Unlike the tree's offsets, which count from the section's start, this is an RVA: data at
        // 0xD0 in a section at 0x5000 gives 0x50D0.
        Put32(&out, entry, sectionRva + dataAt[r]);
        Put32(&out, entry + 4, static_cast<uint32_t>(resources[r].data.size()));
        Put32(&out, entry + 8, resources[r].codePage);
        // Replaces as many bytes as it puts in, so the offsets after it still hold.
        out.replace(dataAt[r], resources[r].data.size(), resources[r].data);
    }
    return out;
}

}  // namespace gaugekit
