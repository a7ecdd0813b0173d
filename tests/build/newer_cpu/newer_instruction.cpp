// newer_instruction.cpp - NEWERCPU, a fixture of the module check: a bare gauge that holds one
// instruction the Pentium (i586) cannot run. NEWER_<FAMILY> from the build chooses it; NEWER_BUILT
// instead leaves it to the compiler, built with flags for a newer CPU. Never loaded or run.
#include "gauge_module.h"

#if defined(NEWER_FCMOV)
#define NEWER_INSTRUCTION "fcmove %st(1), %st"
#elif defined(NEWER_FCOMI)
#define NEWER_INSTRUCTION "fcomi %st(1), %st"
#elif defined(NEWER_FUCOMIP)
#define NEWER_INSTRUCTION "fucomip %st(1), %st"
#elif defined(NEWER_LONG_NOP)
#define NEWER_INSTRUCTION "nopl 0(%eax)"
#elif defined(NEWER_MMX)
#define NEWER_INSTRUCTION "movq %mm0, %mm1"
#elif defined(NEWER_EMMS)
#define NEWER_INSTRUCTION "emms"
#elif defined(NEWER_SSE_FENCE)
#define NEWER_INSTRUCTION "sfence"
#elif defined(NEWER_SSE3_X87)
#define NEWER_INSTRUCTION "fisttpl (%eax)"
#elif defined(NEWER_AVX)
#define NEWER_INSTRUCTION "vmovaps %ymm0, %ymm1"
#elif defined(NEWER_FXSAVE)
#define NEWER_INSTRUCTION "fxsave (%eax)"
#elif defined(NEWER_POPCNT)
#define NEWER_INSTRUCTION "popcnt %eax, %ebx"
#elif defined(NEWER_BMI)
#define NEWER_INSTRUCTION "andn %eax, %ebx, %ecx"
#elif defined(NEWER_ENDBR32)
#define NEWER_INSTRUCTION "endbr32"
#elif !defined(NEWER_BUILT)
#error "choose the instruction: NEWER_<FAMILY>, or NEWER_BUILT"
#endif

namespace {

#ifdef NEWER_INSTRUCTION
void __stdcall Newer() { asm volatile(NEWER_INSTRUCTION); }
#endif

// What the compiler makes of this depends on the CPU it builds for: a conditional move for the
// Pentium Pro, SSE arithmetic with -msse2 -mfpmath=sse.
double __stdcall Value(uint32_t parameter)
{
    const int32_t word = static_cast<int32_t>(parameter);
    return (word < 0 ? 0 : word) * 0.5;
}

}  // namespace

constexpr GaugeLook kLook = {.backgroundFlags = 1, .iconFlags = 7, .iconVariableId = 0, .valueCallback = Value};
constinit GaugeElementTree GaugeElements = MakeElementTree(GaugeElements, kLook);
constinit MouseArea GaugeMouseAreas[3] = {
    MakeMouseBracket(kMouseOpen),
    MakeMouseBracket(kMouseClose),
    MakeMouseBracket(kMouseListEnd),
};

void AfterInstall()
{
#ifdef NEWER_INSTRUCTION
    Newer();
#endif
}
void AfterInitialize() {}
void BeforeKill() {}
