// state_block.cpp - creating, mapping and unmapping the shared state block, the same in every module.
#include "state_block.h"

// A module without a StateName of its own (a light, which opens the blocks its conditions name)
// compiles only the calls: GAUGE_BLOCK_CALLS_ONLY leaves out the module's own block and view.
#ifndef GAUGE_BLOCK_CALLS_ONLY
constinit HANDLE StateBlockHandle = nullptr;
constinit volatile int32_t* StateView = nullptr;
#endif

HANDLE CreateStateBlock(DWORD size, const char* name)
{
    // Whether this call created the block or opened an existing one makes no difference here.
    return CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

volatile int32_t* MapStateBlock(HANDLE handle)
{
    if (!handle) return nullptr;
    return static_cast<volatile int32_t*>(MapViewOfFile(handle, FILE_MAP_WRITE, 0, 0, 0));
}

BOOL UnmapStateBlock(volatile int32_t* view) { return UnmapViewOfFile(const_cast<int32_t*>(view)); }

#ifndef GAUGE_BLOCK_CALLS_ONLY

void OpenStateView()
{
    // A repeated install or initialise without a kill keeps the view it has, never a second one.
    if (StateView) return;
    // A repeated install or initialise reuses the handle; a failed creation is tried again.
    if (!StateBlockHandle) StateBlockHandle = CreateStateBlock(kStateBlockSize, StateName);
    StateView = MapStateBlock(StateBlockHandle);
}

void CloseStateView()
{
    UnmapStateBlock(StateView);  // fails quietly when there is no view
    StateView = nullptr;
}
#endif
