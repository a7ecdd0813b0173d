// resource_reading.cpp - reads the resources of the built modules for the resource tests.
#include "resource_reading.h"

#include <ctype.h>

#include "test_support.h"

// Finds resources by text ids and hands out pointers into the loaded module, with no copy made.
// Because modules are cached here and not freed, those pointers stay good; a failed load leaves
// null in the cache and is tried again on the next call.
HMODULE Module(const std::string& gauge)
{
    static std::map<std::string, HMODULE> loaded;
    HMODULE& module = loaded[gauge];
    if (!module) module = LoadLibraryA(ModulePath(gauge).c_str());
    return module;
}

std::string ResourceId(LPCSTR id)
{
    return IS_INTRESOURCE(id) ? std::to_string(reinterpret_cast<uintptr_t>(id)) : std::string(id);
}

LPCSTR AsResourceId(const std::string& id)
{
    // A named id is returned as a pointer into the caller's string, which must outlive its use.
    return isdigit(static_cast<unsigned char>(id[0])) ? MAKEINTRESOURCEA(std::stoi(id)) : id.c_str();
}

Resource FindIn(HMODULE module, const std::string& type, const std::string& name)
{
    HRSRC found = FindResourceExA(module, AsResourceId(type), AsResourceId(name), kEnglishUs);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded) return {};
    return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

Bitmap LoadBitmap(const char* gauge, uint32_t id) { return Bitmap(FindIn(Module(gauge), "2", std::to_string(id))); }
