// service_recorder.h - one stand-in host's PanelServices tables: every slot records its calls.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gauge_contract.h"

struct ServiceCall {
    unsigned table;  // which of the host's tables the module called through
    unsigned slot;
    std::vector<uint32_t> arguments;
    bool operator==(const ServiceCall&) const = default;
};

// Each recorder has tables of its own, whose slots know the recorder they belong to: a module
// calls a plain __stdcall address, and a small thunk in front of each slot hands the call to its
// recorder. A slot takes the arguments the contract gives it; a slot no gauge may call takes none
// and puts a fault on record.
class ServiceRecorder {
public:
    static constexpr unsigned kTableCount = 2;
    static constexpr unsigned kSlotCount = 64;  // well past the slots the modules may use

    ServiceRecorder();
    ~ServiceRecorder();
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    PanelServices* Table(unsigned index);
    // The address of one slot's service, as a module finds it in the table.
    const void* Service(unsigned table, unsigned slot) const;

    const std::vector<ServiceCall>& Calls() const { return calls_; }
    std::vector<unsigned> Slots() const;  // the slots called, in order
    const std::vector<std::string>& Faults() const { return faults_; }
    // Forgets calls, faults, results and hooks. What the host learnt from the module (its mouse
    // areas) stays until Forget.
    void Clear();
    // Also forgets what the host learnt from the module: its module is gone.
    void Forget();

    void SetResult(unsigned slot, int32_t result) { results_[slot] = result; }
    // Runs inside the service call, before it returns: lets a test act as the host would.
    void OnCall(unsigned slot, std::function<void()> hook) { hooks_[slot] = std::move(hook); }
    // Service calls and events from outside the table (a patched platform call, say) in the
    // order they happened: "slot 34" for a service call, the note's text for the others.
    void Note(std::string what) { sequence_.push_back(std::move(what)); }
    const std::vector<std::string>& Sequence() const { return sequence_; }

    // The mouse-area list a gauge (by its header) handed over at install, as the host keeps it.
    MouseArea* MouseListOf(const GaugeHeader* header) const;

    int32_t Record(unsigned table, unsigned slot, std::vector<uint32_t> arguments);
    void Fault(std::string what) { faults_.push_back(std::move(what)); }

    // What a slot's thunk hands on: the recorder, the table and the slot.
    struct SlotIdentity {
        ServiceRecorder* recorder;
        unsigned table;
        unsigned slot;
    };

private:
    SlotIdentity identities_[kTableCount][kSlotCount];
    uint32_t tables_[kTableCount][kSlotCount];
    uint8_t* thunks_ = nullptr;  // executable, one thunk a slot of every table
    std::vector<ServiceCall> calls_;
    std::vector<std::string> faults_;
    std::vector<std::string> sequence_;
    std::map<uint32_t, uint32_t> mouseLists_;  // header -> mouse-area list
    int32_t results_[kSlotCount] = {};
    std::function<void()> hooks_[kSlotCount];
};
