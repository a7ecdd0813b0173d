// switch_flip.h - the two-position switch's click, shared by TAVR_TOGGLE and by a kit's switch
// that names its start position: each module's SwitchClick is this, inline.
#pragma once

#include "click_sound.h"
#include "state_block.h"
#include "control_globals.h"

[[gnu::always_inline]] inline int32_t FlipSwitch()
{
    volatile int32_t* view = StateView;
    if (!view) return 0;  // nothing to flip
    // One load and one store: another module may write the word between them, as it may at any time.
    *view = (*view == 0) ? 1 : 0;
    StoredPositionUnread = false;  // the user has set a position now, and kill stores it
    PlayClick(ClickBuffer, 0);     // silent while there is no buffer; a failed play changes nothing
    return 0;
}
