// gauge_module.h - what every gauge module is made of: the records the host reads, the frame that
// answers the host, and the few pieces each module supplies to it.
#pragma once

#include <windows.h>

#include "gauge_records.h"
#include "panel_services.h"
#include "resource_ids.h"
#include "state_block.h"

// The frame: entry, exported records, the gauge header and the default form of its routines.
extern HINSTANCE ModuleInstance;
extern "C" ModuleLinkage Linkage;
extern GaugeHeader Gauge;

// Supplied by each module.
extern const char GaugeName[];              // the module's file name without ".gau"
extern ElementHeader* GaugeElementList[2];  // {background, null}
extern MouseArea GaugeMouseAreas[];

// A module's own steps. Install and initialise steps run after the host calls of the routine;
// kill steps run before them.
void GaugeInstallSteps();
void GaugeInitializeSteps();
void GaugeKillSteps();

// Builds the element tree every gauge has: a background whose one next element is an icon.
// Constant expressions, so that the records need no code to set them up.
constexpr StaticImageElement MakeBackground(uint32_t flags, ElementHeader** next, FailurePair* failures)
{
    return StaticImageElement{
        {kStaticImageKind, GAUGE_BACKGROUND_BITMAP, {}, &Gauge, nullptr, next, failures, flags, 0, 0},
        {},
    };
}

constexpr IconElement MakeIcon(uint32_t flags, uint32_t variableId, ValueCallback callback, FailurePair* failures)
{
    return IconElement{
        {kIconKind, GAUGE_ICON_FIRST_BITMAP, {}, &Gauge, nullptr, nullptr, failures, flags, 0, 0},
        {variableId, 0, 0, 0.0, 0.0},
        callback,
        0,
        0,
        1.0,
        0,
        2,
        {},
    };
}

constexpr MouseArea MakeMouseBracket(uint32_t kind) { return MouseArea{kind, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0}; }
