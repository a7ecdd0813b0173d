// window_layout.cpp - placards measured, the gauges laid out around them, the background drawn.
#include "layout/window_layout.h"

#include <algorithm>

#include "art/kind_art.h"
#include "layout/layout.h"

namespace gaugekit {
namespace {

// The plate under every gauge and placard, with a margin to the right and below, and each placard
// on it: none off the plate or under a gauge (where the kit's own positions put it).
bool DrawWindow(const Kit& kit, WindowLayout* parts, std::vector<std::string>* faults)
{
    std::vector<PlacardOrder> placards;
    int right = 0, bottom = 0;
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        right = std::max(right, parts->places[i].x + GaugeWidth(gauge));
        bottom = std::max(bottom, parts->places[i].y + GaugeHeight(gauge));
        if (gauge.placard.empty()) continue;
        const Place at = PlacardPlace(gauge, parts->places[i]);
        placards.push_back({gauge.placard, at.x, at.y, gauge.placardWidth, gauge.placardHeight});
        right = std::max(right, at.x + gauge.placardWidth);
        const std::string where = kit.shown + ":" + std::to_string(gauge.line) + ": the placard of " + gauge.name;
        if (at.x < 0 || at.y < 0) {
            faults->push_back(where + " would stand off the window's plate, above or left of it: place " + gauge.name +
                              " further " + (at.y < 0 ? "down" : "right") + " (at=), or give it label=none");
            continue;
        }
        for (size_t j = 0; j < kit.gauges.size(); ++j) {
            const Place& other = parts->places[j];
            if (at.x < other.x + GaugeWidth(kit.gauges[j]) && other.x < at.x + gauge.placardWidth &&
                at.y < other.y + GaugeHeight(kit.gauges[j]) && other.y < at.y + gauge.placardHeight) {
                faults->push_back(where + " would stand under " + kit.gauges[j].name + " of line " +
                                  std::to_string(kit.gauges[j].line) + ": move one of them (at=), or give " +
                                  gauge.name + " label=none");
                break;
            }
        }
    }
    if (!faults->empty()) return false;
    parts->plateWidth = right + kLayoutMargin;
    parts->plateHeight = bottom + kLayoutMargin;
    parts->backgroundName = kit.name + ".bmp";
    parts->background = DrawBackground(parts->plateWidth, parts->plateHeight, placards);
    return true;
}

}  // namespace

bool LayOutWindow(const Kit& kit, WindowLayout* window, std::vector<std::string>* notes,
                  std::vector<std::string>* faults)
{
    *window = WindowLayout();
    // Each placard measured, so that the layout keeps room for it above its gauge.
    Kit measured = kit;
    std::string fault;
    bool good = true;
    for (KitGauge& gauge : measured.gauges) {
        if (!gauge.placard.empty() &&
            !MeasurePlacard(gauge.placard, &gauge.placardWidth, &gauge.placardHeight, &fault)) {
            faults->push_back(kit.shown + ":" + std::to_string(gauge.line) + ": " + fault);
            good = false;
        }
    }
    if (!good) return false;
    if (!LayOut(measured, &window->places, notes, &fault)) {
        faults->push_back(fault);
        return false;
    }
    return DrawWindow(measured, window, faults);
}

}  // namespace gaugekit
