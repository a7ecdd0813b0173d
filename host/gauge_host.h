// gauge_host.h - the stand-in panel host: loads a gauge module as the panel system does, hands it
// recording services tables of its own and drives its routines and callbacks.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "checked_call.h"
#include "gauge_contract.h"
#include "service_recorder.h"

class GaugeHost {
public:
    GaugeHost() = default;
    ~GaugeHost() { Unload(); }
    GaugeHost(const GaugeHost&) = delete;
    GaugeHost& operator=(const GaugeHost&) = delete;

    // Checks the module's file (module_file.h), loads it, finds its records, checks that every
    // pointer in them stays inside the module (record_check.h) and writes services table `table`
    // into ImportTable. `path` is UTF-8, any name a user may give; a relative one counts from the
    // current folder, never from the system's search path. On failure, Error() says why and
    // nothing stays loaded.
    bool Load(const std::string& path, unsigned table = 0);
    // Unloads the module; the recorder forgets all it kept of it.
    void Unload();
    const std::string& Error() const { return error_; }

    // Puts another of the host's tables into ImportTable, as a host may at any time.
    void UseTable(unsigned index);

    // Who the calls are made for, as a watcher of them is told (call_watch.h): "FAULTY (gauge00)"
    // before ": GaugeUpdate". None for the module's entry point, unless set before Load; the
    // module's file name for its routines, unless set.
    void SetCaller(const std::string& caller) { caller_ = caller; }

    HMODULE Module() const { return module_; }
    ModuleLinkage* Linkage() const { return linkage_; }
    ImportEntry* Imports() const { return imports_; }
    // The gauges the module lists in Linkage, and the one the routines below drive: the first,
    // unless SelectGauge chose another by its name (false when the module has no such gauge).
    std::vector<GaugeHeader*> Gauges() const;
    bool SelectGauge(const std::string& name);
    bool SelectGauge(unsigned index);
    unsigned SelectedGauge() const { return gauge_; }  // its index in Gauges()
    GaugeHeader* Header() const { return linkage_ ? linkage_->gauges[gauge_] : nullptr; }
    StaticImageElement* Background() const;
    // The first element of the background's next-element list.
    IconElement* Icon() const;
    // Every element of that list, in list order: the host draws them over the background one
    // after another, each with its own value. An entry is read as an icon only where its kind is
    // kIconKind; one of any other kind is no icon, and shorter.
    std::vector<IconElement*> Icons() const;
    MouseArea* MouseAreas() const;  // known once the gauge has been installed
    // The first area of kind 2 with a function, or null when the gauge has none.
    MouseArea* ClickArea() const;
    // Every area of kind 2 with a function, in list order.
    std::vector<MouseArea*> ClickAreas() const;

    // Each call into the module comes back with its checked result: the value, and the fault or
    // the unbalanced stack if there was one, which is also put on the recorder's record.
    CheckedResult Open();
    CheckedResult Close();
    CheckedResult Query();
    CheckedResult Install(uint32_t parameter = 0);
    CheckedResult Initialize();
    CheckedResult Update();
    CheckedResult Generate(uint32_t parameter = 0);
    CheckedResult Draw();
    CheckedResult Kill();
    // The value callback's result is the `floating` of the checked result; Value() is that alone.
    CheckedResult CallValue(uint32_t parameter = 0);
    double Value(uint32_t parameter = 0) { return CallValue(parameter).floating; }
    // The value callback of icon `index` of Icons(); a fault on record, and a zero result, when the
    // gauge has no icon of that index.
    CheckedResult CallIconValue(unsigned index, uint32_t parameter = 0);
    // Calls the gauge's mouse function; false (and a fault on record) when it has none.
    bool Click(uint32_t first = 0, uint32_t second = 0, int32_t* result = nullptr);
    // A click at a point of the gauge, in pixels from its top-left corner: the function of the
    // first area of kind 2 under it, each area's corner counted from the one enclosing it, called
    // with the area and its event flags as the host calls it. False, and nothing called, when no
    // such area lies under the point or the list cannot be read (ReadMouseAreas says why).
    bool ClickAt(int x, int y, int32_t* result = nullptr);
    // Calls the mouse function of one area of the gauge's list.
    CheckedResult CallMouseFunction(const MouseArea& area, uint32_t first, uint32_t second);

    // What this host's services recorded; it lives and dies with the host.
    ServiceRecorder& Recorder() { return recorder_; }
    const ServiceRecorder& Recorder() const { return recorder_; }

private:
    CheckedResult Call(const char* routine, const void* address, std::initializer_list<uint32_t> args,
                       bool returnsDouble = false);

    HMODULE module_ = nullptr;
    ModuleLinkage* linkage_ = nullptr;
    ImportEntry* imports_ = nullptr;
    unsigned gauge_ = 0;
    std::string error_;
    std::string caller_;
    ServiceRecorder recorder_;
};

template <typename T>
uint32_t Word(T* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
