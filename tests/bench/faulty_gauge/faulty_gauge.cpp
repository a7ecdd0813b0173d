// faulty_gauge.cpp - FAULTY, a test gauge: the lamp's pictures, a click area over the whole gauge,
// and a fault in the routine named by the environment variable FAULTY_GAUGE_FAULT: "install",
// "initialize", "kill" or "click" write through a bad pointer, "value" divides by zero, and
// "slot" calls a service slot no gauge may call, with two arguments the slot does not take.
// FAULTY_GAUGE_HOW makes the routine named go wrong another way: "overrun" first writes a pattern
// over FAULTY_GAUGE_OVERRUN bytes of the stack (a decimal number, 4096 when not set) from its own
// frame upwards, over its callers' frames, then writes through the bad pointer; "loop" never
// returns, spinning on a core; "wait" never returns, asleep.
// FAULTY_GAUGE_BOX "MessageBoxA" or "MessageBoxW" makes its install show a message box of the
// style FAULTY_GAUGE_BOX_STYLE (a decimal number, MB_OK when not set); its value is then the answer.
#include "gauge_module.h"

namespace {

bool EnvironmentIs(const char* variable, const char* value)
{
    char wanted[16];
    DWORD length = GetEnvironmentVariableA(variable, wanted, sizeof wanted);
    if (length == 0 || length >= sizeof wanted) return false;
    for (DWORD i = 0;; ++i) {
        if (wanted[i] != value[i]) return false;
        if (wanted[i] == '\0') return true;
    }
}

bool FaultWanted(const char* routine) { return EnvironmentIs("FAULTY_GAUGE_FAULT", routine); }

// The decimal number an environment variable holds, or `otherwise` when it holds none.
UINT Decimal(const char* variable, UINT otherwise)
{
    char digits[16];
    DWORD length = GetEnvironmentVariableA(variable, digits, sizeof digits);
    if (length == 0 || length >= sizeof digits) return otherwise;
    UINT number = 0;
    for (DWORD i = 0; i < length && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        number = number * 10 + static_cast<UINT>(digits[i] - '0');
    }
    return number;
}

UINT BoxStyle() { return Decimal("FAULTY_GAUGE_BOX_STYLE", 0); }

// What the last message box was answered with, or 0 while none was shown.
constinit volatile int BoxAnswer = 0;

// A text with what a one-line record must escape: a quote, a line break and, in the wide one, a
// letter outside ASCII.
void ShowBoxIfWanted()
{
    if (EnvironmentIs("FAULTY_GAUGE_BOX", "MessageBoxA")) {
        BoxAnswer = MessageBoxA(GetActiveWindow(), "FAULTY says \"stop\"\nnow", "FAULTY", BoxStyle());
    } else if (EnvironmentIs("FAULTY_GAUGE_BOX", "MessageBoxW")) {
        BoxAnswer = MessageBoxW(GetActiveWindow(), L"FAULTY says gr\u00FC\u00DF dich", L"FAULTY wide", BoxStyle());
    }
}

// An address no process that is not large-address aware has mapped. Not null: Wine maps the first
// megabyte on demand for old DOS programs, so a write through null does not always fault there.
constexpr uintptr_t kBadAddress = 0xDEAD0000;

bool HowIs(const char* how) { return EnvironmentIs("FAULTY_GAUGE_HOW", how); }

// Never set: what keeps the loops of "loop" and "wait" from being ones the compiler may take as ending.
constinit volatile bool Released = false;

// Writes `bytes` of a pattern from its own locals upwards: its frame, its return address and those
// of the routines that called it, as far as the stack goes.
__attribute__((noinline)) void OverrunTheStack(UINT bytes)
{
    volatile uint32_t locals[4] = {};
    volatile uint32_t* volatile word = locals;  // a pointer the compiler cannot follow
    for (UINT i = 0; i < bytes / 4; ++i) word[i] = 0x0BADF00D;
}

void FaultIf(const char* routine)
{
    int* volatile target = reinterpret_cast<int*>(kBadAddress);
    if (!FaultWanted(routine)) return;
    if (HowIs("loop")) {
        while (!Released) {}
    }
    if (HowIs("wait")) {
        while (!Released) Sleep(100);
    }
    if (HowIs("overrun")) OverrunTheStack(Decimal("FAULTY_GAUGE_OVERRUN", 4096));
    *target = 1;
}

double __stdcall FaultyValue(uint32_t /*parameter*/)
{
    if (HowIs("loop") || HowIs("wait") || HowIs("overrun")) FaultIf("value");
    volatile int dividend = 7, divisor = FaultWanted("value") ? 0 : 7;  // both unknown: a real division
    return static_cast<double>(dividend / divisor) - 1.0 + BoxAnswer;
}

int32_t __stdcall FaultyClick(uint32_t /*first*/, uint32_t /*second*/)
{
    FaultIf("click");
    return 0;
}

// A call of slot 30, which no gauge may call, with two arguments its service does not take: past
// the frame's own service call, which would not let it compile.
void CallUnusedSlot()
{
    using TwoArguments = int32_t(__stdcall*)(uint32_t, uint32_t);
    PanelServices* table = *static_cast<PanelServices* volatile*>(&ImportTable[0].services);
    const auto background = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GaugeElements.list[0]));
    reinterpret_cast<TwoArguments>(static_cast<uintptr_t>(table->slot[30]))(background, 0);
}

}  // namespace

// Dressed as the lamp.
constexpr GaugeLook kLook = {.backgroundFlags = 1, .iconFlags = 7, .iconVariableId = 0, .valueCallback = FaultyValue};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);

constinit MouseArea GaugeMouseAreas[4] = {
    MakeMouseBracket(kMouseOpen),
    {kMouseArea, 0, 0, 29, 29, 5, 0, 0x20000000, 0, FaultyClick, 0},
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};

void AfterInstall()
{
    FaultIf("install");
    ShowBoxIfWanted();
}

void AfterInitialize()
{
    FaultIf("initialize");
    if (FaultWanted("slot")) CallUnusedSlot();
}

void BeforeKill() { FaultIf("kill"); }
