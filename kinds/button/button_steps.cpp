// button_steps.cpp - the lit push button's steps: a control whose block comes with install, and a
// light whose views of the blocks it follows come with initialise; both go with kill.
#include "kit_control_steps.h"
#include "gauge_module.h"
#include "light_value.h"

void AfterInstall() { InstallControl(); }

void AfterInitialize()
{
    InitializeControl();
    OpenLightViews();
}

void BeforeKill()
{
    CloseLightViews();
    KillControl();
}
