// checked_call.cpp - stack-checking call thunk of the stand-in host (i686 only).
#include "checked_call.h"

#include <vector>

// uint32_t HostCallStdcall(routine, arguments, count, int32_t* imbalance, double* floating)
// Pushes the arguments, calls, and compares the stack pointer with where a __stdcall callee must
// leave it. The frame pointer alone carries the expected value, so a callee that breaks the
// convention cannot take the caller down with it.
asm(R"(
    .text
    .globl _HostCallStdcall
_HostCallStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    leal -12(%ebp), %ecx
    movl %esp, %edx
    subl %ecx, %edx
    negl %edx
    movl %ecx, %esp
    movl 20(%ebp), %ecx
    movl %edx, (%ecx)
    movl 24(%ebp), %ecx
    testl %ecx, %ecx
    jz 3f
    fstpl (%ecx)
3:  popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

extern "C" uint32_t HostCallStdcall(const void* routine, const uint32_t* arguments, uint32_t count,
                                    int32_t* imbalance, double* floating);

CheckedResult CallStdcall(const void* routine, std::initializer_list<uint32_t> arguments,
                          bool returnsDouble)
{
    std::vector<uint32_t> words(arguments);
    CheckedResult result;
    result.value = HostCallStdcall(routine, words.data(), static_cast<uint32_t>(words.size()),
                                   &result.imbalance, returnsDouble ? &result.floating : nullptr);
    return result;
}
