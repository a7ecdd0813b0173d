// kind_shapes.cpp - each kind's records, and the checks of a module's records against them.
#include "kind_shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "checked_call.h"
#include "pe_image.h"

namespace {

// Builds the records a module of a given kind ought to hold and compares a loaded module's real
// records with them through gtest. RecordShapeOf supplies the expected icons and mouse areas;
// FirstGaugeOf finds the header from which ExpectIcons walks to the background, its next-element
// list and the icons. ExpectIcons tests that each pointer it follows from the header lies in the
// image, so a bad one fails a check before it is read through. ExpectMouseAreas works on the list
// a host holds, so it needs a GaugeHost and not the bare module.
constexpr IconShape Control(uint32_t firstBitmap, bool blankFirst = true) { return {firstBitmap, 3, 14, blankFirst}; }
constexpr IconShape Light(uint32_t firstBitmap, bool blankFirst = true) { return {firstBitmap, 7, 0, blankFirst}; }

// A control of several positions: icon k shows position k, each icon with its own base.
std::vector<IconShape> Positions(int count)
{
    std::vector<IconShape> icons;
    // Bases step by 16, so three positions start at 4096, 4112 and 4128. With the second picture
    // three above the first, icon 1 uses 4112 and 4115, and no two icons share a bitmap.
    for (int k = 0; k < count; ++k) icons.push_back(Control(4096 + 16 * k));
    return icons;
}

constexpr AreaShape kOpen{.kind = kMouseOpen}, kClose{.kind = kMouseClose}, kEnd{.kind = kMouseListEnd};
constexpr AreaShape Enclosing(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // An opening bracket that also carries a rectangle and a help id. Cursor, event flags and
    // function keep their defaults, and like a plain kOpen it needs a kClose of its own.
    return {.kind = kMouseOpen, .x = x, .y = y, .width = width, .height = height, .helpId = 0xA13A};
}
constexpr AreaShape Click(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {.kind = kMouseArea,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .cursor = 5,
            .eventFlags = 0x20000000,
            .hasFunction = true};
}

}  // namespace

RecordShape RecordShapeOf(ModuleKind kind, int positions)
{
    const std::vector<AreaShape> lampAreas = {kOpen, kClose, kEnd};
    switch (kind) {
    case ModuleKind::Switch:
    case ModuleKind::SwitchStart:
        // Both kinds expect the same records, so these checks cannot tell one from the other. The
        // two closes answer the plain open and the enclosing one.
        return {0x40000000,
                true,
                {Control(4096, false)},
                {kOpen, Enclosing(1, 1, 50, 90), Click(0, 0, 50, 90), kClose, kClose, kEnd}};
    case ModuleKind::Switch3:
        // The 90-high face is split at y = 45: rows 0 to 44 go to the first click area and 45 to
        // 89 to the second, with no gap or overlap.
        return {0x40000000,
                true,
                Positions(3),
                {kOpen, Enclosing(1, 1, 50, 90), Click(0, 0, 50, 45), Click(0, 45, 50, 45), kClose, kClose, kEnd}};
    case ModuleKind::Selector:
        // The failure is recorded but does not stop the function: the default of 0 positions goes
        // on to give a shape with no icons.
        if (positions < 2 || positions > 8) ADD_FAILURE() << "a selector of " << positions << " labels";
        return {0x40000000,
                false,
                Positions(positions),
                {kOpen, Enclosing(1, 1, 94, 94), Click(0, 0, 47, 94), Click(47, 0, 47, 94), kClose, kClose, kEnd}};
    case ModuleKind::Button:
        return {0x40000000,
                false,
                {Control(4096), Light(4112)},
                {kOpen, Enclosing(1, 1, 46, 46), Click(0, 0, 46, 46), kClose, kClose, kEnd}};
    case ModuleKind::Annunciator:
        return {1, false, {Light(4096)}, lampAreas};
    case ModuleKind::Lamp:
    case ModuleKind::LampWhen:
        // Differs from the annunciator only in picture 0, which is not blank here.
        return {1, false, {Light(4096, false)}, lampAreas};
    }
    ADD_FAILURE() << "a kind this file does not know: " << static_cast<int>(kind);
    return {};
}

GaugeHeader* FirstGaugeOf(HMODULE module)
{
    // GetProcAddress gives the address of the exported data itself, so it is cast to the table and
    // not called.
    auto* linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(module, "Linkage"));
    if (!linkage) {
        ADD_FAILURE() << "no Linkage export";
        return nullptr;
    }
    GaugeHeader* header = linkage->gauges[0];
    if (!InsideImage(module, header, sizeof(GaugeHeader))) {
        ADD_FAILURE() << "the first gauge's header does not lie in the image";
        return nullptr;
    }
    return header;
}

void ExpectIcons(HMODULE module, const GaugeHeader* header, const RecordShape& shape)
{
    // A failed ASSERT leaves only this function; the caller runs on. Eight bytes are two 4-byte
    // pointers, the background and the null that must follow it.
    ASSERT_TRUE(InsideImage(module, header->elements, 8));
    EXPECT_EQ(header->elements[1], nullptr) << "one background";
    auto* background = reinterpret_cast<StaticImageElement*>(header->elements[0]);
    ASSERT_TRUE(InsideImage(module, background, sizeof(StaticImageElement)));
    EXPECT_EQ(background->header.kind, kStaticImageKind);
    EXPECT_EQ(background->header.resourceId, 255u);
    EXPECT_EQ(background->header.flags, shape.backgroundFlags);
    EXPECT_EQ(background->header.gauge, header);
    ASSERT_TRUE(InsideImage(module, background->header.failures, 16));
    EXPECT_EQ(background->header.failures[0].first, 1u);
    EXPECT_EQ(background->header.failures[0].second, 2u);
    EXPECT_EQ(background->header.failures[1].first, 0u);
    EXPECT_EQ(background->header.failures[1].second, 0u);

    ElementHeader** next = background->header.next;
    // The closing null needs a slot too: three icons take 4 * 4 = 16 bytes.
    ASSERT_TRUE(InsideImage(module, next, 4 * (shape.icons.size() + 1)));
    EXPECT_EQ(next[shape.icons.size()], nullptr) << "the list ends after the icons";
    std::set<const void*> callbacks;
    for (size_t k = 0; k < shape.icons.size(); ++k) {
        SCOPED_TRACE("icon " + std::to_string(k));
        auto* icon = reinterpret_cast<IconElement*>(next[k]);
        ASSERT_TRUE(InsideImage(module, icon, sizeof(IconElement)));
        EXPECT_EQ(icon->header.kind, kIconKind);
        EXPECT_EQ(icon->header.resourceId, shape.icons[k].firstBitmap);
        EXPECT_EQ(icon->header.flags, shape.icons[k].flags);
        EXPECT_EQ(icon->header.gauge, header);
        EXPECT_EQ(icon->header.previous, nullptr);
        EXPECT_EQ(icon->header.next, nullptr);
        EXPECT_EQ(icon->header.failures, background->header.failures) << "one failure list for the gauge";
        EXPECT_EQ(icon->header.unknownAt52, 0u);
        EXPECT_EQ(icon->header.unknownAt56, 0u);
        EXPECT_EQ(icon->source.id, shape.icons[k].variableId);
        EXPECT_EQ(icon->source.pointer, 0u);
        EXPECT_EQ(icon->source.kind, 0u);
        EXPECT_EQ(icon->source.value, 0.0);
        EXPECT_EQ(icon->unknownAt100, 1.0);
        EXPECT_EQ(icon->pictureCount, 2u);
        for (uint32_t word : icon->hostWords) EXPECT_EQ(word, 0u);
        EXPECT_TRUE(InsideCode(module, FunctionAddress(icon->valueCallback)));
        callbacks.insert(FunctionAddress(icon->valueCallback));
    }
    // The set keeps equal addresses once, so three icons of which two share a callback give 2
    // against 3.
    EXPECT_EQ(callbacks.size(), shape.icons.size()) << "each icon has a value callback of its own";
}

void ExpectMouseAreas(const GaugeHost& host, const std::vector<AreaShape>& areas)
{
    const MouseArea* list = host.MouseAreas();
    ASSERT_NE(list, nullptr);
    std::set<const void*> functions;
    // The rows from RecordShapeOf finish with kEnd, so a list with extra entries fails there on
    // its kind.
    for (size_t i = 0; i < areas.size(); ++i) {
        SCOPED_TRACE("area " + std::to_string(i));
        const MouseArea& a = list[i];
        const AreaShape& e = areas[i];
        EXPECT_EQ(a.kind, e.kind);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
        EXPECT_EQ(a.width, e.width);
        EXPECT_EQ(a.height, e.height);
        EXPECT_EQ(a.cursor, e.cursor);
        EXPECT_EQ(a.helpId, e.helpId);
        EXPECT_EQ(a.eventFlags, e.eventFlags);
        EXPECT_EQ(a.eventId, 0u);
        EXPECT_EQ(a.data, 0u);
        if (e.hasFunction) {
            EXPECT_TRUE(InsideCode(host.Module(), FunctionAddress(a.function)));
            functions.insert(FunctionAddress(a.function));
        } else {
            EXPECT_EQ(a.function, nullptr);
        }
    }
    // Only rows that expect a function add to the set, so a lamp must have 0 click areas.
    EXPECT_EQ(host.ClickAreas().size(), functions.size()) << "each click area has a mouse function of its own";
}
