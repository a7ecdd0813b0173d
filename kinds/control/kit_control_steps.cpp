// kit_control_steps.cpp - a kit control's share of its module's steps: the switch's pieces
// (control_step_pieces.h), but where no position is stored the control takes its start position.
#include "kit_control_steps.h"

#include "control_position.h"
#include "control_step_pieces.h"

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
