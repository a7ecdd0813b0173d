// light_module_steps.cpp - the steps of a light with no control of its own (a lamp on a condition,
// an annunciator): its views come with initialise and go with kill, as the lamp's.
#include "gauge_module.h"
#include "light_value.h"

void AfterInstall() {}
void AfterInitialize() { OpenLightViews(); }
void BeforeKill() { CloseLightViews(); }
