// control_globals.cpp - the module-wide state of a control: TAVR_TOGGLE's, and every control's of a kit.
#include "control_globals.h"

constinit HWND OwnerWindow = nullptr;
constinit char ModulePath[kModulePathSize + 1] = {};
constinit IDirectSoundBuffer* ClickBuffer = nullptr;
constinit int32_t InitialState = 0;
constinit bool StoredPositionUnread = false;
