// shared_block.cpp - the test's own view of a named shared state block.
#include "shared_block.h"

#include <gtest/gtest.h>

// Gives a test a writable view of a named mapping, released by the destructor, along with probes
// for a mapping's existence and its committed size.
SharedBlock::SharedBlock(const char* name, DWORD size)
{
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0);
    if (!view_) ADD_FAILURE() << "the test could not map " << name << ": error " << GetLastError();
}

SharedBlock::~SharedBlock()
{
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
}

size_t SharedBlock::FirstNonZeroPastWord(size_t size) const
{
    auto* bytes = static_cast<const volatile uint8_t*>(view_);
    // Offsets 0 to 3 hold the state word, so a hit is at least 4 and 0 can mean none.
    for (size_t i = 4; i < size; ++i) {
        if (bytes[i] != 0) return i;
    }
    return 0;
}

bool MappingExists(const char* name)
{
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (mapping) CloseHandle(mapping);
    return mapping != nullptr;
}

SIZE_T MappedSize(const void* view)
{
    MEMORY_BASIC_INFORMATION info = {};
    // RegionSize counts whole pages: a 100-byte block reports 4096.
    if (!VirtualQuery(view, &info, sizeof info) || info.State != MEM_COMMIT) return 0;
    return info.RegionSize;
}
