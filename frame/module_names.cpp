// module_names.cpp - the names the build gives a module: its gauge name, for a module with a state
// block its StateName, and for a module of a kit its settings. add_gauge_module compiles this file
// for each module on its own, with a gauge_names.h of that module's; every other source is compiled
// once and shared.
#include "module_names.h"

#include "gauge_names.h"

constinit const char GaugeName[kGaugeNameSize] = GAUGE_NAME;
static_assert(sizeof(GAUGE_NAME) <= kGaugeNameSize, "a gauge name is at most 32 characters");

#ifdef GAUGE_STATE_NAME
constinit const char StateName[kStateNameSize] = GAUGE_STATE_NAME;
static_assert(sizeof(GAUGE_STATE_NAME) == kStateNameSize, "a StateName is eight characters and a NUL");
#endif

#ifdef GAUGE_CONTROL_SETTINGS
constinit const ControlSettings KindControl = GAUGE_CONTROL_SETTINGS;
#endif

#ifdef GAUGE_LIGHT_SETTINGS
constinit const LightSettings KindLight = GAUGE_LIGHT_SETTINGS;
#endif
