// service_recorder.cpp - recording PanelServices slots of the stand-in host.
#include "service_recorder.h"

#include <utility>

namespace {

template <unsigned Table, unsigned Slot, unsigned Arity>
struct Service;

// A slot no gauge may call. It takes no arguments, so a caller that pushed some finds the stack
// unbalanced; the fault is on record either way.
template <unsigned Table, unsigned Slot>
struct Service<Table, Slot, 0> {
    static int32_t __stdcall Call()
    {
        ServiceRecorder::Instance().Fault("call to unused service slot " + std::to_string(Slot));
        return ServiceRecorder::Instance().Record(Table, Slot, {});
    }
};
template <unsigned Table, unsigned Slot>
struct Service<Table, Slot, 1> {
    static int32_t __stdcall Call(uint32_t a) { return ServiceRecorder::Instance().Record(Table, Slot, {a}); }
};
template <unsigned Table, unsigned Slot>
struct Service<Table, Slot, 2> {
    static int32_t __stdcall Call(uint32_t a, uint32_t b)
    {
        return ServiceRecorder::Instance().Record(Table, Slot, {a, b});
    }
};
template <unsigned Table, unsigned Slot>
struct Service<Table, Slot, 3> {
    static int32_t __stdcall Call(uint32_t a, uint32_t b, uint32_t c)
    {
        return ServiceRecorder::Instance().Record(Table, Slot, {a, b, c});
    }
};

template <unsigned Table, size_t... Slots>
void FillTable(uint32_t (&table)[ServiceRecorder::kSlotCount], std::index_sequence<Slots...>)
{
    ((table[Slots] = reinterpret_cast<uint32_t>(&Service<Table, Slots, ServiceArity(Slots)>::Call)), ...);
}

}  // namespace

ServiceRecorder& ServiceRecorder::Instance()
{
    static ServiceRecorder recorder;
    return recorder;
}

ServiceRecorder::ServiceRecorder()
{
    FillTable<0>(tables_[0], std::make_index_sequence<kSlotCount>());
    FillTable<1>(tables_[1], std::make_index_sequence<kSlotCount>());
}

PanelServices* ServiceRecorder::Table(unsigned index) { return reinterpret_cast<PanelServices*>(tables_[index]); }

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

int32_t ServiceRecorder::Record(unsigned table, unsigned slot, std::vector<uint32_t> arguments)
{
    calls_.push_back({table, slot, std::move(arguments)});
    sequence_.push_back("slot " + std::to_string(slot));
    if ((slot == 32 || slot == 33) && calls_.back().arguments.size() >= 2) {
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
