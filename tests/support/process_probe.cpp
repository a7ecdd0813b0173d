// process_probe.cpp - handle, thread and memory probes for the soak tests.
#include "process_probe.h"

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

// Takes three readings that a test can compare before and after a long run, leaving no handle of
// its own open.
uintptr_t ProbeHandleValue()
{
    HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_NE(probe, nullptr) << "CreateEventA failed with " << GetLastError();
    CloseHandle(probe);
    // The handle is already closed; its value serves only as a number.
    return reinterpret_cast<uintptr_t>(probe);
}

size_t ThreadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // A running process has at least one thread, so 0 can only mean a failed snapshot.
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    size_t count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        // The snapshot holds the threads of every process, hence the filter.
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

size_t CommittedBytes()
{
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info;
    for (auto* address = static_cast<uint8_t*>(nullptr); VirtualQuery(address, &info, sizeof(info)) == sizeof(info);
         address = static_cast<uint8_t*>(info.BaseAddress) + info.RegionSize) {
        // Image pages, those of loaded modules, are left out.
        if (info.State == MEM_COMMIT && (info.Type == MEM_PRIVATE || info.Type == MEM_MAPPED)) total += info.RegionSize;
        // Stops if the next address wraps round past the top of the address space, which would
        // start the walk again.
        if (static_cast<uint8_t*>(info.BaseAddress) + info.RegionSize < address) break;
    }
    return total;
}
