// host_test.cpp - the stand-in host's own instruments: stack checks, unused slots, import patches.
#include "import_patch.h"
#include "test_support.h"

namespace {

// Weighting a by ten makes the order of the arguments show: {4, 2} gives 42, swapped it would give
// 24.
int32_t __stdcall TwoArgumentStdcall(uint32_t a, uint32_t b) { return static_cast<int32_t>(a * 10 + b); }
int32_t __cdecl TwoArgumentCdecl(uint32_t a, uint32_t b) { return static_cast<int32_t>(a + b); }
// A 32-bit callee returns a double on the floating-point stack, not in eax, so calls to it pass
// true as the last argument.
double __stdcall HalfOf(uint32_t a) { return a / 2.0; }

TEST(CheckedCallTest, MeasuresTheStackAroundTheCall)
{
    CheckedResult good = CallStdcall(FunctionAddress(&TwoArgumentStdcall), {4, 2});
    EXPECT_EQ(good.value, 42u);
    EXPECT_EQ(good.imbalance, 0);

    // A callee that leaves its two arguments behind is caught, and the caller survives it.
    CheckedResult bad = CallStdcall(FunctionAddress(&TwoArgumentCdecl), {4, 2});
    EXPECT_EQ(bad.value, 6u);
    // Two arguments of 4 bytes each stay on the stack, hence 8.
    EXPECT_EQ(bad.imbalance, 8);

    // A callee that pops more than it was given.
    CheckedResult greedy = CallStdcall(FunctionAddress(&TwoArgumentStdcall), {4});
    // The callee pops 8 bytes where 4 were pushed, 4 - 8 = -4. Its value goes unchecked, as b was
    // never passed.
    EXPECT_EQ(greedy.imbalance, -4);

    CheckedResult floating = CallStdcall(FunctionAddress(&HalfOf), {7}, true);
    EXPECT_EQ(floating.floating, 3.5);
    EXPECT_EQ(floating.imbalance, 0);
}

TEST(ServiceTableTest, RecordsCallsResultsAndUnusedSlots)
{
    ServiceRecorder& recorder = ServiceRecorder::Instance();
    // The recorder is shared, so calls left by an earlier test would upset the count below.
    recorder.Clear();
    recorder.SetResult(28, -5);
    bool hooked = false;
    recorder.OnCall(28, [&] { hooked = true; });
    const void* generate = reinterpret_cast<const void*>(static_cast<uintptr_t>(recorder.Table(1)->slot[28]));
    CheckedResult r = CallStdcall(generate, {0xE1E1E1E1, 9});
    EXPECT_EQ(static_cast<int32_t>(r.value), -5);
    EXPECT_EQ(r.imbalance, 0);
    EXPECT_TRUE(hooked);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0], (ServiceCall{1, 28, {0xE1E1E1E1, 9}}));

    // Every slot a module may call takes the arguments it is given.
    for (unsigned slot : {24u, 25u, 26u, 27u, 28u, 29u, 31u, 32u, 33u, 34u}) {
        // Only the size of args matters: it picks the braced list below. An arity other than 1 or
        // 2 gets three arguments, so a service popping four would show as -4.
        std::vector<uint32_t> args(ServiceArity(slot), 1);
        const void* service = reinterpret_cast<const void*>(static_cast<uintptr_t>(recorder.Table(0)->slot[slot]));
        CheckedResult balanced = args.size() == 1 ? CallStdcall(service, {1})
                                : args.size() == 2 ? CallStdcall(service, {1, 1})
                                                   : CallStdcall(service, {1, 1, 1});
        EXPECT_EQ(balanced.imbalance, 0) << "slot " << slot;
    }

    // Any other slot is a fault on record, not a crash.
    recorder.Clear();
    // 23 and 35 border the range of used slots, and 30 is the gap inside it.
    for (unsigned slot : {0u, 23u, 30u, 35u}) {
        const void* unused = reinterpret_cast<const void*>(static_cast<uintptr_t>(recorder.Table(0)->slot[slot]));
        CallStdcall(unused, {});
    }
    ASSERT_EQ(recorder.Faults().size(), 4u);
    EXPECT_EQ(recorder.Faults()[2], "call to unused service slot 30");
    // The four deliberate faults must not linger in the shared recorder.
    recorder.Clear();
}

// WINAPI must match the real function, since callers reach this one through the same import slot.
DWORD WINAPI FakeTickCount() { return 0xFEEDF00D; }

TEST(ImportPatchTest, ReplacesAndRestoresAnImport)
{
    HMODULE self = GetModuleHandleA(nullptr);
    DWORD before = GetTickCount();
    {
        // The patch lasts as long as this block; leaving it puts the import back, which the check
        // after it relies on.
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
    // The test program does import GetTickCount, but not from this DLL, so a match on the function
    // name alone would fail here.
    ImportPatch missingDll(self, "NOSUCH.dll", "GetTickCount", nullptr);
    EXPECT_FALSE(missingDll.Applied());
    LoadedGauge lamp("TAVR_BULB");
    // Declared after lamp, the patch is destroyed first, while the module is still loaded.
    ImportPatch notImported(lamp.host.Module(), "USER32.dll", "MessageBoxA", nullptr);
    EXPECT_FALSE(notImported.Applied());
}

}  // namespace
