// kind_fixture.h - a module of the kit's kinds, loaded into the stand-in host from beside
// the test program, with its message boxes recorded and, for a control, its sound device a proxy
// whose buffer notes every Play: so a test sees each click that sounded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import_patch.h"
#include "sound_proxy.h"
#include "test_support.h"

// The bytes of the click's samples (the switch's click), the size of the proxy buffer.
constexpr DWORD kKindClickBytes = 1534;

class KindModule {
public:
    // Loads GAUGE.gau from beside this program; its imports of DirectSoundCreate and MessageBoxA,
    // where it has them, answered by the proxy and the recorder.
    explicit KindModule(const std::string& gauge);
    ~KindModule();
    KindModule(const KindModule&) = delete;
    KindModule& operator=(const KindModule&) = delete;

    // Replaces the module's import of `function` from `dll` by `hook` while this module is loaded.
    template <typename Fn>
    bool Patch(const char* dll, const char* function, Fn* hook)
    {
        patches_.push_back(std::make_unique<ImportPatch>(host.Module(), dll, function, hook));
        return patches_.back()->Applied();
    }

    // The Play calls on the click buffer since the last call of this.
    int TakePlays();
    // The values of every icon, in list order.
    std::vector<double> IconValues();

    GaugeHost host;
    ProxyBuffer buffer{kKindClickBytes, host.Recorder()};
    ProxyDevice device{host.Recorder()};
    std::vector<std::string> boxes;  // the text of each message box shown

private:
    size_t seen_ = 0;
    std::vector<std::unique_ptr<ImportPatch>> patches_;  // undone before the module is unloaded
};
