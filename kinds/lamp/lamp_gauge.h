// lamp_gauge.h - the value callback TAVR_BULB's records name.
#pragma once

#include "gauge_contract.h"
#include "state_block.h"

// The lamp shows the state word of the switch it follows: the frame's callback, under the lamp's
// name for it.
inline constexpr ValueCallback LampValueCallback = StateWordValue;
