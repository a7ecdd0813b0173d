// checked_call.cpp - stack-checking, fault-surviving call thunk of the stand-in host (i686 only).
#include "checked_call.h"

#include <windows.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "hex_text.h"
#include "path_text.h"
#include "pe_image.h"
#include "wide_text.h"

// Each call runs on a stack of its own, never on the caller's: a callee that writes past its frame
// reaches only the call's own stack and then the reserved pages above it, which fault, so nothing
// the caller or the recovery keeps can be overwritten. What the thunk and the fault handler need
// lies in static memory (CallFrame), found through g_hostCallFrame, an absolute address: after a
// callee that broke every register, the thunk trusts none of them.
//
// The HostCallFrame offsets the assembly uses, tied to the struct by the static_asserts below, and
// the thread's stack fields it switches: NT_TIB's StackBase and StackLimit and the TEB's
// DeallocationStack, which the platform reads to grow a stack and to tell a stack overflow.
#define FRAME_MAIN_STACK 0
#define FRAME_CALLEE_TOP 4
#define FRAME_SAVED_TEB 8
#define FRAME_OWN_TEB 20
#define FRAME_FPU_CONTROL 32
#define FRAME_VALUE 36
#define FRAME_FLOATING 40
#define FRAME_IMBALANCE 48
#define FRAME_RETURNS_DOUBLE 52
#define TEB_STACK_BASE 4
#define TEB_STACK_LIMIT 8
#define TEB_DEALLOCATION_STACK 0xE0C
#define THUNK_TEXT(x) THUNK_TEXT_(x)
#define THUNK_TEXT_(x) #x

// The thread's stack as the platform knows it: its top, its lowest committed page and the start
// of its reservation.
struct HostThreadStack {
    uint32_t base, limit, deallocation;
};

struct HostCallFrame {
    uint32_t mainStack;     // the caller's stack pointer, its registers saved below it
    uint32_t calleeTop;     // where the arguments start on the call's own stack
    HostThreadStack saved;  // the caller's, put back after the call
    HostThreadStack own;    // the call's, in force while it runs
    uint16_t fpuControl;
    uint16_t unused;
    uint32_t value;
    double floating;
    int32_t imbalance;
    uint32_t returnsDouble;
};
static_assert(offsetof(HostCallFrame, mainStack) == FRAME_MAIN_STACK);
static_assert(offsetof(HostCallFrame, calleeTop) == FRAME_CALLEE_TOP);
static_assert(offsetof(HostCallFrame, saved) == FRAME_SAVED_TEB);
static_assert(offsetof(HostCallFrame, own) == FRAME_OWN_TEB);
static_assert(offsetof(HostThreadStack, limit) == 4 && offsetof(HostThreadStack, deallocation) == 8);
static_assert(offsetof(HostCallFrame, fpuControl) == FRAME_FPU_CONTROL);
static_assert(offsetof(HostCallFrame, value) == FRAME_VALUE);
static_assert(offsetof(HostCallFrame, floating) == FRAME_FLOATING);
static_assert(offsetof(HostCallFrame, imbalance) == FRAME_IMBALANCE);
static_assert(offsetof(HostCallFrame, returnsDouble) == FRAME_RETURNS_DOUBLE);

// The innermost call in progress, or null.
extern "C" {
HostCallFrame* g_hostCallFrame = nullptr;
}

// host_use_stack AT, FRAME, SCRATCH: the thread's stack fields from the HostThreadStack at offset AT
// of the frame FRAME points to, through the register SCRATCH.
asm(R"(
    .macro host_use_stack at, frame, scratch
    movl \at(\frame), \scratch
    movl \scratch, %fs:)" THUNK_TEXT(TEB_STACK_BASE) R"(
    movl \at+4(\frame), \scratch
    movl \scratch, %fs:)" THUNK_TEXT(TEB_STACK_LIMIT) R"(
    movl \at+8(\frame), \scratch
    movl \scratch, %fs:)" THUNK_TEXT(TEB_DEALLOCATION_STACK) R"(
    .endm
)");

// void HostCallOnStack(routine, arguments, count, HostCallFrame* frame)
// Saves the caller's registers on its stack (its stack fields are in the frame already), switches
// to the call's own stack and stack fields, pushes the arguments, calls, and compares the stack
// pointer with where a __stdcall callee must leave it; then the results go into the frame and the
// caller's stack and fields come back. A fault inside the callee resumes at HostCallResume
// instead, which does the same without results.
// The FPU control word is kept for the resume, which clears whatever state the callee left.
asm(R"(
    .text
    .globl _HostCallOnStack
_HostCallOnStack:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 8(%ebp), %edx
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl 20(%ebp), %eax
    movl %esp, )" THUNK_TEXT(FRAME_MAIN_STACK) R"((%eax)
    fnstcw )" THUNK_TEXT(FRAME_FPU_CONTROL) R"((%eax)
    host_use_stack )" THUNK_TEXT(FRAME_OWN_TEB) R"(, %eax, %ebx
    movl )" THUNK_TEXT(FRAME_CALLEE_TOP) R"((%eax), %esp
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *%edx
    movl _g_hostCallFrame, %ecx
    movl %eax, )" THUNK_TEXT(FRAME_VALUE) R"((%ecx)
    movl )" THUNK_TEXT(FRAME_CALLEE_TOP) R"((%ecx), %edx
    subl %esp, %edx
    movl %edx, )" THUNK_TEXT(FRAME_IMBALANCE) R"((%ecx)
    cmpl $0, )" THUNK_TEXT(FRAME_RETURNS_DOUBLE) R"((%ecx)
    je 3f
    fstpl )" THUNK_TEXT(FRAME_FLOATING) R"((%ecx)
3:  jmp _HostCallBack

    .globl _HostCallResume
_HostCallResume:
    movl _g_hostCallFrame, %ecx
    fninit
    fldcw )" THUNK_TEXT(FRAME_FPU_CONTROL) R"((%ecx)

_HostCallBack:
    movl )" THUNK_TEXT(FRAME_MAIN_STACK) R"((%ecx), %esp
    host_use_stack )" THUNK_TEXT(FRAME_SAVED_TEB) R"(, %ecx, %eax
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

// The calls in progress, innermost last; they run on one thread, and a callee that calls the host,
// which calls into a module again, nests one deeper. Each depth has its stack, made at its first
// call and kept: a reservation of kStackReserve bytes, of which kStackBytes below the top
// kAboveBytes are committed, with a guard page under them, as a thread's stack has. The reserved
// pages above the top fault at once for a callee that writes past the top of its stack; those
// below let the platform grow the stack into them and then report a stack overflow.
constexpr int kMaxNesting = 4;
constexpr uint32_t kPage = 4096;
constexpr uint32_t kStackBytes = 1u << 20;
constexpr uint32_t kAboveBytes = 64u << 10;
constexpr uint32_t kBelowBytes = 64u << 10;
constexpr uint32_t kStackReserve = kBelowBytes + kStackBytes + kAboveBytes;
// Zeros between the arguments and the top: a callee that takes more arguments than it was given
// reads these, as it would read the caller's frame, and the check reports the imbalance.
constexpr uint32_t kSlackBytes = 64;

struct CallState {
    uint8_t* reservation = nullptr;
    HostCallFrame* frame = nullptr;
    CheckedResult* result = nullptr;
    void* exceptionList = nullptr;  // the thread's SEH chain when the call began
};

HostCallFrame g_frames[kMaxNesting];
CallState g_calls[kMaxNesting];
int g_nesting = 0;
DWORD g_thread = 0;

}  // namespace

extern "C" void HostCallOnStack(const void* routine, const uint32_t* arguments, uint32_t count, HostCallFrame* frame);
extern "C" void HostCallResume();

namespace {

NT_TIB* ThreadBlock() { return reinterpret_cast<NT_TIB*>(NtCurrentTeb()); }

uint32_t Address(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

HostThreadStack ThisThreadStack()
{
    const auto* teb = reinterpret_cast<const uint8_t*>(NtCurrentTeb());
    return {Address(ThreadBlock()->StackBase), Address(ThreadBlock()->StackLimit),
            *reinterpret_cast<const uint32_t*>(teb + TEB_DEALLOCATION_STACK)};
}

// The stack of a call at `depth`, made at its first use; false when the memory cannot be had.
bool CallStack(int depth, HostThreadStack& stack)
{
    uint8_t*& reservation = g_calls[depth].reservation;
    if (!reservation) {
        // Reserved for reading and writing, as a thread's stack is: what the platform commits when
        // it grows the stack gets the protection it was reserved with.
        auto* reserved = static_cast<uint8_t*>(VirtualAlloc(nullptr, kStackReserve, MEM_RESERVE, PAGE_READWRITE));
        if (!reserved) return false;
        if (!VirtualAlloc(reserved + kBelowBytes - kPage, kPage, MEM_COMMIT, PAGE_READWRITE | PAGE_GUARD) ||
            !VirtualAlloc(reserved + kBelowBytes, kStackBytes, MEM_COMMIT, PAGE_READWRITE)) {
            VirtualFree(reserved, 0, MEM_RELEASE);
            return false;
        }
        reservation = reserved;
    }
    stack = {Address(reservation + kBelowBytes + kStackBytes), Address(reservation + kBelowBytes),
             Address(reservation)};
    return true;
}

// Exceptions that mean the callee went wrong: every error-severity code, and the warnings a faulty
// instruction raises. Informational codes (a debug string, a thread name) are left to the system.
bool IsFault(DWORD code)
{
    if ((code & 0xC0000000u) == 0xC0000000u) return true;
    return code == EXCEPTION_DATATYPE_MISALIGNMENT || code == EXCEPTION_BREAKPOINT || code == EXCEPTION_SINGLE_STEP;
}

LONG CALLBACK ResumeAfterFault(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (g_nesting == 0 || g_thread != GetCurrentThreadId() || !IsFault(record->ExceptionCode)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    const CallState& call = g_calls[g_nesting - 1];
    CheckedResult& result = *call.result;
    result.exception = record->ExceptionCode;
    result.exceptionAddress = Address(record->ExceptionAddress);
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        result.accessKind = static_cast<uint32_t>(record->ExceptionInformation[0]);
        result.accessAddress = static_cast<uint32_t>(record->ExceptionInformation[1]);
        const uint32_t top = call.frame->own.base;
        result.pastStackTop = result.accessAddress >= top && result.accessAddress - top < kAboveBytes;
    }
    ThreadBlock()->ExceptionList = static_cast<EXCEPTION_REGISTRATION_RECORD*>(call.exceptionList);
    CONTEXT* context = info->ContextRecord;
    context->Esp = call.frame->mainStack;
    context->Eip = Address(reinterpret_cast<const void*>(&HostCallResume));
    context->EFlags &= ~0x400u;  // direction flag
    return EXCEPTION_CONTINUE_EXECUTION;
}

struct FaultName {
    DWORD code;
    const char* name;
};

constexpr FaultName kFaultNames[] = {
    {EXCEPTION_ACCESS_VIOLATION, "access violation"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "illegal instruction"},
    {EXCEPTION_PRIV_INSTRUCTION, "privileged instruction"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "integer division by zero"},
    {EXCEPTION_INT_OVERFLOW, "integer overflow"},
    {EXCEPTION_STACK_OVERFLOW, "stack overflow"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "array bounds exceeded"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, "datatype misalignment"},
    {EXCEPTION_IN_PAGE_ERROR, "in-page error"},
    {EXCEPTION_BREAKPOINT, "breakpoint"},
    {EXCEPTION_SINGLE_STEP, "single step"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "floating-point division by zero"},
    {EXCEPTION_FLT_INVALID_OPERATION, "invalid floating-point operation"},
    {EXCEPTION_FLT_OVERFLOW, "floating-point overflow"},
    {EXCEPTION_FLT_UNDERFLOW, "floating-point underflow"},
    {EXCEPTION_FLT_STACK_CHECK, "floating-point stack check"},
    {EXCEPTION_FLT_INEXACT_RESULT, "inexact floating-point result"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, "denormal floating-point operand"},
};

}  // namespace

CheckedResult CallStdcall(const void* routine, std::initializer_list<uint32_t> arguments, bool returnsDouble)
{
    static PVOID handler = AddVectoredExceptionHandler(1, ResumeAfterFault);
    (void)handler;

    CheckedResult result;
    const int depth = g_nesting;
    HostThreadStack stack;
    if (depth == kMaxNesting || !CallStack(depth, stack)) {
        // Nested too deep, or no memory for a stack: the callee is not called.
        result.exception = EXCEPTION_STACK_OVERFLOW;
        return result;
    }
    std::vector<uint32_t> words(arguments);
    HostCallFrame& frame = g_frames[depth];
    frame = HostCallFrame();
    frame.own = stack;
    frame.saved = ThisThreadStack();
    frame.calleeTop = stack.base - kSlackBytes;
    memset(reinterpret_cast<void*>(static_cast<uintptr_t>(frame.calleeTop)), 0, kSlackBytes);
    frame.returnsDouble = returnsDouble;
    g_calls[depth].frame = &frame;
    g_calls[depth].result = &result;
    g_calls[depth].exceptionList = ThreadBlock()->ExceptionList;
    if (depth == 0) g_thread = GetCurrentThreadId();
    HostCallFrame* outer = g_hostCallFrame;
    g_hostCallFrame = &frame;
    g_nesting = depth + 1;
    HostCallOnStack(routine, words.data(), static_cast<uint32_t>(words.size()), &frame);
    g_nesting = depth;
    g_hostCallFrame = outer;
    if (result.exception == EXCEPTION_STACK_OVERFLOW) {
        // The platform has used up the stack's guard pages to report it: the next call at this
        // depth gets a new stack, which can report an overflow again.
        VirtualFree(g_calls[depth].reservation, 0, MEM_RELEASE);
        g_calls[depth].reservation = nullptr;
    }
    if (result.exception == 0) {
        result.value = frame.value;
        result.floating = frame.floating;
        result.imbalance = frame.imbalance;
    }
    return result;
}

std::string ModuleOffset(uint32_t address)
{
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = {};
    const void* where = reinterpret_cast<const void*>(static_cast<uintptr_t>(address));
    // Wine answers for address 0 with the program's own module, so the image is checked as well.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(where), &module) &&
        InsideImage(module, where) && GetModuleFileNameW(module, path, MAX_PATH)) {
        std::string file = FileNameOf(Utf8(path));
        char offset[16];
        snprintf(offset, sizeof offset, "+0x%X", static_cast<unsigned>(address - reinterpret_cast<uintptr_t>(module)));
        return file + offset;
    }
    return Hex(address);
}

std::string DescribeFault(const CheckedResult& result)
{
    if (result.exception == 0) return "";
    std::string text = "exception " + Hex(result.exception);
    for (const FaultName& known : kFaultNames) {
        if (known.code == result.exception) text = known.name;
    }
    if (result.exception == EXCEPTION_ACCESS_VIOLATION) {
        const char* kind = result.accessKind == 1 ? "writing" : result.accessKind == 8 ? "executing" : "reading";
        text += std::string(" ") + kind + " " + Hex(result.accessAddress);
        if (result.pastStackTop) text += " (past the top of its stack)";
    }
    return text + " at " + ModuleOffset(result.exceptionAddress);
}
