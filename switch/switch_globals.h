// switch_globals.h - TAVR_TOGGLE's module-wide state, zero or null when the module is loaded.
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
