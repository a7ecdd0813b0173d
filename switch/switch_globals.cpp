// switch_globals.cpp - TAVR_TOGGLE's module-wide state.
#include "switch_globals.h"

constinit HWND OwnerWindow = nullptr;
constinit char ModulePath[kModulePathSize + 1] = {};
constinit IDirectSoundBuffer* ClickBuffer = nullptr;
constinit int32_t InitialState = 0;
// FlipSwitch clears this once it has written the state word; with StateView null it stays as it
// was.
constinit bool StoredPositionUnread = false;
