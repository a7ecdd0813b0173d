// sound_proxy.cpp - the recording stand-in DirectSound device and buffer.
#include "sound_proxy.h"

namespace {
// Plays the part of a DirectSound device and its buffer by turning calls into text in a recorder,
// so a test can compare the order and arguments of what a module did. Most methods go through
// their class's Answer, which notes the call and picks the result: the one the test put in
// `results`, or DS_OK. A device built on a real one returns the real result instead.
// CreateSoundBuffer links the two classes by handing out the test's buffer, and Lock keeps its
// addresses for Unlock to recognise.
std::string Num(uint32_t value) { return std::to_string(value); }
}  // namespace

// Notes the call before looking up the result, so a call scripted to fail is in the sequence too.
// `method` is the bare key into `results`, while `call` carries the arguments: "Play" is looked
// up, "buffer.Play(0, 0, 1)" is noted.
HRESULT ProxyBuffer::Answer(const std::string& method, const std::string& call)
{
    log->Note("buffer." + call);
    auto found = results.find(method);
    return found == results.end() ? DS_OK : found->second;
}

HRESULT ProxyBuffer::QueryInterface(REFIID, void**)
{
    log->Note("buffer.QueryInterface");
    return E_NOINTERFACE;
}
ULONG ProxyBuffer::AddRef()
{
    log->Note("buffer.AddRef");
    return static_cast<ULONG>(++references);
}
ULONG ProxyBuffer::Release()
{
    log->Note("buffer.Release");
    // Reaching zero frees nothing: the object stays with the test, which can still read its count
    // and storage.
    return static_cast<ULONG>(--references);
}
HRESULT ProxyBuffer::GetCaps(LPDSBCAPS caps)
{
    // A null pointer is noted as size 0; the structure itself is left unfilled.
    capsSize = caps ? caps->dwSize : 0;
    return Answer("GetCaps", "GetCaps(size " + Num(capsSize) + ")");
}
HRESULT ProxyBuffer::GetCurrentPosition(LPDWORD, LPDWORD) { return Answer("GetCurrentPosition", "GetCurrentPosition"); }
HRESULT ProxyBuffer::GetFormat(LPWAVEFORMATEX, DWORD, LPDWORD) { return Answer("GetFormat", "GetFormat"); }
HRESULT ProxyBuffer::GetVolume(LPLONG) { return Answer("GetVolume", "GetVolume"); }
HRESULT ProxyBuffer::GetPan(LPLONG) { return Answer("GetPan", "GetPan"); }
HRESULT ProxyBuffer::GetFrequency(LPDWORD) { return Answer("GetFrequency", "GetFrequency"); }
HRESULT ProxyBuffer::GetStatus(LPDWORD) { return Answer("GetStatus", "GetStatus"); }
HRESULT ProxyBuffer::Initialize(LPDIRECTSOUND, LPCDSBUFFERDESC) { return Answer("Initialize", "Initialize"); }

HRESULT ProxyBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* first, LPDWORD firstBytes, LPVOID* second,
                          LPDWORD secondBytes, DWORD flags)
{
    HRESULT result = Answer("Lock", "Lock(" + Num(offset) + ", " + Num(bytes) + ", flags " + Num(flags) + ")");
    // A scripted failure returns before the out parameters and the remembered addresses are
    // touched.
    if (FAILED(result)) return result;
    // The requested offset and length are noted but do not shape the answer. With both part sizes
    // 0, a storage of 1000 bytes gives a first length of 1000 and a null second address.
    DWORD firstLength = firstPart ? firstPart : static_cast<DWORD>(storage.size());
    lockedFirst = storage.data();
    lockedSecond = secondPart ? storage.data() + secondStart : nullptr;
    if (first) *first = lockedFirst;
    if (firstBytes) *firstBytes = firstLength;
    if (second) *second = lockedSecond;
    if (secondBytes) *secondBytes = secondPart;
    return result;
}

HRESULT ProxyBuffer::Play(DWORD reserved, DWORD priority, DWORD flags)
{
    return Answer("Play", "Play(" + Num(reserved) + ", " + Num(priority) + ", " + Num(flags) + ")");
}
HRESULT ProxyBuffer::SetCurrentPosition(DWORD position)
{
    return Answer("SetCurrentPosition", "SetCurrentPosition(" + Num(position) + ")");
}
HRESULT ProxyBuffer::SetFormat(LPCWAVEFORMATEX) { return Answer("SetFormat", "SetFormat"); }
HRESULT ProxyBuffer::SetVolume(LONG) { return Answer("SetVolume", "SetVolume"); }
HRESULT ProxyBuffer::SetPan(LONG) { return Answer("SetPan", "SetPan"); }
HRESULT ProxyBuffer::SetFrequency(DWORD) { return Answer("SetFrequency", "SetFrequency"); }
HRESULT ProxyBuffer::Stop() { return Answer("Stop", "Stop"); }

HRESULT ProxyBuffer::Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes)
{
    // The addresses must be the ones Lock gave; the sequence names them by that, not by value.
    auto name = [this](LPVOID p) -> std::string {
        // Null is tested first because `lockedSecond` is itself null after a lock of one part.
        if (!p) return "null";
        return p == lockedFirst ? "first" : p == lockedSecond ? "second" : Hex(p);
    };
    return Answer("Unlock", "Unlock(" + name(first) + ", " + Num(firstBytes) + ", " + name(second) + ", " +
                                Num(secondBytes) + ")");
}
HRESULT ProxyBuffer::Restore() { return Answer("Restore", "Restore"); }

// `forwarded` is evaluated before this runs, so a real device has already acted when the call is
// noted. Its answer is returned unchanged and `results` is not consulted.
HRESULT ProxyDevice::Answer(const std::string& method, const std::string& call, HRESULT forwarded)
{
    log->Note("device." + call);
    if (real_) return forwarded;
    auto found = results.find(method);
    return found == results.end() ? DS_OK : found->second;
}

HRESULT ProxyDevice::QueryInterface(REFIID, void**)
{
    log->Note("device.QueryInterface");
    return E_NOINTERFACE;
}
ULONG ProxyDevice::AddRef()
{
    log->Note("device.AddRef");
    return static_cast<ULONG>(++references);
}
ULONG ProxyDevice::Release()
{
    log->Note("device.Release");
    return static_cast<ULONG>(--references);
}

HRESULT ProxyDevice::CreateSoundBuffer(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER out, IUnknown* outer)
{
    // Copies only the fields of the DSBUFFERDESC1 layout, so a caller that passes this shorter
    // structure is not read past its end.
    if (description) descriptor = *reinterpret_cast<const DSBUFFERDESC1*>(description);
    std::string call = "CreateSoundBuffer(descriptor, " + std::string(out ? "out" : "null") + ", " +
                       (outer ? Hex(outer) : "null") + ")";
    if (real_) {
        HRESULT result = real_->CreateSoundBuffer(description, out, outer);
        // A failed call, or one without `out`, clears the pointer left by an earlier success.
        created = SUCCEEDED(result) && out ? *out : nullptr;
        return Answer("CreateSoundBuffer", call, result);
    }
    HRESULT result = Answer("CreateSoundBuffer", call);
    // A scripted failure keeps its own code; a call that would succeed with no buffer to give
    // becomes DSERR_OUTOFMEMORY.
    if (!buffer && SUCCEEDED(result)) result = DSERR_OUTOFMEMORY;
    if (FAILED(result)) return result;
    created = buffer;
    *out = buffer;
    return result;
}

HRESULT ProxyDevice::GetCaps(LPDSCAPS caps)
{
    return Answer("GetCaps", "GetCaps", real_ ? real_->GetCaps(caps) : DS_OK);
}
HRESULT ProxyDevice::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out)
{
    return Answer("DuplicateSoundBuffer", "DuplicateSoundBuffer",
                  real_ ? real_->DuplicateSoundBuffer(original, out) : DSERR_UNSUPPORTED);
}
HRESULT ProxyDevice::SetCooperativeLevel(HWND window, DWORD level)
{
    return Answer("SetCooperativeLevel", "SetCooperativeLevel(" + Hex(window) + ", " + Num(level) + ")",
                  real_ ? real_->SetCooperativeLevel(window, level) : DS_OK);
}
HRESULT ProxyDevice::Compact() { return Answer("Compact", "Compact", real_ ? real_->Compact() : DS_OK); }
HRESULT ProxyDevice::GetSpeakerConfig(LPDWORD config)
{
    return Answer("GetSpeakerConfig", "GetSpeakerConfig", real_ ? real_->GetSpeakerConfig(config) : DS_OK);
}
HRESULT ProxyDevice::SetSpeakerConfig(DWORD config)
{
    return Answer("SetSpeakerConfig", "SetSpeakerConfig(" + Num(config) + ")",
                  real_ ? real_->SetSpeakerConfig(config) : DS_OK);
}
HRESULT ProxyDevice::Initialize(LPCGUID guid)
{
    return Answer("Initialize", "Initialize", real_ ? real_->Initialize(guid) : DS_OK);
}
