// mapping_calls.h - watches a loaded module's file-mapping imports: every call goes on to the
// platform unchanged and is kept with its arguments and result, and noted by name in the service
// recorder's sequence, so its place among the host calls shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "import_patch.h"

struct CreateMappingCall {
    HANDLE file;
    const void* security;
    DWORD protection;
    DWORD sizeHigh;
    DWORD sizeLow;
    std::string name;  // "(null)" for no name
    HANDLE result;
};

struct MapViewCall {
    HANDLE mapping;
    DWORD access;
    DWORD offsetHigh;
    DWORD offsetLow;
    SIZE_T bytes;
    void* result;
};

#include "gauge_host.h"

// Watches the module of one host, noting into that host's recorder. One at a time: the
// replacements find the watcher through a process-wide pointer.
class MappingCalls {
public:
    explicit MappingCalls(GaugeHost& host);
    ~MappingCalls();
    MappingCalls(const MappingCalls&) = delete;
    MappingCalls& operator=(const MappingCalls&) = delete;

    bool Applied() const { return createPatch.Applied() && mapPatch.Applied() && unmapPatch.Applied(); }
    void Clear();

    std::vector<CreateMappingCall> creates;
    std::vector<MapViewCall> maps;
    std::vector<const void*> unmaps;

    // For the replacements: the watcher in place, where it notes, and the functions the module
    // called before.
    static MappingCalls* active;
    ServiceRecorder& log;
    ImportPatch createPatch;
    ImportPatch mapPatch;
    ImportPatch unmapPatch;
};
