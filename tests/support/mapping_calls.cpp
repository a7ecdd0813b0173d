// mapping_calls.cpp - pass-through replacements for CreateFileMappingA, MapViewOfFile and
// UnmapViewOfFile that keep each call.
#include "mapping_calls.h"

// The constructor patches the three imports of the host's module and then sets this pointer. The
// replacements have the platform's own signatures, with no room for a context argument, so they
// reach the recorder, the patches and the call lists through it. They use it unchecked: a watcher
// must be in place whenever one of them runs.
MappingCalls* MappingCalls::active = nullptr;

namespace {

HANDLE WINAPI WatchedCreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protection, DWORD sizeHigh,
                                        DWORD sizeLow, LPCSTR name)
{
    MappingCalls& calls = *MappingCalls::active;
    calls.log.Note("CreateFileMappingA");
    HANDLE result = calls.createPatch.OriginalAs<decltype(&CreateFileMappingA)>()(file, security, protection, sizeHigh,
                                                                                  sizeLow, name);
    calls.creates.push_back({file, security, protection, sizeHigh, sizeLow, name ? name : "(null)", result});
    return result;
}

LPVOID WINAPI WatchedMapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    MappingCalls& calls = *MappingCalls::active;
    calls.log.Note("MapViewOfFile");
    void* result = calls.mapPatch.OriginalAs<decltype(&MapViewOfFile)>()(mapping, access, offsetHigh, offsetLow, bytes);
    calls.maps.push_back({mapping, access, offsetHigh, offsetLow, bytes, result});
    return result;
}

BOOL WINAPI WatchedUnmapViewOfFile(LPCVOID view)
{
    MappingCalls& calls = *MappingCalls::active;
    calls.log.Note("UnmapViewOfFile");
    calls.unmaps.push_back(view);
    return calls.unmapPatch.OriginalAs<decltype(&UnmapViewOfFile)>()(view);
}

}  // namespace

MappingCalls::MappingCalls(GaugeHost& host)
    : log(host.Recorder()),
      createPatch(host.Module(), "KERNEL32.dll", "CreateFileMappingA", &WatchedCreateFileMappingA),
      mapPatch(host.Module(), "KERNEL32.dll", "MapViewOfFile", &WatchedMapViewOfFile),
      unmapPatch(host.Module(), "KERNEL32.dll", "UnmapViewOfFile", &WatchedUnmapViewOfFile)
{
    active = this;
}

MappingCalls::~MappingCalls() { active = nullptr; }

// Empties the three lists only; the patches stay in place and the recorder keeps the names already
// noted.
void MappingCalls::Clear()
{
    creates.clear();
    maps.clear();
    unmaps.clear();
}
