// module_entry.cpp - library entry and the two exported records of every gauge module.
#include "gauge_module.h"

constinit HINSTANCE ModuleInstance = nullptr;

// The platform calls this directly (it is the image's entry point); there is no runtime start-up.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/)
{
    // Every reason alike: remember the handle, never refuse.
    ModuleInstance = instance;
    return TRUE;
}

static void __stdcall ModuleOpen() {}
static void __stdcall ModuleClose() {}

// The host writes its services table into the one entry; the second entry ends the list.
extern "C" {
constinit ImportEntry ImportTable[kImportEntryCount] = {
    {kPanelServicesImportId, nullptr},
    {0, nullptr},
};

constinit ModuleLinkage Linkage = {
    kLinkageLeadingCode, ModuleOpen, ModuleClose, {0, 0, 0}, {&Gauge, nullptr},
};
}  // extern "C"
