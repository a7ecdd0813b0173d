// record_check.cpp - walking a module's records with every pointer checked before it is followed.
#include "record_check.h"

#include <stdio.h>

#include <set>

#include "checked_call.h"
#include "hex_text.h"
#include "pe_image.h"

namespace {

// Walks a module's records from Linkage down to single elements and stops at the first bad one.
// Each step checks a record's placement before reading its fields, so the order of the checks
// matters: short-circuiting keeps a later test from following a pointer an earlier one refused.
// Lists are bounded by a count, and elements already visited are remembered, so damaged or
// circular data still ends the walk. The first failure leaves its message in the checker, and
// false passes up through the callers.
constexpr unsigned kMaxListEntries = 64;  // gauges, elements of a list, import entries, failure pairs
constexpr size_t kMaxNameLength = 256;

class RecordCheck {
public:
    explicit RecordCheck(HMODULE module) : module_(module) {}

    bool Module(const ModuleLinkage* linkage, const ImportEntry* imports)
    {
        // Linkage itself has to pass before its open and close fields are read; either callback
        // may be null.
        if (!Data(linkage, sizeof *linkage, "Linkage") || !OptionalCode(linkage->open, "Linkage's ModuleOpen") ||
            !OptionalCode(linkage->close, "Linkage's ModuleClose")) {
            return false;
        }
        for (unsigned i = 0;; ++i) {
            // The bound counts the end entry too: it must be among the first 64, and a 65th is
            // never read.
            if (i == kMaxListEntries) return Fail("ImportTable has no end within " + Count() + " entries");
            if (!Data(imports + i, sizeof *imports, "ImportTable entry " + std::to_string(i + 1))) return false;
            // Only an entry with both fields zero ends the table; one zero field alone does not.
            if (imports[i].identifier == 0 && imports[i].services == nullptr) break;
        }
        for (unsigned i = 0;; ++i) {
            if (i == kMaxListEntries) return Fail("Linkage lists no end of its gauges within " + Count());
            std::string what = "Linkage's gauge " + std::to_string(i + 1);
            // The list slot is checked before the pointer in it is read, and Gauge then checks
            // what that pointer leads to.
            if (!Data(&linkage->gauges[i], sizeof linkage->gauges[i], what + " entry")) return false;
            if (!linkage->gauges[i]) return true;
            if (!Gauge(linkage->gauges[i], what)) return false;
        }
    }

    const std::string& Error() const { return error_; }

private:
    bool Gauge(const GaugeHeader* header, const std::string& entry)
    {
        // The name has to be proved terminated here, because the next step builds a string from it
        // for the messages.
        if (!Data(header, sizeof *header, entry + "'s header") || !String(header->name, entry + "'s name")) {
            return false;
        }
        const std::string gauge = "gauge " + std::string(header->name) + "'s ";
        const struct {
            const void* address;
            const char* name;
        } routines[] = {
            {FunctionAddress(header->query), "query"},
            {FunctionAddress(header->install), "install"},
            {FunctionAddress(header->initialize), "initialize"},
            {FunctionAddress(header->update), "update"},
            {FunctionAddress(header->generate), "generate"},
            {FunctionAddress(header->draw), "draw"},
            {FunctionAddress(header->kill), "kill"},
        };
        for (const auto& routine : routines) {
            // All seven routines are required: a null one fails, unlike the callbacks in Linkage.
            if (!Code(routine.address, gauge + routine.name + " routine")) return false;
        }
        return ElementList(header->elements, gauge + "element");
    }

    // A null-ended list of elements, each checked with everything it points to.
    bool ElementList(ElementHeader* const* list, const std::string& what)
    {
        if (!Data(list, sizeof *list, what + " list")) return false;
        for (unsigned i = 0;; ++i) {
            if (i == kMaxListEntries) return Fail(what + " list at " + Where(list) + " has no end within " + Count());
            if (!Data(list + i, sizeof list[i], what + " list's entry " + std::to_string(i + 1))) return false;
            if (!list[i]) return true;
            // Element calls back into ElementList for its next list, so this descends through the
            // whole tree of elements.
            if (!Element(list[i], what + " " + std::to_string(i + 1))) return false;
        }
    }

    bool Element(const ElementHeader* element, const std::string& entry)
    {
        // Marking the element before its checks is what stops a loop: an element reached again
        // through its own next list returns at once. Returning true cannot hide a bad element,
        // since its first visit already failed the whole walk.
        if (!seen_.insert(element).second) return true;  // shared by two lists, or a loop: checked once
        // The common header is checked first because kind, which decides the full size, is read
        // from it. The larger record is then checked as a whole.
        if (!Data(element, sizeof *element, entry)) return false;
        size_t size = element->kind == kStaticImageKind ? sizeof(StaticImageElement)
                      : element->kind == kIconKind      ? sizeof(IconElement)
                                                        : sizeof(ElementHeader);
        const std::string what = "element " + Where(element);
        if (!Data(element, size, what + " of kind " + std::to_string(element->kind)) ||
            !OptionalData(element->gauge, sizeof(GaugeHeader), what + "'s gauge header") ||
            !OptionalData(element->previous, sizeof(ElementHeader), what + "'s previous element") ||
            !Failures(element->failures, what + "'s failure list")) {
            return false;
        }
        if (element->kind == kIconKind) {
            // The cast relies on the check above having covered a whole IconElement for this kind.
            auto* icon = reinterpret_cast<const IconElement*>(element);
            if (!Code(FunctionAddress(icon->valueCallback), what + "'s value callback")) return false;
        }
        return !element->next || ElementList(element->next, what + "'s next element");
    }

    bool Failures(const FailurePair* list, const std::string& what)
    {
        // A null list is accepted as having no failures. Otherwise a pair of two zeros ends it.
        for (unsigned i = 0; list; ++i) {
            if (i == kMaxListEntries) return Fail(what + " at " + Where(list) + " has no end within " + Count());
            if (!Data(list + i, sizeof *list, what)) return false;
            if (list[i].first == 0 && list[i].second == 0) break;
        }
        return true;
    }

    // [address, address + size) lies whole in one section of the image.
    bool Data(const void* address, size_t size, const std::string& what)
    {
        if (!address) return Fail(what + " is null");
        if (!InsideImage(module_, address)) return Fail(what + " at " + Where(address) + " lies outside the module");
        const IMAGE_SECTION_HEADER* section = SectionOf(module_, address);
        if (!section) return Fail(what + " at " + Where(address) + " lies in no section of the module");
        // Sections are contiguous, so testing the first and last byte is enough. With a section
        // covering 0x2000 to 0x20FF, a 16-byte record at 0x20F8 would end at 0x2107 and is
        // refused. The size must be at least 1, or the last byte would fall before the address.
        const void* last = static_cast<const uint8_t*>(address) + size - 1;
        if (!InsideImage(module_, address, size) || SectionOf(module_, last) != section) {
            return Fail(what + " at " + Where(address) + " runs past the end of its section");
        }
        return true;
    }
    bool OptionalData(const void* address, size_t size, const std::string& what)
    {
        return !address || Data(address, size, what);
    }

    bool String(const char* text, const std::string& what)
    {
        if (!Data(text, 1, what)) return false;
        // Each character is tested for image and section before it is read. The terminator must be
        // among the 256 characters looked at, so the longest accepted name has 255.
        for (size_t i = 0; i < kMaxNameLength && InsideImage(module_, text + i); ++i) {
            if (SectionOf(module_, text + i) != SectionOf(module_, text)) break;
            if (text[i] == '\0') return true;
        }
        return Fail(what + " at " + Where(text) + " has no end within " + std::to_string(kMaxNameLength) +
                    " characters of its section");
    }

    // An address in a section of the image that holds code.
    bool Code(const void* address, const std::string& what)
    {
        if (!address) return Fail(what + " is null");
        if (!InsideImage(module_, address)) return Fail(what + " at " + Where(address) + " lies outside the module");
        if (!InsideCode(module_, address)) return Fail(what + " at " + Where(address) + " is not in the module's code");
        return true;
    }
    bool OptionalCode(ModuleCallback callback, const std::string& what)
    {
        return !callback || Code(FunctionAddress(callback), what);
    }

    // "+0x2040" inside the image, the plain address outside it.
    std::string Where(const void* address) const
    {
        if (!InsideImage(module_, address)) return Hex(address);
        // The longest text is "+0x" with eight hex digits and the terminator, 12 bytes.
        char text[16];
        snprintf(
            text, sizeof text, "+0x%X",
            static_cast<unsigned>(static_cast<const uint8_t*>(address) - reinterpret_cast<const uint8_t*>(module_)));
        return text;
    }
    static std::string Count() { return std::to_string(kMaxListEntries); }

    // Returns false so that a check can record its message and give up in one statement.
    bool Fail(const std::string& why)
    {
        error_ = why;
        return false;
    }

    HMODULE module_;
    // Lasts for the whole walk, so an element shared between gauges is also checked once.
    std::set<const ElementHeader*> seen_;
    std::string error_;
};

}  // namespace

// Uses a new checker for each call, so no visited elements carry over; error is written only on
// failure.
bool CheckModuleRecords(HMODULE module, const ModuleLinkage* linkage, const ImportEntry* imports, std::string& error)
{
    RecordCheck check(module);
    if (check.Module(linkage, imports)) return true;
    error = check.Error();
    return false;
}
