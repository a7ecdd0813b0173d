// service_recorder.h - the stand-in host's PanelServices tables: every slot records its calls.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gauge_records.h"

struct ServiceCall {
    unsigned table;  // which of the host's tables the module called through
    unsigned slot;
    std::vector<uint32_t> arguments;
    bool operator==(const ServiceCall&) const = default;
};

// Number of arguments the host's service in a slot takes, or 0 for a slot a gauge must not call.
constexpr unsigned ServiceArity(unsigned slot)
{
    switch (slot) {
    case 24:
    case 26:
    case 27:
    case 29:
    case 31:
        return 1;  // (E)
    case 25:
    case 28:
    case 33:
    case 34:
        return 2;  // (E, p) and (M, H)
    case 32:
        return 3;  // (M, H, B)
    default:
        return 0;
    }
}

class ServiceRecorder {
public:
    static constexpr unsigned kTableCount = 2;
    static constexpr unsigned kSlotCount = 64;  // well past the 35 the modules may use

    static ServiceRecorder& Instance();

    PanelServices* Table(unsigned index);

    const std::vector<ServiceCall>& Calls() const { return calls_; }
    std::vector<unsigned> Slots() const;  // the slots called, in order
    const std::vector<std::string>& Faults() const { return faults_; }
    void Clear();  // calls, faults, results and hooks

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

private:
    ServiceRecorder();
    uint32_t tables_[kTableCount][kSlotCount];
    std::vector<ServiceCall> calls_;
    std::vector<std::string> faults_;
    std::vector<std::string> sequence_;
    std::map<uint32_t, uint32_t> mouseLists_;  // header -> mouse-area list; kept across Clear()
    int32_t results_[kSlotCount] = {};
    std::function<void()> hooks_[kSlotCount];
};
