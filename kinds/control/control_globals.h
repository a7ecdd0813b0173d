// control_globals.h - the module-wide state of a control (TAVR_TOGGLE, and every control of a kit):
// its window, its file, its click and what its last install read, zero or null when it is loaded.
#pragma once

#include <windows.h>

#include <dsound.h>

#include <stdint.h>

// GetModuleFileNameA is given 255; one more byte holds the terminator when the path fills them all.
constexpr DWORD kModulePathSize = 255;

extern HWND OwnerWindow;                      // the active window at initialise, may be null
extern char ModulePath[kModulePathSize + 1];  // the module's own file, as of initialise
extern IDirectSoundBuffer* ClickBuffer;       // the click, from initialise to kill; null: silent
extern int32_t InitialState;                  // the position the last install read, kept when it reads none
// Install found a stored position it could not read: until a click sets one, kill stores nothing,
// so the unread value stays for the next install.
extern bool StoredPositionUnread;
