// service_recorder.cpp - recording PanelServices slots of the stand-in host.
#include "service_recorder.h"

#include <windows.h>

#include <string.h>

#include <utility>

#include "checked_call.h"

namespace {

using Slot = ServiceRecorder::SlotIdentity;

// The services behind the thunks. Each takes the slot's identity first and then the arguments the
// module pushed, and pops them all, as a __stdcall routine does.
int32_t __stdcall Unused(const Slot* s)
{
    s->recorder->Fault("call to unused service slot " + std::to_string(s->slot));
    return s->recorder->Record(s->table, s->slot, {});
}
int32_t __stdcall OneArgument(const Slot* s, uint32_t a) { return s->recorder->Record(s->table, s->slot, {a}); }
int32_t __stdcall TwoArguments(const Slot* s, uint32_t a, uint32_t b)
{
    return s->recorder->Record(s->table, s->slot, {a, b});
}
int32_t __stdcall ThreeArguments(const Slot* s, uint32_t a, uint32_t b, uint32_t c)
{
    return s->recorder->Record(s->table, s->slot, {a, b, c});
}

const void* ServiceFor(unsigned arity)
{
    switch (arity) {
    case 1:
        return FunctionAddress(&OneArgument);
    case 2:
        return FunctionAddress(&TwoArguments);
    case 3:
        return FunctionAddress(&ThreeArguments);
    default:
        return FunctionAddress(&Unused);
    }
}

// A thunk slips the slot's identity under the module's arguments and jumps to the service:
//     pop ecx             the module's return address
//     push identity
//     push ecx
//     jmp service         which returns to the module, popping the identity with the arguments
constexpr size_t kThunkSize = 16;

void WriteThunk(uint8_t* at, const Slot* identity, const void* service)
{
    const auto identityWord = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(identity));
    const auto next = reinterpret_cast<uintptr_t>(at) + 12;
    const auto jump = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(service) - next);
    const uint8_t code[kThunkSize] = {0x59, 0x68, 0, 0, 0, 0, 0x51, 0xE9, 0, 0, 0, 0, 0xCC, 0xCC, 0xCC, 0xCC};
    memcpy(at, code, sizeof code);
    memcpy(at + 2, &identityWord, 4);
    memcpy(at + 8, &jump, 4);
}

constexpr size_t kThunkBytes = kThunkSize * ServiceRecorder::kTableCount * ServiceRecorder::kSlotCount;

}  // namespace

ServiceRecorder::ServiceRecorder()
{
    thunks_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, kThunkBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    for (unsigned table = 0; table < kTableCount; ++table) {
        for (unsigned slot = 0; slot < kSlotCount; ++slot) {
            identities_[table][slot] = {this, table, slot};
            uint8_t* thunk = thunks_ + kThunkSize * (table * kSlotCount + slot);
            WriteThunk(thunk, &identities_[table][slot], ServiceFor(PanelServiceArity(slot)));
            tables_[table][slot] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thunk));
        }
    }
    DWORD old = 0;
    VirtualProtect(thunks_, kThunkBytes, PAGE_EXECUTE_READ, &old);
    FlushInstructionCache(GetCurrentProcess(), thunks_, kThunkBytes);
}

ServiceRecorder::~ServiceRecorder() { VirtualFree(thunks_, 0, MEM_RELEASE); }

PanelServices* ServiceRecorder::Table(unsigned index) { return reinterpret_cast<PanelServices*>(tables_[index]); }

const void* ServiceRecorder::Service(unsigned table, unsigned slot) const
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(tables_[table][slot]));
}

std::vector<unsigned> ServiceRecorder::Slots() const
{
    std::vector<unsigned> slots;
    for (const ServiceCall& call : calls_) slots.push_back(call.slot);
    return slots;
}

void ServiceRecorder::Clear()
{
    calls_.clear();
    faults_.clear();
    sequence_.clear();
    for (unsigned slot = 0; slot < kSlotCount; ++slot) {
        results_[slot] = 0;
        hooks_[slot] = nullptr;
    }
}

void ServiceRecorder::Forget()
{
    Clear();
    mouseLists_.clear();
}

int32_t ServiceRecorder::Record(unsigned table, unsigned slot, std::vector<uint32_t> arguments)
{
    calls_.push_back({table, slot, std::move(arguments)});
    sequence_.push_back("slot " + std::to_string(slot));
    // Install hands over the gauge's mouse-area list with its header: (M, H, ...).
    if (slot == kServiceInstallMouse || slot == kServiceInstallGauge) {
        mouseLists_[calls_.back().arguments[1]] = calls_.back().arguments[0];
    }
    if (hooks_[slot]) hooks_[slot]();
    return results_[slot];
}

MouseArea* ServiceRecorder::MouseListOf(const GaugeHeader* header) const
{
    auto found = mouseLists_.find(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(header)));
    return found == mouseLists_.end() ? nullptr : reinterpret_cast<MouseArea*>(static_cast<uintptr_t>(found->second));
}
