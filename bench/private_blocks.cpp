// private_blocks.cpp - named blocks kept to one run: unnamed mappings shared through the run's table.
#include "private_blocks.h"

#include <new>

#include "checked_call.h"

namespace {

PrivateBlocks* g_blocks = nullptr;

// "Local\SWT00003" and "SWT00003" name one object of the session.
std::string BlockName(const char* name)
{
    std::string text = name;
    return text.starts_with("Local\\") ? text.substr(6) : text;
}

HANDLE Duplicate(HANDLE mapping, BOOL inherit)
{
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), mapping, GetCurrentProcess(), &copy, 0, inherit, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

HANDLE WINAPI PrivateCreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh,
                                        DWORD sizeLow, LPCSTR name)
{
    if (!g_blocks) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return g_blocks->Create(file, security, protect, sizeHigh, sizeLow, name);
}

HANDLE WINAPI PrivateOpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name)
{
    if (!g_blocks) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return g_blocks->Open(access, inherit, name);
}

}  // namespace

PrivateBlocks::~PrivateBlocks()
{
    if (g_blocks == this) g_blocks = nullptr;
    for (auto& [name, mapping] : blocks_) CloseHandle(mapping);
}

HANDLE PrivateBlocks::Create(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                             const char* name)
{
    BOOL inherit = security && security->bInheritHandle;
    if (!name) return CreateFileMappingA(file, security, protect, sizeHigh, sizeLow, nullptr);  // shares nothing
    try {
        std::string key = BlockName(name);
        auto found = blocks_.find(key);
        if (found != blocks_.end()) {
            // As for an existing name: the block as it is, with the size it was made with.
            HANDLE copy = Duplicate(found->second, inherit);
            if (copy) SetLastError(ERROR_ALREADY_EXISTS);
            return copy;
        }
        HANDLE mapping = CreateFileMappingA(file, nullptr, protect, sizeHigh, sizeLow, nullptr);
        if (!mapping) return nullptr;  // with the system's own error
        blocks_.emplace(key, mapping);
        HANDLE copy = Duplicate(mapping, inherit);
        if (copy) SetLastError(ERROR_SUCCESS);
        return copy;
    } catch (const std::bad_alloc&) {  // nothing may unwind into the module's frames
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

HANDLE PrivateBlocks::Open(DWORD access, BOOL inherit, const char* name)
{
    if (!name) return OpenFileMappingA(access, inherit, nullptr);
    try {
        auto found = blocks_.find(BlockName(name));
        if (found != blocks_.end()) return Duplicate(found->second, inherit);
        SetLastError(ERROR_FILE_NOT_FOUND);  // no block of that name in the run, whatever the system has
        return nullptr;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

const std::vector<Replacement>& BlockReplacements()
{
    static const std::vector<Replacement> replacements = {
        {"CreateFileMappingA", FunctionAddress(PrivateCreateFileMappingA)},
        {"OpenFileMappingA", FunctionAddress(PrivateOpenFileMappingA)},
    };
    return replacements;
}

void UsePrivateBlocks(PrivateBlocks* blocks) { g_blocks = blocks; }
