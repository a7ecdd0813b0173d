// panel_limits.h - what a panel may be: the bench refuses a panel file or a panel past these, and
// gaugekit lays a kit out and checks its positions against the same numbers, so that every kit it
// makes is one the bench draws. Plain constants: compiled natively and for Windows alike.
#pragma once

#include <stddef.h>

// A panel of more gauges than a simulator's panel window would carry, or a position past any
// screen, is a typing error.
constexpr size_t kMaxPanelFileBytes = 1 << 20;
constexpr size_t kMaxPanelGauges = 256;
constexpr int kMaxCoordinate = 4096;  // x and y go from minus this to this
// The panel reaches this far to the right of and below its last gauge.
constexpr int kPanelMargin = 16;
// Pixels across and down, at the bench's scale: 64 MB to draw.
constexpr int kMaxPanelSide = 4096;
// How far right and down a gauge of the kit may reach, its corner at most this less its size: the
// panel's margin beyond it stays within kMaxPanelSide.
constexpr int kPanelReach = kMaxPanelSide - kPanelMargin;
static_assert(kMaxPanelSide <= kMaxCoordinate, "a gauge that fits the panel has a position the panel file takes");
