// switch_gauge.cpp - TAVR_TOGGLE's behaviour: its click and its steps in the routines.
#include "switch_gauge.h"

#include "control_step_pieces.h"
#include "switch_flip.h"

int32_t __stdcall SwitchClick(uint32_t /*first*/, uint32_t /*second*/) { return FlipSwitch(); }

// Where no position is stored the lever is down.
void AfterInstall() { InstallStoredPosition(0); }

void AfterInitialize() { StartClickSound(); }

void BeforeKill() { StorePositionAndStop(); }
