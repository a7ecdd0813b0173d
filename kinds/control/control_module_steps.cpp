// control_module_steps.cpp - the steps of a kit control with no light of its own: a switch with a
// start position, the three-position switch, the selectors.
#include "kit_control_steps.h"
#include "gauge_module.h"

void AfterInstall() { InstallControl(); }
void AfterInitialize() { InitializeControl(); }
void BeforeKill() { KillControl(); }
