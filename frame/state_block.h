// state_block.h - the named block of shared memory whose first word is a switch's state word. Only
// a module built with a STATE_NAME links it.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "module_names.h"  // StateName

constexpr DWORD kStateBlockSize = 4096;

// Module-wide, null when the module is loaded. The handle is never closed, so the block lives
// until the process ends; the view is this module's, valid while it is not null.
extern HANDLE StateBlockHandle;
extern volatile int32_t* StateView;

// Creates the block backed by the paging file, zero-filled, or opens the block of that name with
// the size it was first created with. Null when the system refuses.
HANDLE CreateStateBlock(DWORD size, const char* name);
// Maps the whole block for reading and writing; null for a null handle or when mapping fails.
volatile int32_t* MapStateBlock(HANDLE handle);
BOOL UnmapStateBlock(volatile int32_t* view);

// Maps the module's block into StateView, first creating or opening it unless StateBlockHandle
// already holds its handle from an earlier install or initialise. StateView stays null on failure;
// a view that is still mapped (no kill since the last call) is kept as it is.
void OpenStateView();
// Unmaps StateView and clears it, so nothing reads through the old address.
void CloseStateView();

// The value callback of a gauge that shows the state word: the word, exactly, as a double. One
// load, no system call; without a view (not yet mapped, killed, or no block to be had) 0.0.
double __stdcall StateWordValue(uint32_t parameter);
