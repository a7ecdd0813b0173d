// lamp_gauge.h - the value callback TAVR_BULB's records name.
#pragma once

#include <stdint.h>

double __stdcall LampValueCallback(uint32_t parameter);
