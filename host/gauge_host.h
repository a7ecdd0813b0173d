// gauge_host.h - the stand-in panel host: loads a gauge module as the panel system does, hands it
// the recording services table and drives its routines and callbacks.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "checked_call.h"
#include "gauge_records.h"
#include "service_recorder.h"

class GaugeHost {
public:
    GaugeHost() = default;
    ~GaugeHost() { Unload(); }
    GaugeHost(const GaugeHost&) = delete;
    GaugeHost& operator=(const GaugeHost&) = delete;

    // Loads the module, finds its records and writes services table `table` into ImportTable.
    // On failure, Error() says why and nothing stays loaded.
    bool Load(const std::string& path, unsigned table = 0);
    void Unload();
    const std::string& Error() const { return error_; }

    // Puts another of the host's tables into ImportTable, as a host may at any time.
    void UseTable(unsigned index);

    HMODULE Module() const { return module_; }
    ModuleLinkage* Linkage() const { return linkage_; }
    ImportEntry* Imports() const { return imports_; }
    // The gauges the module lists in Linkage, and the one the routines below drive: the first,
    // unless SelectGauge chose another by its name (false when the module has no such gauge).
    std::vector<GaugeHeader*> Gauges() const;
    bool SelectGauge(const std::string& name);
    bool SelectGauge(unsigned index);
    GaugeHeader* Header() const { return linkage_ ? linkage_->gauges[gauge_] : nullptr; }
    StaticImageElement* Background() const;
    IconElement* Icon() const;
    MouseArea* MouseAreas() const;  // known once the gauge has been installed
    // The first area of kind 2 with a function, or null when the gauge has none.
    MouseArea* ClickArea() const;

    void Open();
    void Close();
    int32_t Query();
    int32_t Install(uint32_t parameter = 0);
    int32_t Initialize();
    int32_t Update();
    int32_t Generate(uint32_t parameter = 0);
    int32_t Draw();
    int32_t Kill();
    double Value(uint32_t parameter = 0);
    // Calls the gauge's mouse function; returns false (and records a fault) when it has none.
    bool Click(uint32_t first = 0, uint32_t second = 0, int32_t* result = nullptr);
    // Calls the mouse function of one area of the gauge's list.
    int32_t CallMouseFunction(const MouseArea& area, uint32_t first, uint32_t second);

    ServiceRecorder& Recorder() const { return ServiceRecorder::Instance(); }

private:
    CheckedResult Call(const char* routine, const void* address, std::initializer_list<uint32_t> args,
                       bool returnsDouble = false);

    HMODULE module_ = nullptr;
    ModuleLinkage* linkage_ = nullptr;
    ImportEntry* imports_ = nullptr;
    unsigned gauge_ = 0;
    std::string error_;
};

template <typename T>
uint32_t Word(T* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
