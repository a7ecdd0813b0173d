// switch_gauge.cpp - TAVR_TOGGLE's behaviour: its click and its steps in the routines.
#include "switch_gauge.h"

#include "click_sound.h"
#include "gauge_module.h"
#include "stored_position.h"
#include "state_block.h"
#include "switch_globals.h"

int32_t __stdcall SwitchClick(uint32_t /*first*/, uint32_t /*second*/)
{
    volatile int32_t* view = StateView;
    if (!view) return 0;  // nothing to flip
    // One load and one store: another module may write the word between them, as it may at any time.
    *view = (*view == 0) ? 1 : 0;
    StoredPositionUnread = false;  // the user has set a position now, and kill stores it
    PlayClick(ClickBuffer, 0);     // silent while there is no buffer; a failed play changes nothing
    return 0;
}

void AfterInstall()
{
    HKEY key = CreateSettingsKey();
    StoredPositionUnread = false;
    if (key) {
        int32_t stored = 0;
        const StoredRead read = ReadStateValue(key, StateName, &stored);
        if (read == StoredRead::kValue) {
            InitialState = stored;
        } else if (read == StoredRead::kNoValue) {
            InitialState = 0;
        } else {
            // A position is stored but could not be read: no guess replaces it. The lever keeps the
            // last known position, as without a key, and kill leaves the stored one alone.
            StoredPositionUnread = true;
        }
    }
    // Without a key nothing was read, and InitialState keeps what the last install found.
    CloseSettingsKey(key);
    OpenStateView();
    if (StateView) *StateView = InitialState;
}

void AfterInitialize()
{
    // A repeated initialise without a kill gives back the earlier click before it makes its own.
    ReleaseClick(ClickBuffer);
    ClickBuffer = nullptr;
    OwnerWindow = GetActiveWindow();
    // The click is found by the module's file, as a resource of any loaded module can be: the
    // handle becomes a path here and the path a handle again inside CreateClickSound.
    const DWORD length = GetModuleFileNameA(ModuleInstance, ModulePath, kModulePathSize);
    ModulePath[kModulePathSize] = '\0';  // a path that fills all 255 may come back unterminated
    // A path that fills the buffer may have been cut short and would name no module: the click is
    // then looked for in the module's own handle instead.
    const bool wholePath = length > 0 && length < kModulePathSize;
    ClickBuffer = CreateClickSound(OwnerWindow, wholePath ? ModulePath : nullptr, ModuleInstance, "KLICK");
}

void BeforeKill()
{
    // Store only a position the block really holds: without a view there is none, and the position
    // stored at the last kill stays. Nor, after an install that could not read the stored
    // position, one that no click has set: the stored one stays for the next install.
    if (StateView && !StoredPositionUnread) {
        const int32_t word = *StateView;
        HKEY key = OpenSettingsKeyForWrite();
        WriteStateValue(key, StateName, &word, sizeof(word));
        CloseSettingsKey(key);
    }
    ReleaseClick(ClickBuffer);
    ClickBuffer = nullptr;  // a released buffer is never played again
    CloseStateView();
}
