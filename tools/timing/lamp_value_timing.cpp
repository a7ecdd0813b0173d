// lamp_value_timing.cpp - what one value call of TAVR_BULB costs, next to a bare __stdcall
// function that returns a constant double, both called through a function pointer as the host
// calls them.
//     lamp_value_timing MODULE STATE_NAME [MILLIONS]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "gauge_host.h"

namespace {

double __stdcall ConstantValue(uint32_t /*parameter*/) { return 1.0; }

// Read through volatile, so the compiler cannot tell which function the pointer holds.
ValueCallback volatile g_baseline = ConstantValue;

// Nanoseconds per call over `calls` calls; the results are summed, so no call can be left out.
__attribute__((noinline)) double NanosecondsPerCall(ValueCallback callback, unsigned calls, double* sum)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    double total = 0.0;
    QueryPerformanceCounter(&start);
    for (unsigned i = 0; i < calls; ++i) total += callback(i);
    QueryPerformanceCounter(&end);
    *sum = total;
    return 1e9 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / calls;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: lamp_value_timing MODULE STATE_NAME [MILLIONS]\n");
        return 2;
    }
    const char* stateName = argv[2];
    const unsigned calls = (argc > 3 ? static_cast<unsigned>(atoi(argv[3])) : 20) * 1000000u;

    // Hold the lamp's block here with the word at 1, so both answer 1.0.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, stateName);
    auto* word = mapping ? static_cast<volatile int32_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
    GaugeHost host;
    if (!word || !host.Load(argv[1])) {
        fprintf(stderr, "lamp_value_timing: %s\n", word ? host.Error().c_str() : "cannot map the lamp's block");
        return 1;
    }
    *word = 1;
    host.Install(0);
    host.Initialize();
    ValueCallback lamp = host.Icon()->valueCallback;  // as the host finds it
    ValueCallback baseline = g_baseline;

    // Alternate the two and keep each one's best round: the least disturbed by the rest of the machine.
    double bestLamp = 1e9, bestBaseline = 1e9;
    for (int round = 0; round < 5; ++round) {
        double lampSum = 0.0, baselineSum = 0.0;
        double lampNs = NanosecondsPerCall(lamp, calls, &lampSum);
        double baselineNs = NanosecondsPerCall(baseline, calls, &baselineSum);
        if (lampSum != calls || baselineSum != calls) {
            fprintf(stderr, "lamp_value_timing: wrong answers (sums %.0f and %.0f for %u calls)\n", lampSum,
                    baselineSum, calls);
            return 1;
        }
        if (lampNs < bestLamp) bestLamp = lampNs;
        if (baselineNs < bestBaseline) bestBaseline = baselineNs;
    }
    host.Kill();

    printf("LampValueCallback:          %.3f ns per call\n", bestLamp);
    printf("constant __stdcall double:  %.3f ns per call\n", bestBaseline);
    printf("ratio lamp / constant:      %.3f  (best of 5 rounds of %u calls each)\n", bestLamp / bestBaseline, calls);
    return 0;
}
