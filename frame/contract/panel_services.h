// panel_services.h - the host's table of panel services: the slots gauge routines call and the
// arguments each slot's service takes. Each argument is one 32-bit word; the service pops them.
#pragma once

#include <stdint.h>

// An array of routine addresses, each called with its own signature. The gauges use slots up to
// 34; the host's table may be longer.
constexpr unsigned kPanelServiceSlotCount = 35;
struct PanelServices {
    uint32_t slot[kPanelServiceSlotCount];
};
static_assert(sizeof(PanelServices) == 4 * kPanelServiceSlotCount, "one 32-bit address a slot");

// Slot numbers (byte offset = slot * 4). E is the background element, M the mouse-area list, H the
// gauge header, p the routine's parameter, B the background's first host word plus 4.
enum PanelServiceSlot : unsigned {
    kServiceQuery = 24,         // (E)        from GaugeQuery
    kServiceInstall = 25,       // (E, p)     GaugeInstall, first
    kServiceInitialize = 26,    // (E)        GaugeInitialize
    kServiceUpdate = 27,        // (E)        GaugeUpdate
    kServiceGenerate = 28,      // (E, p)     GaugeGenerate
    kServiceDraw = 29,          // (E)        GaugeDraw
    kServiceKill = 31,          // (E)        GaugeKill, last
    kServiceInstallMouse = 32,  // (M, H, B)  GaugeInstall, second
    kServiceInstallGauge = 33,  // (M, H)     GaugeInstall, third
    kServiceKillMouse = 34,     // (M, H)     GaugeKill, before slot 31
};

struct PanelServiceUse {
    PanelServiceSlot slot;
    unsigned arity;  // 32-bit arguments its service takes
};

// Every slot a gauge calls; no gauge calls any other.
inline constexpr PanelServiceUse kPanelServiceUses[] = {
    {kServiceQuery, 1},        {kServiceInstall, 2},   {kServiceInitialize, 1}, {kServiceUpdate, 1},
    {kServiceGenerate, 2},     {kServiceDraw, 1},      {kServiceKill, 1},       {kServiceInstallMouse, 3},
    {kServiceInstallGauge, 2}, {kServiceKillMouse, 2},
};

// The number of arguments the service in `slot` takes, or 0 for a slot no gauge may call.
constexpr unsigned PanelServiceArity(unsigned slot)
{
    for (const PanelServiceUse& use : kPanelServiceUses) {
        if (use.slot == slot) return use.arity;
    }
    return 0;
}
