// switch_gauge.h - the callbacks TAVR_TOGGLE's records name.
#pragma once

#include <stdint.h>

double __stdcall SwitchValueCallback(uint32_t parameter);
int32_t __stdcall SwitchClick(uint32_t first, uint32_t second);
