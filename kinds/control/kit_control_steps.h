// kit_control_steps.h - a kit control's share of its module's steps (AfterInstall, AfterInitialize,
// BeforeKill), for each control kind's steps to call: a control with no light of its own
// (control_module_steps.cpp) calls them alone, the button beside its light's.
#pragma once

// Install: the stored position, or the start position where none is stored, into the block.
void InstallControl();
// Initialise: the click.
void InitializeControl();
// Kill: the position stored, the click given back, the block unmapped.
void KillControl();
