// positions.h - a state word as a control of `count` positions shows it: below 0 counts as the
// first position, past the last as the last. The controls read their own word so, and a light its
// conditions' words.
#pragma once

#include <stdint.h>

inline int32_t ClampedPosition(int32_t word, int32_t count)
{
    if (word < 0) return 0;
    return word >= count ? count - 1 : word;
}
