// layout.cpp - the panel's layout: columns in rows that wrap at the bench's panel edge.
#include "layout/layout.h"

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

// Inside the layout every gauge takes the room of its footprint: the gauge with its placard above
// it, both centred on one line down. A place here is the footprint's top-left corner.
int FootWidth(const KitGauge& gauge) { return std::max(GaugeWidth(gauge), gauge.placardWidth); }
int FootHeight(const KitGauge& gauge)
{
    return GaugeHeight(gauge) + (gauge.placardHeight > 0 ? gauge.placardHeight + kPlacardGap : 0);
}
// Where the gauge stands in its footprint.
Place GaugeInFoot(const KitGauge& gauge)
{
    return {(FootWidth(gauge) - GaugeWidth(gauge)) / 2, FootHeight(gauge) - GaugeHeight(gauge)};
}
// The footprint of a gauge the kit places.
Place PlacedFoot(const KitGauge& gauge)
{
    const Place in = GaugeInFoot(gauge);
    return {gauge.x - in.x, gauge.y - in.y};
}

Box BoxOf(const KitGauge& gauge, const Place& place) { return {place.x, place.y, FootWidth(gauge), FootHeight(gauge)}; }

bool IsLight(ModuleKind kind) { return !IsControl(kind); }

// The state word a light shows first: the one it follows, or its first condition's.
const std::string& NamedState(const KitGauge& light)
{
    return light.terms.empty() ? light.stateName : light.terms[0].stateName;
}

// A control the kit does not place, with its unplaced lights in rows below it: the block the
// layouts move as one, each member at its offset from the block's top-left corner. The lights' row
// wraps where it would be wider than the panel's room from its margin, so that any block fits.
struct Block {
    int width = 0, height = 0;
    int controlHeight = 0;  // of the control's footprint, above the row of its lights
    std::vector<std::pair<size_t, Place>> members;
};

constexpr int kRowRoom = kReach - kLayoutMargin;

std::vector<Block> ControlBlocks(const Kit& kit)
{
    const std::vector<KitGauge>& gauges = kit.gauges;
    std::vector<Block> blocks;
    for (size_t s = 0; s < gauges.size(); ++s) {
        if (IsLight(gauges[s].kind) || gauges[s].placed) continue;
        // The rows of lights, each the lights it holds, its width and its height.
        struct Row {
            std::vector<size_t> lights;
            int width = -kLayoutGap, height = 0;
        };
        std::vector<Row> rows;
        for (size_t l = 0; l < gauges.size(); ++l) {
            if (!IsLight(gauges[l].kind) || gauges[l].placed || NamedState(gauges[l]) != gauges[s].stateName) continue;
            if (rows.empty() ||
                (!rows.back().lights.empty() && rows.back().width + kLayoutGap + FootWidth(gauges[l]) > kRowRoom))
                rows.emplace_back();
            Row& row = rows.back();
            row.lights.push_back(l);
            row.width += FootWidth(gauges[l]) + kLayoutGap;
            row.height = std::max(row.height, FootHeight(gauges[l]));
        }
        const int controlWidth = FootWidth(gauges[s]), controlHeight = FootHeight(gauges[s]);
        Block block;
        block.controlHeight = controlHeight;
        block.width = controlWidth;
        block.height = controlHeight;
        for (const Row& row : rows) {
            block.width = std::max(block.width, row.width);
            block.height += kLayoutGap + row.height;
        }
        block.members.push_back({s, {(block.width - controlWidth) / 2, 0}});
        int top = controlHeight + kLayoutGap;
        for (const Row& row : rows) {
            int x = (block.width - row.width) / 2;
            for (size_t l : row.lights) {
                block.members.push_back({l, {x, top}});
                x += FootWidth(gauges[l]) + kLayoutGap;
            }
            top += row.height + kLayoutGap;
        }
        blocks.push_back(block);
    }
    return blocks;
}

// The lights of one row of blocks stand on one line, below the tallest control of that row that
// has lights (a selector is a pixel taller than a switch, a button half as tall): the rows are the
// ones Columns makes, a new one where a block would pass the panel's right edge.
void AlignLightRows(std::vector<Block>* blocks, int left)
{
    const auto align = [&](size_t first, size_t end) {
        int line = 0;
        for (size_t b = first; b < end; ++b) {
            if ((*blocks)[b].members.size() > 1) line = std::max(line, (*blocks)[b].controlHeight);
        }
        for (size_t b = first; b < end; ++b) {
            Block& block = (*blocks)[b];
            if (block.members.size() < 2) continue;
            const int lower = line - block.controlHeight;
            for (size_t m = 1; m < block.members.size(); ++m) block.members[m].second.y += lower;
            block.height += lower;
        }
    };
    size_t first = 0;
    int column = left;
    for (size_t b = 0; b < blocks->size(); ++b) {
        if (column > left && column + (*blocks)[b].width > kReach) {
            align(first, b);
            first = b;
            column = left;
        }
        column += (*blocks)[b].width + kLayoutMargin;
    }
    align(first, blocks->size());
}

// Lays the gauges the kit does not place out from (left, top): one block for each switch with its
// lamps, then the loose lamps in columns as tall as the panel allows, each block to the right of the
// last, a new row below when a block would pass the panel's right edge. False when they do not fit.
bool Columns(const Kit& kit, int left, int top, std::map<size_t, Place>* places)
{
    places->clear();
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
    std::vector<Block> blocks = ControlBlocks(kit);
    AlignLightRows(&blocks, left);
    for (const Block& block : blocks) {
        Place at;
        next(block.width, block.height, &at);
        for (const auto& [index, offset] : block.members) (*places)[index] = {at.x + offset.x, at.y + offset.y};
    }
    std::vector<size_t> loose;
    for (size_t g = 0; g < gauges.size(); ++g) {
        if (!gauges[g].placed && !places->count(g)) loose.push_back(g);
    }
    for (size_t done = 0; done < loose.size();) {
        // As many as fit below the column's top, as wide as the widest of them; a column that
        // would pass the right edge starts a row further down, which leaves fewer.
        int top = rowTop, columnLeft = column;
        if (column > left && column + FootWidth(gauges[loose[done]]) > kReach) {
            top = rowTop + rowHeight + kLayoutMargin;
            columnLeft = left;
        }
        size_t count = 0;
        int width = 0, height = -kLayoutGap;
        while (done + count < loose.size()) {
            const KitGauge& next = gauges[loose[done + count]];
            const int wider = std::max(width, FootWidth(next));
            if (top + height + kLayoutGap + FootHeight(next) > kReach) break;
            if (count > 0 && columnLeft > left && columnLeft + wider > kReach) break;
            width = wider;
            height += kLayoutGap + FootHeight(next);
            ++count;
        }
        if (count == 0) return false;
        Place at;
        next(width, height, &at);
        for (size_t i = 0, y = at.y; i < count; ++i) {
            (*places)[loose[done + i]] = {at.x, static_cast<int>(y)};
            y += FootHeight(gauges[loose[done + i]]) + kLayoutGap;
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
        if (gauge.placed) taken.push_back(BoxOf(gauge, PlacedFoot(gauge)));
    }
    std::vector<Block> blocks = ControlBlocks(kit);
    std::vector<bool> inBlock(gauges.size(), false);
    for (const Block& block : blocks) {
        for (const auto& member : block.members) inBlock[member.first] = true;
    }
    for (size_t g = 0; g < gauges.size(); ++g) {
        if (gauges[g].placed || inBlock[g]) continue;
        Block block;
        block.width = FootWidth(gauges[g]);
        block.height = FootHeight(gauges[g]);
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
            if (placed.placed && Overlap(BoxOf(kit.gauges[index], place), BoxOf(placed, PlacedFoot(placed))))
                return true;
        }
    }
    return false;
}

}  // namespace

int GaugeWidth(ModuleKind kind) { return RowOf(kind).width; }

int GaugeHeight(ModuleKind kind) { return RowOf(kind).height; }

int GaugeWidth(const KitGauge& gauge)
{
    return gauge.kind == ModuleKind::Annunciator && gauge.width ? gauge.width : GaugeWidth(gauge.kind);
}

int GaugeHeight(const KitGauge& gauge)
{
    return gauge.kind == ModuleKind::Annunciator && gauge.height ? gauge.height : GaugeHeight(gauge.kind);
}

Place PlacardPlace(const KitGauge& gauge, const Place& place)
{
    return {place.x + (GaugeWidth(gauge) - gauge.placardWidth) / 2, place.y - kPlacardGap - gauge.placardHeight};
}

int MaxGaugeX(const KitGauge& gauge) { return kReach - GaugeWidth(gauge); }
int MaxGaugeY(const KitGauge& gauge) { return kReach - GaugeHeight(gauge); }

bool LayOut(const Kit& kit, std::vector<Place>* places, std::vector<std::string>* notes, std::string* fault)
{
    places->clear();
    int right = 0, bottom = 0;  // of the placed gauges, their margin included
    for (const KitGauge& gauge : kit.gauges) {
        if (!gauge.placed) continue;
        right = std::max(right, PlacedFoot(gauge).x + FootWidth(gauge) + kLayoutMargin);
        bottom = std::max(bottom, PlacedFoot(gauge).y + FootHeight(gauge) + kLayoutMargin);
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
        // A gauge whose placard is wider than any panel fits nowhere; else the placed gauges are
        // in the way, for the others alone always fit.
        for (const KitGauge& gauge : kit.gauges) {
            if (FootWidth(gauge) > kRowRoom) {
                *fault = kit.shown + ":" + std::to_string(gauge.line) + ": the placard of " + gauge.name + " is " +
                         std::to_string(gauge.placardWidth) + " pixels wide, wider than a panel of at most " +
                         std::to_string(kMaxPanelSide) + " pixels holds: give it a shorter one, or two lines";
                return false;
            }
        }
        const bool anyPlaced = right > 0;
        *fault = kit.shown + ": the gauges without at=X,Y find no room on a panel of at most " +
                 std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide) + " pixels" +
                 (anyPlaced ? " beside the gauges placed with at=: place them too, or move the placed ones"
                            : ": make a kit of fewer gauges");
        return false;
    }
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& gauge = kit.gauges[i];
        const Place in = GaugeInFoot(gauge);
        places->push_back(gauge.placed ? Place{gauge.x, gauge.y} : Place{laid.at(i).x + in.x, laid.at(i).y + in.y});
    }
    for (size_t i = 0; i < kit.gauges.size(); ++i) {
        const KitGauge& a = kit.gauges[i];
        if (!a.placed) continue;
        for (size_t j = 0; j < i; ++j) {
            const KitGauge& b = kit.gauges[j];
            if (b.placed && Overlap(BoxOf(a, PlacedFoot(a)), BoxOf(b, PlacedFoot(b))))
                notes->push_back(kit.shown + ":" + std::to_string(a.line) + ": note: " + a.name + " at " +
                                 std::to_string(a.x) + "," + std::to_string(a.y) + " overlaps " + b.name + " of line " +
                                 std::to_string(b.line));
        }
    }
    return true;
}

}  // namespace gaugekit
