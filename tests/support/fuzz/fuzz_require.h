// fuzz_require.h - what a fuzzer holds of what a reader hands out: a broken promise stops the run at
// once, and libFuzzer reports it with the input that broke it.
#pragma once

#include <stdlib.h>

inline void Require(bool holds)
{
    if (!holds) abort();
}
