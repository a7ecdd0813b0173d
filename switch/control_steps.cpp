// control_steps.cpp - the steps of a control of the kit's further kinds with no light of its own:
// a switch with a start position, the three-position switch, the selectors.
#include "control_install.h"
#include "gauge_module.h"

void AfterInstall() { InstallControl(); }
void AfterInitialize() { InitializeControl(); }
void BeforeKill() { KillControl(); }
