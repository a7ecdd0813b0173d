// gauge_records.h - binary records shared between a gauge module and the panel host.
//
// Every record is a run of little-endian 32-bit words packed on 4-byte boundaries; the host reads
// them at fixed offsets, so each size and each offset the host reads is pinned below. A field whose
// meaning is the host's alone is named unknownAt<byte offset>; host_codes.h holds the values the
// gauges carry in such fields and in the codes the host reads.
#pragma once

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 4)

struct GaugeHeader;
struct ElementHeader;
struct PanelServices;

// Calls across the module boundary use the platform's own convention: the callee pops its arguments.
using ModuleCallback = void(__stdcall*)();
using GaugeRoutine = int32_t(__stdcall*)();
using GaugeRoutineWithParameter = int32_t(__stdcall*)(uint32_t parameter);
using ValueCallback = double(__stdcall*)(uint32_t parameter);
// Two arguments of the host's that no gauge reads.
using MouseFunction = int32_t(__stdcall*)(uint32_t hostArgument1, uint32_t hostArgument2);

struct ImportEntry {
    uint32_t identifier;
    PanelServices* services;  // written by the host before the first gauge routine runs
};
constexpr uint32_t kPanelServicesImportId = 0x0F;
constexpr unsigned kImportEntryCount = 2;  // the services entry, then the all-zero end marker

struct ModuleLinkage {
    uint32_t leadingCode;
    ModuleCallback open;
    ModuleCallback close;
    uint32_t reserved[3];
    GaugeHeader* gauges[2];  // this module's one gauge, then null
};
constexpr uint32_t kLinkageLeadingCode = 0x13;

struct GaugeHeader {
    uint32_t version;
    const char* name;
    ElementHeader** elements;
    GaugeRoutine query;
    GaugeRoutineWithParameter install;
    GaugeRoutine initialize;
    GaugeRoutine update;
    GaugeRoutineWithParameter generate;
    GaugeRoutine draw;
    GaugeRoutine kill;
    uint32_t unknownAt40;  // 0
    uint32_t unknownAt44;  // kGaugeHeaderUnknownAt44
    uint32_t tail[10];     // 0
};

struct FailurePair {
    uint32_t first;
    uint32_t second;
};

struct ElementHeader {
    uint32_t kind;
    uint32_t resourceId;
    int32_t coordinates[6];
    GaugeHeader* gauge;
    ElementHeader* previous;
    ElementHeader** next;  // null-terminated list, or null
    FailurePair* failures;
    uint32_t flags;
    uint32_t unknownAt52;  // 0
    uint32_t unknownAt56;  // 0
};
constexpr uint32_t kStaticImageKind = 0;
constexpr uint32_t kIconKind = 4;

struct StaticImageElement {
    ElementHeader header;
    uint32_t hostWords[5];  // the host's; GaugeInstall hands on the first one plus 4
};

struct SourceVariable {
    uint32_t id;
    uint32_t pointer;
    uint32_t kind;
    double value;
    double previousValue;
};

struct IconElement {
    ElementHeader header;
    SourceVariable source;
    ValueCallback valueCallback;
    uint32_t unknownAt92;   // 0
    uint32_t unknownAt96;   // 0
    double unknownAt100;    // kIconUnknownAt100, at an offset that is not a multiple of 8
    uint32_t unknownAt108;  // 0
    uint32_t pictureCount;
    uint32_t hostWords[5];
};
constexpr uint32_t kIconPictureCount = 2;  // picture 0 for the value 0, picture 1 for the value 1

struct MouseArea {
    uint32_t kind;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t cursor;
    uint32_t helpId;
    uint32_t eventFlags;
    uint32_t eventId;
    MouseFunction function;
    uint32_t data;
};
constexpr uint32_t kMouseListEnd = 0;
constexpr uint32_t kMouseOpen = 1;
constexpr uint32_t kMouseArea = 2;
constexpr uint32_t kMouseClose = 3;

#pragma pack(pop)

// The host reads these records by offset; a change in layout breaks every panel.
static_assert(sizeof(void*) == 4, "gauge modules are 32-bit");
static_assert(sizeof(ImportEntry) == 8 && offsetof(ImportEntry, services) == 4);
static_assert(sizeof(ImportEntry[kImportEntryCount]) == 16);
static_assert(sizeof(ModuleLinkage) == 32);
static_assert(offsetof(ModuleLinkage, open) == 4 && offsetof(ModuleLinkage, close) == 8);
static_assert(offsetof(ModuleLinkage, reserved) == 12 && offsetof(ModuleLinkage, gauges) == 24);
static_assert(sizeof(GaugeHeader) == 88);
static_assert(offsetof(GaugeHeader, name) == 4 && offsetof(GaugeHeader, elements) == 8);
static_assert(offsetof(GaugeHeader, query) == 12 && offsetof(GaugeHeader, install) == 16);
static_assert(offsetof(GaugeHeader, initialize) == 20 && offsetof(GaugeHeader, update) == 24);
static_assert(offsetof(GaugeHeader, generate) == 28 && offsetof(GaugeHeader, draw) == 32);
static_assert(offsetof(GaugeHeader, kill) == 36 && offsetof(GaugeHeader, unknownAt40) == 40);
static_assert(offsetof(GaugeHeader, unknownAt44) == 44 && offsetof(GaugeHeader, tail) == 48);
static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, resourceId) == 4 && offsetof(ElementHeader, coordinates) == 8);
static_assert(offsetof(ElementHeader, gauge) == 32 && offsetof(ElementHeader, previous) == 36);
static_assert(offsetof(ElementHeader, next) == 40 && offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, flags) == 48 && offsetof(ElementHeader, unknownAt52) == 52);
static_assert(offsetof(ElementHeader, unknownAt56) == 56);
static_assert(sizeof(StaticImageElement) == 80 && offsetof(StaticImageElement, hostWords) == 60);
static_assert(sizeof(SourceVariable) == 28 && offsetof(SourceVariable, value) == 12);
static_assert(offsetof(SourceVariable, previousValue) == 20);
static_assert(sizeof(IconElement) == 136 && offsetof(IconElement, source) == 60);
static_assert(offsetof(IconElement, valueCallback) == 88 && offsetof(IconElement, unknownAt92) == 92);
static_assert(offsetof(IconElement, unknownAt96) == 96 && offsetof(IconElement, unknownAt100) == 100);
static_assert(offsetof(IconElement, unknownAt108) == 108 && offsetof(IconElement, pictureCount) == 112);
static_assert(offsetof(IconElement, hostWords) == 116);
static_assert(sizeof(FailurePair) == 8);
static_assert(sizeof(MouseArea) == 44);
static_assert(offsetof(MouseArea, x) == 4 && offsetof(MouseArea, y) == 8);
static_assert(offsetof(MouseArea, width) == 12 && offsetof(MouseArea, height) == 16);
static_assert(offsetof(MouseArea, cursor) == 20 && offsetof(MouseArea, helpId) == 24);
static_assert(offsetof(MouseArea, eventFlags) == 28 && offsetof(MouseArea, eventId) == 32);
static_assert(offsetof(MouseArea, function) == 36 && offsetof(MouseArea, data) == 40);
