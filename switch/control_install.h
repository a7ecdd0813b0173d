// control_install.h - a control's part of the routines, for the steps of each control kind.
#pragma once

// Install: the stored position, or the start position where none is stored, into the block.
void InstallControl();
// Initialise: the click.
void InitializeControl();
// Kill: the position stored, the click given back, the block unmapped.
void KillControl();
