// checked_call.cpp - stack-checking, fault-surviving call thunk of the stand-in host (i686 only).
#include "checked_call.h"

#include <windows.h>

#include <stddef.h>
#include <stdio.h>

#include <vector>

#include "hex_text.h"
#include "pe_image.h"

// Where the thunk below writes into the ResumePoint it is given, and how far below its own frame
// pointer it keeps the caller's registers: the assembly takes these numbers from here, and the
// static_asserts tie them to the struct and to the fault handler that resumes at HostCallResume.
#define RESUME_FRAME_POINTER 0
#define RESUME_FPU_CONTROL 4
#define SAVED_REGISTER_BYTES 12  // ebx, esi, edi, pushed after ebp
#define THUNK_TEXT(x) THUNK_TEXT_(x)
#define THUNK_TEXT_(x) #x

namespace {

struct ResumePoint {
    uint32_t framePointer;  // written by the thunk
    uint16_t fpuControl;    // written by the thunk
    uint16_t unused;
};
static_assert(offsetof(ResumePoint, framePointer) == RESUME_FRAME_POINTER);
static_assert(offsetof(ResumePoint, fpuControl) == RESUME_FPU_CONTROL);
constexpr uint32_t kSavedRegisterBytes = SAVED_REGISTER_BYTES;

}  // namespace

// uint32_t HostCallStdcall(routine, arguments, count, int32_t* imbalance, double* floating,
//                          ResumePoint* resume)
// Pushes the arguments, calls, and compares the stack pointer with where a __stdcall callee must
// leave it. The frame pointer alone carries the expected value, so a callee that breaks the
// convention cannot take the caller down with it. The frame pointer and the FPU control word go
// into `resume` first: a fault inside the callee resumes at HostCallResume with that frame pointer,
// which restores the FPU and the caller's registers and returns 0. The arguments lie above the
// return address and the saved frame pointer: routine at 8(%ebp), then 12, 16, 20, 24 and 28.
asm(R"(
    .text
    .globl _HostCallStdcall
_HostCallStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 28(%ebp), %eax
    movl %ebp, )" THUNK_TEXT(RESUME_FRAME_POINTER) R"((%eax)
    fnstcw )" THUNK_TEXT(RESUME_FPU_CONTROL) R"((%eax)
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    leal -)" THUNK_TEXT(SAVED_REGISTER_BYTES) R"((%ebp), %ecx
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

    .globl _HostCallResume
_HostCallResume:
    leal -)" THUNK_TEXT(SAVED_REGISTER_BYTES) R"((%ebp), %esp
    fninit
    movl 28(%ebp), %eax
    fldcw )" THUNK_TEXT(RESUME_FPU_CONTROL) R"((%eax)
    xorl %eax, %eax
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

// The call in progress on one thread; calls into a gauge do not nest across threads.
struct Guard {
    ResumePoint resume;
    DWORD thread;
    void* exceptionList;  // the thread's SEH chain when the call began
    CheckedResult* result;
    Guard* outer;
};

Guard* g_guard = nullptr;

}  // namespace

extern "C" uint32_t HostCallStdcall(const void* routine, const uint32_t* arguments, uint32_t count, int32_t* imbalance,
                                    double* floating, ResumePoint* resume);
extern "C" void HostCallResume();

namespace {

NT_TIB* ThreadBlock() { return reinterpret_cast<NT_TIB*>(NtCurrentTeb()); }

// Exceptions that mean the callee went wrong: every error-severity code, and the warnings a faulty
// instruction raises. Informational codes (a debug string, a thread name) are left to the system.
bool IsFault(DWORD code)
{
    if ((code & 0xC0000000u) == 0xC0000000u) return true;
    return code == EXCEPTION_DATATYPE_MISALIGNMENT || code == EXCEPTION_BREAKPOINT || code == EXCEPTION_SINGLE_STEP;
}

LONG CALLBACK ResumeAfterFault(EXCEPTION_POINTERS* info)
{
    Guard* guard = g_guard;
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (!guard || guard->thread != GetCurrentThreadId() || !IsFault(record->ExceptionCode)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    CheckedResult& result = *guard->result;
    result.exception = record->ExceptionCode;
    result.exceptionAddress = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record->ExceptionAddress));
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        result.accessKind = static_cast<uint32_t>(record->ExceptionInformation[0]);
        result.accessAddress = static_cast<uint32_t>(record->ExceptionInformation[1]);
    }
    ThreadBlock()->ExceptionList = static_cast<EXCEPTION_REGISTRATION_RECORD*>(guard->exceptionList);
    CONTEXT* context = info->ContextRecord;
    context->Ebp = guard->resume.framePointer;
    context->Esp = guard->resume.framePointer - kSavedRegisterBytes;
    context->Eip = static_cast<DWORD>(reinterpret_cast<uintptr_t>(&HostCallResume));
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

    std::vector<uint32_t> words(arguments);
    CheckedResult result;
    Guard guard{{}, GetCurrentThreadId(), ThreadBlock()->ExceptionList, &result, g_guard};
    g_guard = &guard;
    int32_t imbalance = 0;
    double floating = 0.0;
    uint32_t value = HostCallStdcall(routine, words.data(), static_cast<uint32_t>(words.size()), &imbalance,
                                     returnsDouble ? &floating : nullptr, &guard.resume);
    g_guard = guard.outer;
    if (result.exception == 0) {
        result.value = value;
        result.floating = floating;
        result.imbalance = imbalance;
    }
    return result;
}

std::string ModuleOffset(uint32_t address)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    const void* where = reinterpret_cast<const void*>(static_cast<uintptr_t>(address));
    // Wine answers for address 0 with the program's own module, so the image is checked as well.
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(where), &module) &&
        InsideImage(module, where) && GetModuleFileNameA(module, path, sizeof path)) {
        std::string file(path);
        file = file.substr(file.find_last_of("\\/") + 1);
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
    }
    return text + " at " + ModuleOffset(result.exceptionAddress);
}
