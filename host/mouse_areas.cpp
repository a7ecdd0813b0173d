// mouse_areas.cpp - walking a mouse-area list with its nested brackets.
#include "mouse_areas.h"

#include "checked_call.h"
#include "hex_text.h"
#include "pe_image.h"

namespace {
// Turns a flat list of mouse areas into entries with absolute corners and nesting depths. One
// forward pass keeps a stack of the corners still open, and each entry must lie inside the module
// before its fields are read. A failure sets the error and leaves the entries read so far in the
// vector.
constexpr unsigned kMaxEntries = 256;

struct Origin {
    int left, top;
};
}  // namespace

bool ReadMouseAreas(HMODULE module, const MouseArea* list, std::vector<MouseEntry>& entries, std::string& error)
{
    entries.clear();
    std::vector<Origin> open{{0, 0}};  // the gauge itself encloses the first area
    for (unsigned i = 0; i < kMaxEntries; ++i) {
        const MouseArea* area = list + i;
        std::string which = "mouse area " + std::to_string(i + 1);
        if (!InsideImage(module, area, sizeof *area)) {
            error = which + " lies outside the module";
            return false;
        }
        if (area->function && !InsideCode(module, FunctionAddress(area->function))) {
            error = which + "'s function at " + Hex(FunctionAddress(area->function)) + " is not in the module's code";
            return false;
        }
        const Origin& around = open.back();
        // Offsets add up through the stack: an area at (5, 5) inside one opened at (10, 20) gets
        // the corner (15, 25) and depth 1.
        MouseEntry entry{area, i + 1, static_cast<int>(open.size()) - 1, around.left + area->x, around.top + area->y};
        switch (area->kind) {
        case kMouseListEnd:
            entries.push_back(entry);
            if (open.size() != 1) {
                error = which + " ends the list with " + std::to_string(open.size() - 1) + " area(s) still open";
                return false;
            }
            return true;
        case kMouseOpen:
            entries.push_back(entry);
            open.push_back({entry.left, entry.top});
            break;
        case kMouseArea:
            entries.push_back(entry);
            break;
        case kMouseClose:
            if (open.size() == 1) {
                error = which + " closes an area that was never opened";
                return false;
            }
            // The pop comes before the depth is taken again, so a closing entry gets the same
            // depth as its opening one; its corner still counts from the area it closes.
            open.pop_back();
            entry.depth = static_cast<int>(open.size()) - 1;
            entries.push_back(entry);
            break;
        default:
            error = which + " has the unknown kind " + std::to_string(area->kind);
            return false;
        }
    }
    error = "the mouse-area list has no end within " + std::to_string(kMaxEntries) + " entries";
    return false;
}
