// checked_call.h - calls into a gauge module that notice when the callee leaves the stack unbalanced
// and that survive a callee that faults.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>

struct CheckedResult {
    uint32_t value = 0;     // the 32-bit integer result
    double floating = 0.0;  // the floating-point result, for value callbacks
    int32_t imbalance = 0;  // bytes the callee left on (+) or took off (-) the stack; 0 is right
    // Set when the callee raised an exception instead of returning (an access violation, say); the
    // call was then abandoned at the fault and value, floating and imbalance stay 0.
    uint32_t exception = 0;
    uint32_t exceptionAddress = 0;  // where it was raised
    uint32_t accessKind = 0;        // for an access violation: 0 read, 1 write, 8 execute
    uint32_t accessAddress = 0;     // for an access violation: the address touched
    bool pastStackTop = false;      // for an access violation: the address lies above the call's stack

    bool Faulted() const { return exception != 0; }
};

// The address of a function, for the places that take code as a plain pointer.
template <typename Fn>
const void* FunctionAddress(Fn* function)
{
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(function));
}

// Calls a __stdcall routine with 32-bit arguments and measures the stack around the call. The call
// runs on a stack of its own, with reserved pages around it: a callee that writes past its frame
// cannot reach its caller's. A fault inside the call abandons it and comes back here with the
// exception on record; so does a stack overflow. One thread at a time calls through here; a call
// may make calls of its own, up to four deep (a deeper one is refused as a stack overflow).
CheckedResult CallStdcall(const void* routine, std::initializer_list<uint32_t> arguments, bool returnsDouble = false);

// "access violation writing 0x00000000 at FAULTY.gau+0x1234", or "" for a call that returned.
std::string DescribeFault(const CheckedResult& result);
// "FILE+0xOFFSET" for an address inside a loaded module, else the plain address.
std::string ModuleOffset(uint32_t address);
