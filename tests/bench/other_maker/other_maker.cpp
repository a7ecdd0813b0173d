// other_maker.cpp - OTHER_MAKER.gau, another maker's module as the bench sees one: records of the
// host's contract laid out by hand (two gauges, as the later versions' modules hold), another
// company's version block, and an entry point, routines and callbacks that each leave a trace
// if they ever run: an empty file beside the module, OTHER_MAKER.gau.WHAT.ran. The bench must draw
// its gauges from its file and run none of it.
#include <windows.h>

#include "gauge_contract.h"

namespace {

// Leaves the trace of `what` beside the module, by wide names: its folder may have any name.
void Trace(const wchar_t* what)
{
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&Trace), &self))
        return;
    wchar_t path[MAX_PATH + 64];
    DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    path[length++] = L'.';
    for (const wchar_t* c = what; *c && length < MAX_PATH + 56; ++c) path[length++] = *c;
    for (const wchar_t* c = L".ran"; *c; ++c) path[length++] = *c;
    path[length] = L'\0';
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

int32_t __stdcall Query() { return Trace(L"query"), 0; }
int32_t __stdcall Install(uint32_t) { return Trace(L"install"), 0; }
int32_t __stdcall Initialize() { return Trace(L"initialize"), 0; }
int32_t __stdcall Update() { return Trace(L"update"), 0; }
int32_t __stdcall Generate(uint32_t) { return Trace(L"generate"), 0; }
int32_t __stdcall Draw() { return Trace(L"draw"), 0; }
int32_t __stdcall Kill() { return Trace(L"kill"), 0; }
double __stdcall Value(uint32_t) { return Trace(L"value"), 1.0; }
void __stdcall Open() { Trace(L"open"); }
void __stdcall Close() { Trace(L"close"); }

}  // namespace

// The platform's entry, when the module is loaded.
extern "C" BOOL WINAPI OtherEntry(HINSTANCE, DWORD, LPVOID)
{
    Trace(L"DllMain");
    return TRUE;
}

// Linkage with room for two gauges and the null after them, laid out as the host reads it.
struct TwoGaugeLinkage {
    uint32_t leadingCode;
    ModuleCallback open;
    ModuleCallback close;
    uint32_t reserved[3];
    GaugeHeader* gauges[3];
};
static_assert(offsetof(TwoGaugeLinkage, gauges) == offsetof(ModuleLinkage, gauges));

extern GaugeHeader Dial, Lit;

namespace {

constinit FailurePair Failures[2] = {kFailureCodes, {0, 0}};

// OTHER_DIAL: the lamp's background and its unlit lens, an icon of two pictures.
constinit IconElement DialIcon = {
    {kIconKind, GAUGE_ICON_FIRST_BITMAP, {}, &Dial, nullptr, nullptr, Failures, 7, 0, 0},
    {0, 0, 0, 0.0, 0.0}, Value, 0, 0, kIconUnknownAt100, 0, 2, {},
};
constinit ElementHeader* DialNext[2] = {&DialIcon.header, nullptr};
constinit StaticImageElement DialBackground = {
    {kStaticImageKind, GAUGE_BACKGROUND_BITMAP, {}, &Dial, nullptr, DialNext, Failures, 1, 0, 0}, {}};
constinit ElementHeader* DialList[2] = {&DialBackground.header, nullptr};

// OTHER_LIT: the same background under an icon of one picture, the lit lens.
constinit IconElement LitIcon = {
    {kIconKind, GAUGE_ICON_SECOND_BITMAP, {}, &Lit, nullptr, nullptr, Failures, 7, 0, 0},
    {0, 0, 0, 0.0, 0.0}, Value, 0, 0, kIconUnknownAt100, 0, 1, {},
};
constinit ElementHeader* LitNext[2] = {&LitIcon.header, nullptr};
constinit StaticImageElement LitBackground = {
    {kStaticImageKind, GAUGE_BACKGROUND_BITMAP, {}, &Lit, nullptr, LitNext, Failures, 1, 0, 0}, {}};
constinit ElementHeader* LitList[2] = {&LitBackground.header, nullptr};

}  // namespace

constinit GaugeHeader Dial = {610, "OTHER_DIAL", DialList, Query, Install, Initialize, Update, Generate,
                              Draw, Kill, 0, kGaugeHeaderUnknownAt44, {}};
constinit GaugeHeader Lit = {610, "OTHER_LIT", LitList, Query, Install, Initialize, Update, Generate,
                             Draw, Kill, 0, kGaugeHeaderUnknownAt44, {}};

extern "C" {
constinit ImportEntry ImportTable[kImportEntryCount] = {{kPanelServicesImportId, nullptr}, {0, nullptr}};
constinit TwoGaugeLinkage Linkage = {kLinkageLeadingCode, Open, Close, {0, 0, 0}, {&Dial, &Lit, nullptr}};
}
