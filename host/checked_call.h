// checked_call.h - calls into a gauge module that notice when the callee leaves the stack unbalanced.
#pragma once

#include <stdint.h>

#include <initializer_list>

struct CheckedResult {
    uint32_t value = 0;       // the 32-bit integer result
    double floating = 0.0;    // the floating-point result, for value callbacks
    int32_t imbalance = 0;    // bytes the callee left on (+) or took off (-) the stack; 0 is right
};

// The address of a function, for the places that take code as a plain pointer.
template <typename Fn>
const void* FunctionAddress(Fn* function)
{
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(function));
}

// Calls a __stdcall routine with 32-bit arguments and measures the stack around the call.
CheckedResult CallStdcall(const void* routine, std::initializer_list<uint32_t> arguments,
                          bool returnsDouble = false);
