// gauge_icons.h - the element tree of a gauge of several icons: the background's next-element list
// holds them all, in order, each an icon like the single one of gauge_elements.h with its own
// pictures (icon k's from GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * k) and its own value.
// Icon 0 stands in the module's GaugeElementTree, where the frame finds the background; the others,
// and the list that names them all, stand beside it in a FurtherIcons.
#pragma once

#include "gauge_elements.h"

// The most icons a gauge has: those resource_ids.h gives bitmaps.
constexpr unsigned kMaxIcons = (GAUGE_ICON7_FIRST_BITMAP - GAUGE_ICON_FIRST_BITMAP) / GAUGE_ICON_BITMAP_STEP + 1;

// What one icon has of its own.
struct IconLook {
    uint32_t flags;
    uint32_t variableId;
    ValueCallback valueCallback;
};

template <unsigned N>
struct FurtherIcons {
    static_assert(N >= 2 && N <= kMaxIcons, "a gauge of several icons has 2 to kMaxIcons");
    IconElement icons[N - 1];              // icons 1 to N - 1
    ElementHeader* backgroundNext[N + 1];  // every icon from icon 0, then null
};

// The module's tree: icon 0 of `looks`, the background naming `further`'s list as its next
// elements. The tree's own two-entry list is then unused and left empty.
template <unsigned N>
constexpr GaugeElementTree MakeIconsTree(GaugeElementTree& tree, FurtherIcons<N>& further, uint32_t backgroundFlags,
                                         const IconLook (&looks)[N])
{
    GaugeElementTree made =
        MakeElementTree(tree, GaugeLook{backgroundFlags, looks[0].flags, looks[0].variableId, looks[0].valueCallback});
    made.backgroundNext[0] = nullptr;
    made.background.header.next = further.backgroundNext;
    return made;
}

// Icons 1 to N - 1 of `looks`, sharing the tree's failure list, and the list of all N.
template <unsigned N>
constexpr FurtherIcons<N> MakeFurtherIcons(GaugeElementTree& tree, FurtherIcons<N>& further, const IconLook (&looks)[N])
{
    FurtherIcons<N> made{};
    made.backgroundNext[0] = &tree.icon.header;
    for (unsigned k = 1; k < N; ++k) {
        made.icons[k - 1] = MakeIconElement(tree, GAUGE_ICON_FIRST_BITMAP + GAUGE_ICON_BITMAP_STEP * k, looks[k].flags,
                                            looks[k].variableId, looks[k].valueCallback);
        made.backgroundNext[k] = &further.icons[k - 1].header;
    }
    made.backgroundNext[N] = nullptr;
    return made;
}
