// switch_gauge.h - the callbacks TAVR_TOGGLE's records name.
#pragma once

#include <stdint.h>

#include "gauge_contract.h"
#include "state_block.h"

// The lever shows the state word: the frame's callback, under the switch's name for it.
inline constexpr ValueCallback SwitchValueCallback = StateWordValue;
int32_t __stdcall SwitchClick(uint32_t first, uint32_t second);
