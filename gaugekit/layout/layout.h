// layout.h - where each gauge of a kit stands on the panel, in pixels from its top-left corner.
//
// A gauge the kit gives a position (at=X,Y) stands there. The others are laid out in columns, one
// for each switch with its lamps in a row below it, and the lamps that follow no switch of the kit
// in a column of their own at the end; columns that would pass the panel's right edge wrap into a
// row below. They start at the panel's top-left corner or, when that would overlap a gauge the kit
// placed, to the right of every placed gauge or else below them; where none of these keeps clear of
// them, each switch with its lamps and each loose lamp goes to the first free place from the top left.
// So only positions the kit gives can overlap, each such overlap is a note, and every kit the kit
// file takes fits the bench's panel.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

constexpr int kLayoutMargin = 16;  // from the panel's edge, and between columns and rows
constexpr int kLayoutGap = 8;      // between a switch and its lamps, and between lamps
constexpr int kPlacardGap = 3;     // between a placard and the gauge below it

// A gauge's size: its kind's, or an annunciator's own.
int GaugeWidth(ModuleKind kind);
int GaugeHeight(ModuleKind kind);
int GaugeWidth(const KitGauge& gauge);
int GaugeHeight(const KitGauge& gauge);
// The largest x and y of a gauge's top-left corner that leave it on the bench's largest panel.
int MaxGaugeX(const KitGauge& gauge);
int MaxGaugeY(const KitGauge& gauge);

// Where a gauge's placard stands (its top-left corner) when the gauge stands at `place`: above it,
// centred on it, kPlacardGap clear of it.
Place PlacardPlace(const KitGauge& gauge, const Place& place);

// Each gauge's place, in the order of the kit, each with room for its placard above it (of the size
// the gauge carries, none when 0); "FILE:LINE: note: ..." for each overlap the kit
// gave is added to `notes`. False, with `fault`, when the gauges the kit does not place find no room beside those it
// does.
bool LayOut(const Kit& kit, std::vector<Place>* places, std::vector<std::string>* notes, std::string* fault);

}  // namespace gaugekit
