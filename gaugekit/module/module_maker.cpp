// module_maker.cpp - gaugekit: stamping a module from its template (module_maker.h). The template
// and a module the build links under the order's names differ only where the names stand: the
// name arrays have room for the longest name, so only the export directory, whose name the linker
// writes at its own length, and the import tables behind it move.
#include "module/module_maker.h"

#include <algorithm>

#include "byte_order.h"
#include "carried/embedded_files.h"
#include "carried/templates.h"
#include "module/kind_module.h"
#include "module/resource_section.h"
#include "module/version_block.h"
#include "pe_file.h"
#include "template_settings.h"

namespace gaugekit {

namespace {

using pe::Get32;
using pe::Put32;

constexpr size_t kGaugeNameMax = 32;
constexpr size_t kStateNameLength = 8;
constexpr size_t kBitmapFileHeader = 14;  // a .bmp file's own header, which a bitmap resource leaves out
constexpr uint16_t kBitmapType = 2, kVersionType = 16;
constexpr uint16_t kBackgroundBitmap = 255, kFirstIconBitmap = 4096, kSecondIconBitmap = 4099;
constexpr uint32_t kImportByOrdinal = 0x80000000;
constexpr uint32_t kBaseGranularity = 0x10000;

bool Fail(std::string* error, std::string message)
{
    *error = std::move(message);
    return false;
}

// Writes `text`, padded with NULs to the placeholder's size, over the one place .rdata holds the
// placeholder and its NUL.
bool Stamp(pe::Section* rdata, std::string_view placeholder, const std::string& text, std::string* error)
{
    std::string wanted(placeholder);
    wanted.push_back('\0');
    size_t at = rdata->data.find(wanted);
    if (at == std::string::npos || rdata->data.find(wanted, at + 1) != std::string::npos) {
        return Fail(error, "the template holds the placeholder " + wanted + " not exactly once");
    }
    std::string padded = text;
    padded.resize(wanted.size(), '\0');
    rdata->data.replace(at, padded.size(), padded);
    return true;
}

// Writes `bytes` over the one place .rdata holds `placeholder`, of the same size.
template <typename Settings>
bool StampSettings(pe::Section* rdata, const Settings& placeholder, const Settings& settings, const char* what,
                   std::string* error)
{
    const std::string wanted(reinterpret_cast<const char*>(&placeholder), sizeof placeholder);
    size_t at = rdata->data.find(wanted);
    if (at == std::string::npos || rdata->data.find(wanted, at + 1) != std::string::npos) {
        return Fail(error, std::string("the template holds its ") + what + " not exactly once");
    }
    rdata->data.replace(at, sizeof settings, reinterpret_cast<const char*>(&settings), sizeof settings);
    return true;
}

// Gives the export directory the DLL name `dllName` where the linker writes it, right after the
// directory, and moves the import tables behind it as the linker would have placed them.
bool RenameExports(pe::File* file, const std::string& dllName, std::string* error)
{
    pe::Section* rdata = file->FindSection(".rdata");
    pe::DataDirectory exports = file->Directory(pe::kExportDirectory);
    pe::DataDirectory imports = file->Directory(pe::kImportDirectory);
    pe::DataDirectory addresses = file->Directory(pe::kImportAddressTable);
    pe::ExportTable table;
    if (!rdata || !file->Exports(&table, error)) return false;
    uint32_t start = rdata->virtualAddress, end = rdata->virtualAddress + rdata->virtualSize;
    uint32_t oldNameEnd = exports.rva + 40 + static_cast<uint32_t>(table.dllName.size()) + 1;
    std::string_view directory;
    if (exports.rva < start || exports.rva + exports.size > end || !file->Read(exports.rva, 40, &directory) ||
        Get32(directory, 12) != exports.rva + 40) {
        return Fail(error, "the template's export directory is not laid out as the linker lays one out");
    }
    if (imports.rva != pe::AlignUp(exports.rva + exports.size, 4) || imports.rva >= end ||
        addresses.rva < imports.rva || addresses.rva >= end) {
        return Fail(error, "the template's import tables do not follow its export directory");
    }
    const int32_t nameMove = static_cast<int32_t>(dllName.size()) - static_cast<int32_t>(table.dllName.size());
    const uint32_t newExportSize = exports.size + nameMove;
    const uint32_t newImports = pe::AlignUp(exports.rva + newExportSize, 4);
    const uint32_t importMove = newImports - imports.rva;

    std::string& data = rdata->data;
    data.resize(rdata->virtualSize);
    size_t exportAt = exports.rva - start;
    std::string block = data.substr(exportAt, exports.size);
    uint32_t names = Get32(block, 24);
    size_t pointers = Get32(block, 32) - exports.rva;
    for (size_t field : {28, 32, 36}) {
        if (Get32(block, field) < oldNameEnd) return Fail(error, "an export table lies before the export name");
        Put32(&block, field, Get32(block, field) + nameMove);
    }
    // The names the name pointers point to stand behind the DLL name too.
    if (pointers + 4 * names > block.size()) return Fail(error, "the export name pointers run past the directory");
    for (uint32_t i = 0; i < names; ++i) Put32(&block, pointers + 4 * i, Get32(block, pointers + 4 * i) + nameMove);
    block.replace(40, table.dllName.size(), dllName);

    std::string region = data.substr(imports.rva - start);
    auto moved = [&](uint32_t rva) { return rva - imports.rva; };  // an RVA's place in `region`
    std::vector<uint32_t> thunkTables, descriptors;
    std::vector<bool> done(region.size() / 4, false);  // the words moved already
    for (size_t at = 0;; at += 20) {
        if (at + 20 > region.size()) return Fail(error, "the template's import descriptors run past .rdata");
        for (size_t word = at / 4; word < at / 4 + 5; ++word) done[word] = true;
        if (region.substr(at, 20) == std::string(20, '\0')) break;
        descriptors.push_back(imports.rva + static_cast<uint32_t>(at));
        for (size_t field : {0, 12, 16}) {
            uint32_t rva = Get32(region, at + field);
            if (rva == 0) continue;
            if (rva < imports.rva || rva >= end) return Fail(error, "an import table outside the moved tables");
            Put32(&region, at + field, rva + importMove);
            if (field != 12) thunkTables.push_back(rva);
        }
    }
    for (uint32_t tableRva : thunkTables) {
        for (size_t at = moved(tableRva);; at += 4) {
            if (at + 4 > region.size()) return Fail(error, "an import table runs past .rdata");
            uint32_t thunk = Get32(region, at);
            done[at / 4] = true;
            if (thunk == 0) break;
            if (!(thunk & kImportByOrdinal)) Put32(&region, at, thunk + importMove);
        }
    }
    // The import libraries give each imported function a word that names its DLL's descriptor,
    // among the DLL names.
    for (size_t word = 0; word < done.size(); ++word) {
        uint32_t value = Get32(region, 4 * word);
        if (done[word] || std::find(descriptors.begin(), descriptors.end(), value) == descriptors.end()) continue;
        Put32(&region, 4 * word, value + importMove);
    }
    // The code reaches the import addresses through relocated words.
    std::vector<uint32_t> relocated;
    if (!file->Relocations(&relocated, error)) return false;
    const uint32_t base = file->ImageBase();
    for (uint32_t rva : relocated) {
        if (rva >= exports.rva && rva < end) return Fail(error, "a relocated word among the moved tables");
        uint32_t value = 0;
        if (!file->Read32(rva, &value)) return Fail(error, "a relocated word outside the sections' data");
        if (value >= base + imports.rva && value < base + end) file->Write32(rva, value + importMove);
    }

    std::string rebuilt = data.substr(0, exportAt) + block;
    rebuilt.resize(newImports - start, '\0');
    rebuilt += region;
    data = std::move(rebuilt);
    rdata->virtualSize = static_cast<uint32_t>(data.size());
    file->SetDirectory(pe::kExportDirectory, {exports.rva, newExportSize});
    file->SetDirectory(pe::kImportDirectory, {imports.rva + importMove, imports.size});
    file->SetDirectory(pe::kImportAddressTable, {addresses.rva + importMove, addresses.size});
    return true;
}

bool Bitmap(const std::string& file, const char* what, std::string* resource, std::string* error)
{
    if (file.size() <= kBitmapFileHeader || file[0] != 'B' || file[1] != 'M') {
        return Fail(error, std::string("the ") + what + " is no .bmp file");
    }
    *resource = file.substr(kBitmapFileHeader);
    return true;
}

// The template's resources with the order's art and ProductName.
bool OrderedResources(const pe::File& file, const ModuleOrder& order, std::vector<pe::Resource>* resources,
                      std::string* error)
{
    if (!file.Resources(resources, error)) return false;
    bool version = false, click = false;
    size_t iconsUsed = 0;
    for (pe::Resource& resource : *resources) {
        const pe::ResourceId& type = resource.type;
        const pe::ResourceId& name = resource.name;
        bool ok = true;
        const std::pair<uint16_t, std::string>* icon = nullptr;
        for (const auto& picture : order.art.icons) {
            if (type == pe::ResourceId::Number(kBitmapType) && name == pe::ResourceId::Number(picture.first))
                icon = &picture;
        }
        if (icon) {
            ++iconsUsed;
            ok = Bitmap(icon->second, ("picture " + std::to_string(icon->first)).c_str(), &resource.data, error);
        } else if (type == pe::ResourceId::Number(kBitmapType) && name == pe::ResourceId::Number(kBackgroundBitmap)) {
            ok = Bitmap(order.art.background, "background", &resource.data, error);
        } else if (type == pe::ResourceId::Number(kBitmapType) && name == pe::ResourceId::Number(kFirstIconBitmap)) {
            ok = Bitmap(order.art.first, "first picture", &resource.data, error);
        } else if (type == pe::ResourceId::Number(kBitmapType) && name == pe::ResourceId::Number(kSecondIconBitmap)) {
            ok = Bitmap(order.art.second, "second picture", &resource.data, error);
        } else if (type == pe::ResourceId::Name("WAV") && name == pe::ResourceId::Name("KLICK")) {
            if (order.art.click.empty()) return Fail(error, "a switch without its click");
            resource.data = order.art.click;
            click = true;
        } else if (type == pe::ResourceId::Number(kVersionType)) {
            VersionEntry block;
            if (!ReadVersionBlock(resource.data, &block, error)) return false;
            if (!SetVersionString(&block, "ProductName", order.gaugeName)) {
                return Fail(error, "the template's version block has no ProductName");
            }
            resource.data = WriteVersionBlock(block);
            version = true;
        } else {
            return Fail(error, "the template holds a resource gaugekit does not know");
        }
        if (!ok) return false;
    }
    if (!version) return Fail(error, "the template has no version block");
    if (!click && !order.art.click.empty())
        return Fail(error, order.kind == ModuleKind::Lamp ? "a lamp with a click" : "a light with a click");
    if (iconsUsed != order.art.icons.size()) return Fail(error, "a picture the template has no bitmap for");
    return true;
}

// Puts the resource section in place and the sections behind it after it.
bool ReplaceResources(pe::File* file, std::vector<pe::Resource> resources, std::string* error)
{
    std::vector<pe::Section>& sections = file->Sections();
    size_t index = 0;
    while (index < sections.size() && sections[index].name != ".rsrc") ++index;
    if (index == sections.size()) return Fail(error, "the template has no resource section");
    pe::Section& rsrc = sections[index];
    rsrc.data = ResourceSection(std::move(resources), rsrc.virtualAddress);
    rsrc.virtualSize = static_cast<uint32_t>(rsrc.data.size());
    file->SetDirectory(pe::kResourceDirectory, {rsrc.virtualAddress, rsrc.virtualSize});
    uint32_t next = pe::AlignUp(rsrc.virtualAddress + rsrc.virtualSize, file->Header32(pe::field::kSectionAlignment));
    for (size_t i = index + 1; i < sections.size(); ++i) {
        if (sections[i].name != ".reloc") return Fail(error, "a section after the resources other than .reloc");
        file->SetDirectory(pe::kRelocationDirectory, {next, file->Directory(pe::kRelocationDirectory).size});
        sections[i].virtualAddress = next;
        next = pe::AlignUp(next + sections[i].virtualSize, file->Header32(pe::field::kSectionAlignment));
    }
    return true;
}

}  // namespace

bool MakeModule(const ModuleOrder& order, std::string* module, std::string* error)
{
    if (order.gaugeName.empty() || order.gaugeName.size() > kGaugeNameMax) {
        return Fail(error, "a gauge name of " + std::to_string(order.gaugeName.size()) + " characters");
    }
    const std::string templateName = TemplateName(order.kind, order.positions);
    const bool stateName = RowOf(order.kind).stateName != kNoStateName;
    if (stateName && order.stateName.size() != kStateNameLength)
        return Fail(error, "a state name not of eight characters");
    if (!stateName && !order.stateName.empty()) return Fail(error, "a state name for a light of no state word");
    // Windows maps a DLL at a multiple of 64 KB: a module of any other preferred base would always
    // be moved.
    if (order.imageBase == 0 || order.imageBase % kBaseGranularity != 0) {
        return Fail(error, "an image base not on a 64 KB boundary");
    }
    pe::File file;
    const std::string_view bytes = TemplateModule(templateName);
    if (bytes.empty()) return Fail(error, "no template " + templateName);
    if (!pe::File::Parse(bytes, &file, error)) return Fail(error, "the template: " + *error);
    pe::Section* rdata = file.FindSection(".rdata");
    if (!rdata) return Fail(error, "the template has no .rdata");
    std::vector<pe::Resource> resources;
    if (!Stamp(rdata, kTemplateGaugeName, order.gaugeName, error) ||
        (stateName && !Stamp(rdata, kTemplateStateName, order.stateName, error)) ||
        (HasControlSettings(order.kind) &&
         !StampSettings(rdata, kTemplateControlSettings, order.control, "control settings", error)) ||
        (HasLightSettings(order.kind) &&
         !StampSettings(rdata, kTemplateLightSettings, order.light, "light settings", error)) ||
        !RenameExports(&file, order.gaugeName + ".gau", error) || !file.Rebase(order.imageBase, error) ||
        !OrderedResources(file, order, &resources, error) || !ReplaceResources(&file, std::move(resources), error)) {
        return false;
    }
    file.LayOut();
    file.SetCheckSum();
    *module = file.Write();
    return true;
}

}  // namespace gaugekit
