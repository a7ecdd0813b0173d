// layout.cpp - the panel's layout: columns in rows that wrap at the bench's panel edge.
#include "layout.h"

#include <algorithm>
#include <map>

#include "gauge_geometry.h"
#include "panel_limits.h"

namespace gaugekit {
namespace {

// The farthest right and down a gauge may reach, its last pixel included: the panel reaches
// kPanelMargin further and is at most kMaxPanelSide across and down.
constexpr int kReach = kMaxPanelSide - kPanelMargin;

struct Box {
    int x, y, width, height;
};

bool Overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Box BoxOf(const KitGauge& gauge, const Place& place)
{
    return {place.x, place.y, GaugeWidth(gauge.kind), GaugeHeight(gauge.kind)};
}

// A switch the kit does not place, with its unplaced lamps in a row below it: the block the layouts
// move as one, each member at its offset from the block's top-left corner.
struct Block {
    int width = 0, height = 0;
    std::vector<std::pair<size_t, Place>> members;
};

std::vector<Block> SwitchBlocks(const Kit& kit)
{
    const std::vector<KitGauge>& gauges = kit.gauges;
    const int lampWidth = GaugeWidth(GaugeKind::kLamp), lampHeight = GaugeHeight(GaugeKind::kLamp);
    const int switchWidth = GaugeWidth(GaugeKind::kSwitch), switchHeight = GaugeHeight(GaugeKind::kSwitch);
    std::vector<Block> blocks;
    for (size_t s = 0; s < gauges.size(); ++s) {
        if (gauges[s].kind != GaugeKind::kSwitch || gauges[s].placed) continue;
        std::vector<size_t> lamps;
        for (size_t l = 0; l < gauges.size(); ++l) {
            if (gauges[l].kind == GaugeKind::kLamp && !gauges[l].placed && gauges[l].stateName == gauges[s].stateName)
                lamps.push_back(l);
        }
        const int count = static_cast<int>(lamps.size());
        const int rowWidth = count * (lampWidth + kLayoutGap) - kLayoutGap;
        Block block;
        block.width = std::max(switchWidth, rowWidth);
        block.height = switchHeight + (count ? kLayoutGap + lampHeight : 0);
        block.members.push_back({s, {(block.width - switchWidth) / 2, 0}});
        for (int i = 0; i < count; ++i) {
            block.members.push_back(
                {lamps[i], {(block.width - rowWidth) / 2 + i * (lampWidth + kLayoutGap), switchHeight + kLayoutGap}});
        }
        blocks.push_back(block);
    }
    return blocks;
}

// Lays the gauges the kit does not place out from (left, top): one block for each switch with its
// lamps, then the loose lamps in columns as tall as the panel allows, each block to the right of the
// last, a new row below when a block would pass the panel's right edge. False when they do not fit.
bool Columns(const Kit& kit, int left, int top, std::map<size_t, Place>* places)
{
    places->clear();
    const int lampWidth = GaugeWidth(GaugeKind::kLamp), lampHeight = GaugeHeight(GaugeKind::kLamp);
    int column = left, rowTop = top, rowHeight = 0;
    // Where a block of this size goes: to the right of the last, or at the start of a new row.
    auto next = [&](int width, int height, Place* at) {
        if (column > left && column + width > kReach) {
            rowTop += rowHeight + kLayoutMargin;
            column = left;
            rowHeight = 0;
        }
        *at = {column, rowTop};
        column += width + kLayoutMargin;
        rowHeight = std::max(rowHeight, height);
    };
    const std::vector<KitGauge>& gauges = kit.gauges;
    for (const Block& block : SwitchBlocks(kit)) {
        Place at;
        next(block.width, block.height, &at);
        for (const auto& [index, offset] : block.members) (*places)[index] = {at.x + offset.x, at.y + offset.y};
    }
    std::vector<size_t> loose;
    for (size_t g = 0; g < gauges.size(); ++g) {
        if (!gauges[g].placed && !places->count(g)) loose.push_back(g);
    }
    for (size_t done = 0; done < loose.size();) {
        // As many as fit below the row's top; a row further down leaves fewer.
        auto fitting = [&](int y) { return std::max(0, (kReach - y + kLayoutGap) / (lampHeight + kLayoutGap)); };
        size_t count = std::min<size_t>(loose.size() - done, fitting(rowTop));
        if (column > left && column + lampWidth > kReach)
            count = std::min<size_t>(loose.size() - done, fitting(rowTop + rowHeight + kLayoutMargin));
        if (count == 0) return false;
        Place at;
        next(lampWidth, static_cast<int>(count) * (lampHeight + kLayoutGap) - kLayoutGap, &at);
        for (size_t i = 0; i < count; ++i) {
            (*places)[loose[done + i]] = {at.x, at.y + static_cast<int>(i) * (lampHeight + kLayoutGap)};
        }
        done += count;
    }
    for (const auto& [index, place] : *places) {
        const Box box = BoxOf(gauges[index], place);
        if (box.x + box.width > kReach || box.y + box.height > kReach) return false;
    }
    return true;
}

// The last resort when the columns meet the placed gauges wherever they start: each switch with its
// lamps, then each loose lamp, at the first place from the top left where it keeps a gap from every
// gauge placed so far. False when one finds no room at all.
bool Packed(const Kit& kit, std::map<size_t, Place>* places)
{
    places->clear();
    const std::vector<KitGauge>& gauges = kit.gauges;
    std::vector<Box> taken;
    for (const KitGauge& gauge : gauges) {
        if (gauge.placed) taken.push_back(BoxOf(gauge, {gauge.x, gauge.y}));
    }
    std::vector<Block> blocks = SwitchBlocks(kit);
    std::vector<bool> inBlock(gauges.size(), false);
    for (const Block& block : blocks) {
        for (const auto& member : block.members) inBlock[member.first] = true;
    }
    const int lampWidth = GaugeWidth(GaugeKind::kLamp), lampHeight = GaugeHeight(GaugeKind::kLamp);
    for (size_t g = 0; g < gauges.size(); ++g) {
        if (gauges[g].placed || inBlock[g]) continue;
        Block block;
        block.width = lampWidth;
        block.height = lampHeight;
        block.members.push_back({g, {0, 0}});
        blocks.push_back(block);
    }
    for (const Block& block : blocks) {
        bool found = false;
        Place at;
        for (int y = kLayoutMargin; !found && y + block.height <= kReach; y += kLayoutGap) {
            // The gauges in this band, with the gap kept around them.
            std::vector<Box> near;
            for (const Box& box : taken) {
                if (box.y - kLayoutGap < y + block.height && y < box.y + box.height + kLayoutGap) near.push_back(box);
            }
            for (int x = kLayoutMargin; x + block.width <= kReach;) {
                const Box candidate{x - kLayoutGap, y, block.width + 2 * kLayoutGap, block.height};
                const Box* hit = nullptr;
                for (const Box& box : near) {
                    const Box grown{box.x, box.y - kLayoutGap, box.width, box.height + 2 * kLayoutGap};
                    if (Overlap(candidate, grown)) {
                        hit = &box;
                        break;
                    }
                }
                if (!hit) {
                    at = {x, y};
                    found = true;
                    break;
                }
                x = hit->x + hit->width + kLayoutGap;
            }
        }
        if (!found) return false;
        taken.push_back({at.x, at.y, block.width, block.height});
        for (const auto& [index, offset] : block.members) (*places)[index] = {at.x + offset.x, at.y + offset.y};
    }
    return true;
}

bool OverlapsPlaced(const Kit& kit, const std::map<size_t, Place>& places)
{
    for (const auto& [index, place] : places) {
        for (const KitGauge& placed : kit.gauges) {
            if (placed.placed && Overlap(BoxOf(kit.gauges[index], place), BoxOf(placed, {placed.x, placed.y})))
                return true;
        }
    }
    return false;
}

}  // namespace

int GaugeWidth(GaugeKind kind) { return kind == GaugeKind::kSwitch ? kSwitchWidth : kLampWidth; }
int GaugeHeight(GaugeKind kind) { return kind == GaugeKind::kSwitch ? kSwitchHeight : kLampHeight; }
int MaxGaugeX(GaugeKind kind) { return kReach - GaugeWidth(kind); }
int MaxGaugeY(GaugeKind kind) { return kReach - GaugeHeight(kind); }

bool LayOut(const Kit& kit, std::vector<Place>* places, std::vector<std::string>* notes, std::string* fault)
{
    places->clear();
    int right = 0, bottom = 0;  // of the placed gauges, their margin included
    for (const KitGauge& gauge : kit.gauges) {
        if (!gauge.placed) continue;
        right = std::max(right, gauge.x + GaugeWidth(gauge.kind) + kLayoutMargin);
        bottom = std::max(bottom, gauge.y + GaugeHeight(gauge.kind) + kLayoutMargin);
    }
    const Place starts[] = {{kLayoutMargin, kLayoutMargin}, {right, kLayoutMargin}, {kLayoutMargin, bottom}};
    std::map<size_t, Place> laid;
    bool found = false;
    for (const Place& start : starts) {
        if (Columns(kit, start.x, start.y, &laid) && !OverlapsPlaced(kit, laid)) {
            found = true;
            break;
        }
    }
    if (!found && Packed(kit, &laid) && !OverlapsPlaced(kit, laid)) found = true;
    if (!found) {
        *fault = kit.shown + ": the gauges without at=X,Y find no room on a panel of at most " +
                 std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide) +
                 " pixels beside the gauges placed with at=: place them too, or move the placed ones";
        return false;
    }
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        places->push_back(gauge.placed ? Place{gauge.x, gauge.y} : laid.at(i));
    }
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& a = kit.gauges[i];
        if (!a.placed) continue;
        for (size_t j = 0; j < i; ++j) {
            const KitGauge& b = kit.gauges[j];
            if (b.placed && Overlap(BoxOf(a, {a.x, a.y}), BoxOf(b, {b.x, b.y})))
                notes->push_back(kit.shown + ":" + std::to_string(a.line) + ": note: " + a.name + " at " +
                                 std::to_string(a.x) + "," + std::to_string(a.y) + " overlaps " + b.name + " of line " +
                                 std::to_string(b.line));
        }
    }
    return true;
}

}  // namespace gaugekit
