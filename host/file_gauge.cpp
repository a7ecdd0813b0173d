// file_gauge.cpp - a module's records and pictures read from its file, every address checked.
#include "file_gauge.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "gauge_contract.h"
#include "gauge_renderer.h"

namespace {

// As the host's own reading stops: no module lists anywhere near this many gauges or icons.
constexpr unsigned kMaxEntries = 64;
constexpr size_t kMaxNameLength = 256;
constexpr uint16_t kBitmapType = 2;  // RT_BITMAP

std::string At(uint32_t address)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(address));
    return text;
}

// Reads the image's memory as the loader would lay it out at its preferred base, from the file.
class ImageReader {
public:
    // Keeps a reference to the image, not a copy, so the pe::File must outlive the reader.
    explicit ImageReader(const pe::File& image) : image_(image), base_(image.ImageBase()) {}

    // The `size` bytes at `address`, all in one section: its raw data, and zeros where the
    // section's memory runs on past it.
    bool Bytes(uint32_t address, uint32_t size, void* out, const std::string& what, std::string& error) const
    {
        if (address == 0) return Fail(error, what + " is null");
        const uint32_t rva = address - base_;
        // An address below the base would wrap round in the subtraction above, so it is refused
        // before any section is looked up.
        const pe::Section* section = address >= base_ ? image_.SectionAt(rva) : nullptr;
        if (!section) return Fail(error, what + " at " + At(address) + " lies outside the module");
        const uint32_t offset = rva - section->virtualAddress;
        // Either size can be the larger, so the bound is whichever reaches further. With 0x200
        // bytes of raw data and 0x1000 of memory, offsets up to 0xFFF can be read.
        const uint64_t extent = std::max<uint64_t>(section->virtualSize, section->data.size());
        // The sum is taken in 64 bits because a 32-bit one could wrap: offset 0xFFFFFFF0 plus size
        // 0x20 would come out as 0x10 and pass.
        if (offset + uint64_t{size} > extent)
            return Fail(error, what + " at " + At(address) + " runs past the end of its section");
        auto* bytes = static_cast<uint8_t*>(out);
        for (uint32_t i = 0; i < size; ++i) {
            const uint64_t at = uint64_t{offset} + i;
            // Past the raw data the byte is zero. With 0x200 raw bytes, a word read at offset
            // 0x1FE takes two bytes from the file and two zeros.
            bytes[i] = at < section->data.size() ? static_cast<uint8_t>(section->data[at]) : 0;
        }
        return true;
    }

    // Fills T byte for byte, so its pointer members come out as addresses at the preferred base.
    // They must go through WordOf and another checked read, and must not be dereferenced.
    template <class T>
    bool Record(uint32_t address, T* out, const std::string& what, std::string& error) const
    {
        return Bytes(address, sizeof *out, out, what, error);
    }

    bool Word(uint32_t address, uint32_t* out, const std::string& what, std::string& error) const
    {
        return Bytes(address, 4, out, what, error);
    }

    // A NUL-ended name inside one section.
    bool Name(uint32_t address, std::string* out, const std::string& what, std::string& error) const
    {
        out->clear();
        for (uint32_t i = 0; i < kMaxNameLength; ++i) {
            char c = 0;
            // Reading one byte at a time accepts a name whose NUL is the last byte of its section,
            // where a fixed-size block read would fail.
            if (!Bytes(address + i, 1, &c, what, error)) {
                // On the first character the error from Bytes (null, or outside the module) is
                // already the right one. Only a later failure means the name started well and ran
                // off its section.
                if (i == 0) return false;
                return Fail(error, what + " at " + At(address) + " has no end within its section");
            }
            if (c == '\0') return true;
            *out += c;
        }
        // The NUL counts towards the limit, so the longest name accepted has 255 characters.
        return Fail(error, what + " at " + At(address) + " has no end within " + std::to_string(kMaxNameLength) +
                               " characters");
    }

private:
    static bool Fail(std::string& error, const std::string& why)
    {
        error = why;
        return false;
    }

    const pe::File& image_;
    uint32_t base_;
};

uint32_t WordOf(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

void FileGauge::Draw(Canvas& canvas, int x, int y, int scale) const
{
    for (const auto& layer : layers_) {
        // Layers are painted in list order, so the background at index 0 goes down first and the
        // icons land on top of it.
        if (layer->drawn) DrawBitmap(canvas, layer->bitmap, x, y, scale);
    }
}

std::vector<FileGauge::Picture> FileGauge::Pictures() const
{
    std::vector<Picture> pictures;
    for (const auto& layer : layers_) pictures.push_back({layer->id, layer->bitmap.Width(), layer->bitmap.Height()});
    return pictures;
}

bool FileModule::Read(const pe::File& image, std::string& error)
{
    // Clearing first allows the object to be read into again. After a failure the gauges completed
    // before the bad record remain here, so callers must go by the return value.
    gauges_.clear();
    imageBase_ = image.ImageBase();
    const ImageReader memory(image);
    pe::ExportTable exports;
    if (!image.Exports(&exports, &error)) return false;
    uint32_t linkage = 0;
    for (const pe::Export& entry : exports.exports) {
        if (entry.name == "Linkage") linkage = imageBase_ + entry.rva;
    }
    // Zero stands for "not found"; a real export's address has the image base added to it.
    if (linkage == 0) {
        error = "exports no Linkage";
        return false;
    }
    std::vector<pe::Resource> resources;
    if (!image.Resources(&resources, &error)) return false;

    ModuleLinkage record;
    if (!memory.Record(linkage, &record, "Linkage", error)) return false;
    for (unsigned i = 0;; ++i) {
        // The null entry must turn up at index 63 or sooner, so at most 63 gauges are accepted and
        // a list without an end cannot keep the loop running.
        if (i == kMaxEntries) {
            error = "Linkage lists no end of its gauges within " + std::to_string(kMaxEntries);
            return false;
        }
        const std::string entry = "Linkage's gauge " + std::to_string(i + 1);
        uint32_t headerAt = 0;
        // List entries are 32-bit addresses, hence the step of 4: the third gauge (i = 2) is read
        // 8 bytes past the start of the gauges array.
        if (!memory.Word(linkage + offsetof(ModuleLinkage, gauges) + 4 * i, &headerAt, entry + " entry", error))
            return false;
        if (headerAt == 0) break;
        FileGauge gauge;
        gauge.header_ = headerAt;
        GaugeHeader header;
        if (!memory.Record(headerAt, &header, entry + "'s header", error) ||
            !memory.Name(WordOf(header.name), &gauge.name_, entry + "'s name", error))
            return false;
        const std::string what = "gauge " + gauge.name_ + "'s ";
        uint32_t backgroundAt = 0;
        // Two steps lead to the background: header.elements is the address of a list, and the
        // first word of that list is the address of the element itself.
        if (!memory.Word(WordOf(header.elements), &backgroundAt, what + "element list", error)) return false;
        StaticImageElement background;
        if (!memory.Record(backgroundAt, &background, what + "background element", error)) return false;
        if (background.header.kind != kStaticImageKind) {
            error = what + "first element, at " + At(backgroundAt) + ", is of kind " +
                    std::to_string(background.header.kind) + ", not a background";
            return false;
        }
        gauge.background_ = backgroundAt;
        gauge.backgroundBitmap_ = background.header.resourceId;
        // A null list address skips the loop below, and the gauge is then refused for having no
        // icon.
        const uint32_t next = WordOf(background.header.next);
        for (unsigned k = 0; next != 0; ++k) {
            if (k == kMaxEntries) {
                error = what + "background's next-element list has no end within " + std::to_string(kMaxEntries);
                return false;
            }
            uint32_t iconAt = 0;
            if (!memory.Word(next + 4 * k, &iconAt, what + "background's next-element list", error)) return false;
            if (iconAt == 0) break;
            IconElement icon;
            // Only the common header is read until the kind is known. An element of another kind
            // can be shorter than an icon, and reading it whole near the end of a section would
            // report a bounds error instead of the wrong kind.
            if (!memory.Record(iconAt, &icon.header, what + "element " + At(iconAt), error)) return false;
            if (icon.header.kind != kIconKind) {
                error = what + "element " + At(iconAt) + " of the background's list is of kind " +
                        std::to_string(icon.header.kind) + ": the host draws only icons over the background";
                return false;
            }
            if (!memory.Record(iconAt, &icon, what + "icon " + At(iconAt), error)) return false;
            gauge.icons_.push_back({iconAt, icon.header.resourceId, icon.pictureCount});
        }
        if (gauge.icons_.empty()) {
            error = what + "background has no icon element";
            return false;
        }
        // The pictures the host draws before its first value call: the background and each icon's
        // picture 0. Every other picture of every icon must be one it can draw too.
        std::vector<uint32_t> ids{gauge.backgroundBitmap_};
        for (const FileIcon& icon : gauge.icons_) {
            // The count comes straight from the file, so it is capped: an icon claiming 1000
            // pictures adds 64 ids, and one claiming none adds nothing.
            for (uint32_t picture = 0; picture < icon.pictureCount && picture < kMaxEntries; ++picture)
                ids.push_back(IconPictureBitmap(icon.firstBitmap, picture));
        }
        // Layers are added in the order of ids, which keeps the background at layers_[0], where
        // Width() and Height() look for the gauge's size.
        for (size_t n = 0; n < ids.size(); ++n) {
            auto layer = std::make_unique<FileGauge::Layer>();
            const pe::Resource* found = nullptr;
            for (const pe::Resource& resource : resources) {
                // The range test on the id matters because the cast drops the high bits: 0x10064
                // would otherwise match resource 0x64. When several resources match, the first is
                // kept.
                if (!found && resource.type == pe::ResourceId::Number(kBitmapType) &&
                    resource.name == pe::ResourceId::Number(static_cast<uint16_t>(ids[n])) && ids[n] <= 0xFFFF)
                    found = &resource;
            }
            if (!found) {
                error = what + "bitmap " + std::to_string(ids[n]) + " is not in the module";
                return false;
            }
            layer->id = ids[n];
            // The bytes must be in the layer before the bitmap reads them, since it goes on using
            // them in place. Each layer has its own heap allocation, so neither the growth of
            // layers_ nor a move of the gauge shifts those bytes.
            layer->data = found->data;
            if (!layer->bitmap.Read(layer->data.data(), static_cast<uint32_t>(layer->data.size()), ids[n])) {
                error = what + layer->bitmap.Error();
                return false;
            }
            layer->drawn = n == 0;
            // The choice is made by id, not by position, so a layer is drawn wherever its id
            // equals some icon's firstBitmap.
            for (const FileIcon& icon : gauge.icons_) layer->drawn = layer->drawn || ids[n] == icon.firstBitmap;
            gauge.layers_.push_back(std::move(layer));
        }
        gauges_.push_back(std::move(gauge));
    }
    if (gauges_.empty()) {
        error = "Linkage lists no gauge";
        return false;
    }
    return true;
}

// The pointer leads into gauges_ and is good only until the next Read or the end of the module
// object. Of several gauges with the same name, the first is returned.
const FileGauge* FileModule::Gauge(const std::string& name) const
{
    for (const FileGauge& gauge : gauges_) {
        if (name.empty() || gauge.Name() == name) return &gauge;
    }
    return nullptr;
}
