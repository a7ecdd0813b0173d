// host_test.cpp - the stand-in host's own instruments: stack checks, surviving a faulting callee,
// unused slots, import patches.
#include <float.h>

#include "import_patch.h"
#include "test_support.h"

namespace {

int32_t __stdcall TwoArgumentStdcall(uint32_t a, uint32_t b) { return static_cast<int32_t>(a * 10 + b); }
int32_t __cdecl TwoArgumentCdecl(uint32_t a, uint32_t b) { return static_cast<int32_t>(a + b); }
double __stdcall HalfOf(uint32_t a) { return a / 2.0; }

TEST(CheckedCallTest, MeasuresTheStackAroundTheCall)
{
    CheckedResult good = CallStdcall(FunctionAddress(&TwoArgumentStdcall), {4, 2});
    EXPECT_EQ(good.value, 42u);
    EXPECT_EQ(good.imbalance, 0);

    // A callee that leaves its two arguments behind is caught, and the caller survives it.
    CheckedResult bad = CallStdcall(FunctionAddress(&TwoArgumentCdecl), {4, 2});
    EXPECT_EQ(bad.value, 6u);
    EXPECT_EQ(bad.imbalance, 8);

    // A callee that pops more than it was given.
    CheckedResult greedy = CallStdcall(FunctionAddress(&TwoArgumentStdcall), {4});
    EXPECT_EQ(greedy.imbalance, -4);

    CheckedResult floating = CallStdcall(FunctionAddress(&HalfOf), {7}, true);
    EXPECT_EQ(floating.floating, 3.5);
    EXPECT_EQ(floating.imbalance, 0);
}

// Callees that fault, each in its own way. 0xDEAD0000 is mapped in no process that is not large
// address aware; null is no good here, as Wine maps the first megabyte on demand for DOS programs.
constexpr uintptr_t kBadAddress = 0xDEAD0000;

int32_t __stdcall WritesThroughABadPointer(uint32_t)
{
    *reinterpret_cast<volatile int*>(kBadAddress) = 1;
    return 1;
}

int32_t __stdcall ReadsThroughABadPointer(uint32_t) { return *reinterpret_cast<volatile int*>(kBadAddress); }

int32_t __stdcall DividesByZero(uint32_t)
{
    volatile int dividend = 7, divisor = 0;
    return dividend / divisor;
}

double __stdcall FaultsWithTheFpuHalfUsed(uint32_t)
{
    volatile double a = 1.5, b = 2.5;
    double sum = a + b;
    return sum + *reinterpret_cast<volatile int*>(kBadAddress);
}

// Routines that break everything the caller keeps in registers before they fault: the callee-saved
// registers, the frame pointer, the stack pointer halfway through a push, the direction flag and
// the FPU control word; and routines that write a pattern over the stack from their own frame
// upwards, where their callers' frames lie, and then fault through a bad pointer: a few words, over
// the return address and the arguments, or 8 KiB, over everything up to the top of the stack and on.
extern "C" int32_t __stdcall OverrunsItsFrameBy32Bytes(uint32_t);
extern "C" int32_t __stdcall OverrunsItsFrameBy8KiB(uint32_t);
extern "C" int32_t __stdcall ClobbersAndFaults(uint32_t);
extern "C" int32_t __stdcall ExecutesThroughABadPointer(uint32_t);
extern "C" int32_t __stdcall BreaksIn(uint32_t);
extern "C" int32_t __stdcall RunsAnIllegalInstruction(uint32_t);
extern "C" int32_t __stdcall RecursesForever(uint32_t);
asm(R"(
    .text
_ClobbersAndFaults@4:
    movl $0x11111111, %ebx
    movl $0x22222222, %esi
    movl $0x33333333, %edi
    movl $0x44444444, %ebp
    pushl $0x55555555
    pushl $0x7F
    fldcw (%esp)
    std
    movl $0xDEAD0000, %eax
    movl %eax, (%eax)
    ret $4
_ExecutesThroughABadPointer@4:
    movl $0xDEAD0000, %eax
    call *%eax
    ret $4
_BreaksIn@4:
    int3
    ret $4
_RunsAnIllegalInstruction@4:
    ud2
    ret $4
_RecursesForever@4:
    pushl %eax
    call _RecursesForever@4
    ret $4
_OverrunsItsFrameBy32Bytes@4:
    movl $8, %ecx
    jmp 1f
_OverrunsItsFrameBy8KiB@4:
    movl $2048, %ecx
1:  movl %esp, %edi
    movl $0x0BADF00D, %eax
    cld
    rep stosl
    movl $0xDEAD0000, %eax
    movl %eax, (%eax)
    ret $4
)");

bool DirectionFlagSet()
{
    uint32_t flags;
    asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
    return (flags & 0x400) != 0;
}

struct FaultCase {
    const char* name;
    const void* routine;
    bool returnsDouble;
    uint32_t exception;
    const char* description;  // DescribeFault() up to where the address in this program follows
};

const FaultCase kFaults[] = {
    {"write", FunctionAddress(WritesThroughABadPointer), false, EXCEPTION_ACCESS_VIOLATION,
     "access violation writing 0xDEAD0000 at host_test.exe+0x"},
    {"read", FunctionAddress(ReadsThroughABadPointer), false, EXCEPTION_ACCESS_VIOLATION,
     "access violation reading 0xDEAD0000 at host_test.exe+0x"},
    {"execute", FunctionAddress(ExecutesThroughABadPointer), false, EXCEPTION_ACCESS_VIOLATION,
     "access violation executing 0xDEAD0000 at 0xDEAD0000"},
    {"divide", FunctionAddress(DividesByZero), false, EXCEPTION_INT_DIVIDE_BY_ZERO,
     "integer division by zero at host_test.exe+0x"},
    {"fpu", FunctionAddress(FaultsWithTheFpuHalfUsed), true, EXCEPTION_ACCESS_VIOLATION,
     "access violation reading 0xDEAD0000 at host_test.exe+0x"},
    {"clobber", FunctionAddress(ClobbersAndFaults), false, EXCEPTION_ACCESS_VIOLATION,
     "access violation writing 0xDEAD0000 at host_test.exe+0x"},
    {"breakpoint", FunctionAddress(BreaksIn), false, EXCEPTION_BREAKPOINT, "breakpoint at host_test.exe+0x"},
    {"illegal", FunctionAddress(RunsAnIllegalInstruction), false, EXCEPTION_ILLEGAL_INSTRUCTION,
     "illegal instruction at host_test.exe+0x"},
    {"recursion", FunctionAddress(RecursesForever), false, EXCEPTION_STACK_OVERFLOW,
     "stack overflow at host_test.exe+0x"},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultingCallTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultingCallTest, IsAbandonedAtTheFaultAndTheCallerGoesOnAsBefore)
{
    unsigned control = _control87(0, 0);
    _control87(_PC_53, _MCW_PC);  // a control word of the caller's own, which must survive
    unsigned ours = _control87(0, 0);
    volatile uint32_t kept[4] = {0xA1, 0xB2, 0xC3, 0xD4};

    // Twice: the first fault leaves the thunk fit to survive the same fault again.
    for (int time = 1; time <= 2; ++time) {
        CheckedResult r = CallStdcall(GetParam().routine, {9}, GetParam().returnsDouble);
        EXPECT_EQ(r.exception, GetParam().exception) << "time " << time;
        EXPECT_EQ(r.value, 0u);
        EXPECT_EQ(r.floating, 0.0);
        EXPECT_EQ(r.imbalance, 0);
        std::string description = DescribeFault(r);
        EXPECT_TRUE(description.starts_with(GetParam().description)) << description;
    }

    EXPECT_EQ(_control87(0, 0), ours);
    EXPECT_EQ(kept[0] + kept[1] + kept[2] + kept[3], 0xA1u + 0xB2 + 0xC3 + 0xD4);
    // The thunk, the FPU and the direction flag are all fit for the next call.
    CheckedResult next = CallStdcall(FunctionAddress(HalfOf), {7}, true);
    EXPECT_EQ(next.exception, 0u);
    EXPECT_EQ(next.floating, 3.5);
    EXPECT_EQ(next.imbalance, 0);
    EXPECT_FALSE(DirectionFlagSet());  // string moves run forwards again
    _control87(control, _MCW_PC);
}

INSTANTIATE_TEST_SUITE_P(Callees, FaultingCallTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Either way the call is abandoned and the caller, whose frames and whose recovery lie elsewhere,
// goes on.
TEST(FaultingCallTest, ACalleeThatOverwritesItsCallersFramesIsAbandonedAtItsFault)
{
    struct Overrun {
        const void* routine;
        const char* description;  // DescribeFault() up to where the address in this program follows
        bool pastStackTop;
    };
    const Overrun overruns[] = {
        {FunctionAddress(OverrunsItsFrameBy32Bytes), "access violation writing 0xDEAD0000 at host_test.exe+0x", false},
        {FunctionAddress(OverrunsItsFrameBy8KiB), "access violation writing 0x", true},
    };
    for (const Overrun& c : overruns) {
        volatile uint32_t kept[4] = {0xA1, 0xB2, 0xC3, 0xD4};
        CheckedResult r = CallStdcall(c.routine, {9});
        EXPECT_EQ(r.exception, static_cast<uint32_t>(EXCEPTION_ACCESS_VIOLATION));
        EXPECT_EQ(r.pastStackTop, c.pastStackTop);
        std::string description = DescribeFault(r);
        EXPECT_TRUE(description.starts_with(c.description)) << description;
        if (c.pastStackTop) {
            EXPECT_NE(description.find(" (past the top of its stack) at host_test.exe+0x"), std::string::npos)
                << description;
        }
        EXPECT_EQ(kept[0] + kept[1] + kept[2] + kept[3], 0xA1u + 0xB2 + 0xC3 + 0xD4);
        CheckedResult next = CallStdcall(FunctionAddress(HalfOf), {7}, true);
        EXPECT_EQ(next.exception, 0u);
        EXPECT_EQ(next.floating, 3.5);
        EXPECT_EQ(next.imbalance, 0);
    }
}

// A callee that itself calls a faulting routine through the thunk and then returns normally.
int32_t __stdcall CallsAFaultingRoutine(uint32_t)
{
    CheckedResult inner = CallStdcall(FunctionAddress(WritesThroughABadPointer), {1});
    return inner.exception == EXCEPTION_ACCESS_VIOLATION ? 77 : -1;
}

TEST(FaultingCallTest, AFaultInANestedCallStopsOnlyTheInnerCall)
{
    CheckedResult outer = CallStdcall(FunctionAddress(CallsAFaultingRoutine), {1});
    EXPECT_EQ(outer.exception, 0u);
    EXPECT_EQ(outer.value, 77u);
    EXPECT_EQ(outer.imbalance, 0);
}

constexpr DWORD kOwnException = 0xE0001234;
bool g_sawOwnException = false;

LONG CALLBACK HandleOwnException(EXCEPTION_POINTERS* info)
{
    if (info->ExceptionRecord->ExceptionCode != kOwnException) return EXCEPTION_CONTINUE_SEARCH;
    g_sawOwnException = true;
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(FaultingCallTest, AnExceptionOutsideAnyCallIsLeftToTheProgram)
{
    CallStdcall(FunctionAddress(HalfOf), {2}, true);                     // the thunk's handler is in place
    PVOID handler = AddVectoredExceptionHandler(0, HandleOwnException);  // after the thunk's
    g_sawOwnException = false;
    RaiseException(kOwnException, 0, 0, nullptr);
    RemoveVectoredExceptionHandler(handler);
    EXPECT_TRUE(g_sawOwnException);
}

TEST(ServiceTableTest, RecordsCallsResultsAndUnusedSlots)
{
    ServiceRecorder recorder;
    recorder.SetResult(28, -5);
    bool hooked = false;
    recorder.OnCall(28, [&] { hooked = true; });
    const void* generate = recorder.Service(1, 28);
    CheckedResult r = CallStdcall(generate, {0xE1E1E1E1, 9});
    EXPECT_EQ(static_cast<int32_t>(r.value), -5);
    EXPECT_EQ(r.imbalance, 0);
    EXPECT_TRUE(hooked);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0], (ServiceCall{1, 28, {0xE1E1E1E1, 9}}));

    // Every slot a module may call takes the arguments it is given.
    for (unsigned slot : {24u, 25u, 26u, 27u, 28u, 29u, 31u, 32u, 33u, 34u}) {
        std::vector<uint32_t> args(PanelServiceArity(slot), 1);
        const void* service = recorder.Service(0, slot);
        CheckedResult balanced = args.size() == 1   ? CallStdcall(service, {1})
                                 : args.size() == 2 ? CallStdcall(service, {1, 1})
                                                    : CallStdcall(service, {1, 1, 1});
        EXPECT_EQ(balanced.imbalance, 0) << "slot " << slot;
    }

    // Any other slot is a fault on record, not a crash.
    recorder.Clear();
    for (unsigned slot : {0u, 23u, 30u, 35u}) {
        CallStdcall(recorder.Service(0, slot), {});
    }
    ASSERT_EQ(recorder.Faults().size(), 4u);
    EXPECT_EQ(recorder.Faults()[2], "call to unused service slot 30");
}

DWORD WINAPI FakeTickCount() { return 0xFEEDF00D; }

TEST(ImportPatchTest, ReplacesAndRestoresAnImport)
{
    HMODULE self = GetModuleHandleA(nullptr);
    DWORD before = GetTickCount();
    {
        ImportPatch patch(self, "kernel32.DLL", "GetTickCount", &FakeTickCount);
        ASSERT_TRUE(patch.Applied());
        EXPECT_EQ(GetTickCount(), 0xFEEDF00Du);
        auto original = patch.OriginalAs<DWORD(WINAPI*)()>();
        EXPECT_GE(original(), before);
    }
    EXPECT_NE(GetTickCount(), 0xFEEDF00Du);
}

TEST(ImportPatchTest, LeavesModulesWithoutTheImportAlone)
{
    HMODULE self = GetModuleHandleA(nullptr);
    ImportPatch missingFunction(self, "KERNEL32.dll", "NoSuchFunction", nullptr);
    EXPECT_FALSE(missingFunction.Applied());
    ImportPatch missingDll(self, "NOSUCH.dll", "GetTickCount", nullptr);
    EXPECT_FALSE(missingDll.Applied());
    LoadedGauge lamp("TAVR_BULB");
    ImportPatch notImported(lamp.host.Module(), "USER32.dll", "MessageBoxA", nullptr);
    EXPECT_FALSE(notImported.Applied());
}

}  // namespace
