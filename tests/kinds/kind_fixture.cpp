// kind_fixture.cpp - loading a module of the other kinds with its sound and message boxes
// answered by the test.
#include "kind_fixture.h"

namespace {

// The module loaded now; the hooks reach it through this.
KindModule* g_current = nullptr;

HRESULT WINAPI ProxySoundCreate(LPCGUID, LPDIRECTSOUND* out, LPUNKNOWN)
{
    *out = &g_current->device;
    return DS_OK;
}

int WINAPI RecordBox(HWND, LPCSTR text, LPCSTR, UINT)
{
    g_current->boxes.push_back(text ? text : "(null)");
    return IDOK;
}

}  // namespace

KindModule::KindModule(const std::string& gauge)
{
    g_current = this;
    device.buffer = &buffer;
    if (!host.Load(BesideThisProgram(gauge + ".gau"))) {
        ADD_FAILURE() << host.Error();
        return;
    }
    // A light imports neither: it makes no sound and shows no box.
    Patch("dsound.dll", "DirectSoundCreate", &ProxySoundCreate);
    Patch("user32.dll", "MessageBoxA", &RecordBox);
}

KindModule::~KindModule()
{
    patches_.clear();
    host.Unload();
    g_current = nullptr;
}

int KindModule::TakePlays()
{
    const std::vector<std::string>& sequence = host.Recorder().Sequence();
    int plays = 0;
    for (; seen_ < sequence.size(); ++seen_)
        if (sequence[seen_].rfind("buffer.Play(", 0) == 0) ++plays;
    return plays;
}

std::vector<double> KindModule::IconValues()
{
    std::vector<double> values;
    for (unsigned i = 0; i < host.Icons().size(); ++i) values.push_back(host.CallIconValue(i).floating);
    return values;
}
