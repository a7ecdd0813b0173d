// module_names.h - the names the build gives a module (add_gauge_module's NAME and STATE_NAME),
// defined by its module_names.cpp. Kept apart from the platform's headers, so that the one source
// compiled for each module on its own compiles quickly.
#pragma once

#include "kind_settings.h"

// The module's file name without ".gau": also its gauge name, ProductName and export name. Its
// array holds the longest name a module may have, whatever the module's own: every module of a
// kind then has the same layout, the one gaugekit stamps its modules from.
constexpr unsigned kGaugeNameSize = 33;  // 32 characters and a NUL
extern const char GaugeName[kGaugeNameSize];

// The module's StateName, "SWT" and five digits, checked when the build is configured; only a
// module with a state block has one.
constexpr unsigned kStateNameSize = 9;  // eight characters and a NUL
extern const char StateName[kStateNameSize];

// The settings of a module of a kit (kind_settings.h), each defined only in a
// module of a kind that has it: a control's start and positions, a light's conditions. Read from
// memory at every use, never folded, so that gaugekit can write a module's own over its template's.
extern const ControlSettings KindControl;
extern const LightSettings KindLight;
