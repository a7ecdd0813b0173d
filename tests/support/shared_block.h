// shared_block.h - a test's own view of a named shared state block, to write the state word
// as a switch (or any other writer) would and to see what a gauge left in the block.
#pragma once

#include <windows.h>

#include <stdint.h>

class SharedBlock {
public:
    // Creates the block (or opens it, keeping the size it has) and maps all of it.
    explicit SharedBlock(const char* name, DWORD size = 4096);
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    bool Ready() const { return view_ != nullptr; }
    // One aligned 32-bit store or load, as the gauges make them.
    void Write(int32_t value) { *static_cast<volatile int32_t*>(view_) = value; }
    int32_t Read() const { return *static_cast<volatile int32_t*>(view_); }
    // Offset of the first non-zero byte past the state word within the first `size` bytes, or 0.
    size_t FirstNonZeroPastWord(size_t size = 4096) const;
    void* View() const { return view_; }

private:
    HANDLE mapping_ = nullptr;
    void* view_ = nullptr;
};

// True while some process holds a kernel object of that name that could be opened as a mapping.
bool MappingExists(const char* name);
// Bytes of the mapped region that starts at a view, or 0 when nothing is mapped there.
SIZE_T MappedSize(const void* view);
