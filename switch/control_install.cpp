// control_install.cpp - the controls' part of the routines: the switch's (control_steps.h), but
// where no position is stored the control takes its start position.
#include "control_install.h"

#include "control_position.h"
#include "control_steps.h"

namespace {

// Whether an install has set the position yet. Until one has, the position the module knows is
// the start position: the first install that cannot open the key starts the control there.
constinit bool PositionKnown = false;

}  // namespace

void InstallControl()
{
    const int32_t start = ControlStartPosition();
    if (!PositionKnown) InitialState = start;
    PositionKnown = true;
    InstallStoredPosition(start);
}

void InitializeControl() { StartClickSound(); }

void KillControl() { StorePositionAndStop(); }
