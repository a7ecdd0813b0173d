// gauge_elements.h - the element tree every gauge has: a background whose one next element is an
// icon, both sharing the gauge's one failure list, and the gauge's element list holding the
// background. A module gives only what is its own, its GaugeLook.
#pragma once

#include "gauge_contract.h"

extern GaugeHeader Gauge;

struct GaugeLook {
    uint32_t backgroundFlags;
    uint32_t iconFlags;
    uint32_t iconVariableId;
    ValueCallback valueCallback;
};

// The records of the tree, side by side. The host reaches each through the pointers of the others
// and of the gauge header; where they lie relative to each other means nothing to it.
struct GaugeElementTree {
    FailurePair failures[2];  // kFailureCodes, then the end pair
    IconElement icon;
    ElementHeader* backgroundNext[2];  // {icon, null}
    StaticImageElement background;
    ElementHeader* list[2];  // {background, null}: the gauge header's element list
};

// An icon of the tree of `tree`, drawing the two pictures from `firstBitmap` on.
constexpr IconElement MakeIconElement(GaugeElementTree& tree, uint32_t firstBitmap, uint32_t flags, uint32_t variableId,
                                      ValueCallback valueCallback)
{
    return IconElement{
        {kIconKind, firstBitmap, {}, &Gauge, nullptr, nullptr, tree.failures, flags, 0, 0},
        {variableId, 0, 0, 0.0, 0.0},
        valueCallback,
        0,
        0,
        kIconUnknownAt100,
        0,
        kIconPictureCount,
        {},
    };
}

// The tree for `tree`, whose own addresses its pointers take. A constant expression, so that
// `constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, look);` needs no code
// to set it up.
constexpr GaugeElementTree MakeElementTree(GaugeElementTree& tree, const GaugeLook& look)
{
    return GaugeElementTree{
        {kFailureCodes, {0, 0}},
        MakeIconElement(tree, GAUGE_ICON_FIRST_BITMAP, look.iconFlags, look.iconVariableId, look.valueCallback),
        {&tree.icon.header, nullptr},
        StaticImageElement{
            {kStaticImageKind,
             GAUGE_BACKGROUND_BITMAP,
             {},
             &Gauge,
             nullptr,
             tree.backgroundNext,
             tree.failures,
             look.backgroundFlags,
             0,
             0},
            {},
        },
        {&tree.background.header, nullptr},
    };
}

// The module's tree, defined in its records file.
extern GaugeElementTree GaugeElements;

// An entry of a mouse-area list that only opens, closes or ends: no place, no cursor, no function.
constexpr MouseArea MakeMouseBracket(uint32_t kind)
{
    return MouseArea{kind, 0, 0, 0, 0, kNoCursor, 0, 0, 0, nullptr, 0};
}
