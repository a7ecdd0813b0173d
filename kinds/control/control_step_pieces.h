// control_step_pieces.h - the pieces every control's steps are made of, TAVR_TOGGLE's and each kit
// control's: the stored position read at install, the click made at initialise, the position stored
// and the click given back at kill. Inline, so that each module's steps compile as one routine each.
#pragma once

#include "click_sound.h"
#include "gauge_module.h"
#include "state_block.h"
#include "stored_position.h"
#include "control_globals.h"

// Install: reads the position stored under the StateName (`noneStored` where no value is), creates
// the block and sets its word to that position.
[[gnu::always_inline]] inline void InstallStoredPosition(int32_t noneStored)
{
    HKEY key = CreateSettingsKey();
    StoredPositionUnread = false;
    if (key) {
        int32_t stored = 0;
        const StoredRead read = ReadStateValue(key, StateName, &stored);
        if (read == StoredRead::kValue) {
            InitialState = stored;
        } else if (read == StoredRead::kNoValue) {
            InitialState = noneStored;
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

// Initialise: makes the click, giving back the one of an earlier initialise no kill released.
[[gnu::always_inline]] inline void StartClickSound()
{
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

// Kill: stores the position, gives back the click and unmaps the block.
[[gnu::always_inline]] inline void StorePositionAndStop()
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
