// panel_services.h - the host service slots that gauge routines call, and how they are called.
#pragma once

#include "gauge_records.h"

// Slot numbers in the host's PanelServices table (byte offset = slot * 4).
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

extern "C" ImportEntry ImportTable[kImportEntryCount];

// Calls one host service through the table the host has put into ImportTable. The pointer is read
// afresh at every call: the host may replace its table between calls.
template <typename... Args>
inline int32_t CallPanelService(PanelServiceSlot slot, Args... args)
{
    static_assert(((sizeof(Args) == 4) && ...), "every service argument is one 32-bit word");
    using Service = int32_t(__stdcall*)(Args...);
    PanelServices* table = *static_cast<PanelServices* volatile*>(&ImportTable[0].services);
    return reinterpret_cast<Service>(static_cast<uintptr_t>(table->slot[slot]))(args...);
}
