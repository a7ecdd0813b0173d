// sound_proxy.h - a stand-in DirectSound device and buffer for the tests: each notes every call a
// module makes on it into a recorder's sequence, answers as the test tells it, and the device can
// pass its calls on to a real device instead.
#pragma once

#include <windows.h>

#include <dsound.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "hex_text.h"
#include "service_recorder.h"

class ProxyBuffer : public IDirectSoundBuffer {
public:
    ProxyBuffer(DWORD bytes, ServiceRecorder& notes) : log(&notes), storage(bytes, 0xBD) {}

    ServiceRecorder* log;                    // where each call is noted
    std::vector<uint8_t> storage;            // the buffer's memory, filled with 0xBD
    LONG references = 1;                     // one, for the caller of CreateSoundBuffer
    std::map<std::string, HRESULT> results;  // by method name; DS_OK when not named
    // Lock's answer from position 0: the first `firstPart` bytes of the storage as the first part,
    // the next `secondPart` from `secondStart` as the second.
    DWORD firstPart = 0;
    DWORD secondStart = 0;
    DWORD secondPart = 0;
    void* lockedFirst = nullptr;  // what Lock handed out, for Unlock to be compared with
    void* lockedSecond = nullptr;
    DWORD capsSize = 0;  // the size field GetCaps was given

    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(GetCaps)(LPDSBCAPS caps) override;
    STDMETHOD(GetCurrentPosition)(LPDWORD, LPDWORD) override;
    STDMETHOD(GetFormat)(LPWAVEFORMATEX, DWORD, LPDWORD) override;
    STDMETHOD(GetVolume)(LPLONG) override;
    STDMETHOD(GetPan)(LPLONG) override;
    STDMETHOD(GetFrequency)(LPDWORD) override;
    STDMETHOD(GetStatus)(LPDWORD) override;
    STDMETHOD(Initialize)(LPDIRECTSOUND, LPCDSBUFFERDESC) override;
    STDMETHOD(Lock)
    (DWORD offset, DWORD bytes, LPVOID* first, LPDWORD firstBytes, LPVOID* second, LPDWORD secondBytes,
     DWORD flags) override;
    STDMETHOD(Play)(DWORD reserved, DWORD priority, DWORD flags) override;
    STDMETHOD(SetCurrentPosition)(DWORD position) override;
    STDMETHOD(SetFormat)(LPCWAVEFORMATEX) override;
    STDMETHOD(SetVolume)(LONG) override;
    STDMETHOD(SetPan)(LONG) override;
    STDMETHOD(SetFrequency)(DWORD) override;
    STDMETHOD(Stop)() override;
    STDMETHOD(Unlock)(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) override;
    STDMETHOD(Restore)() override;

private:
    HRESULT Answer(const std::string& method, const std::string& call);
};

class ProxyDevice : public IDirectSound {
public:
    // With `real`, every call goes on to that device and its answer comes back; CreateSoundBuffer
    // then hands out the real buffer. Without, the device is a fake that hands out `buffer`.
    explicit ProxyDevice(ServiceRecorder& notes, IDirectSound* real = nullptr) : log(&notes), real_(real) {}

    ServiceRecorder* log;                    // where each call is noted
    ProxyBuffer* buffer = nullptr;           // what the fake hands out; null: refuse
    std::map<std::string, HRESULT> results;  // by method name; DS_OK when not named (fake only)
    DSBUFFERDESC1 descriptor = {};           // the last descriptor CreateSoundBuffer was given
    IDirectSoundBuffer* created = nullptr;   // the last buffer it handed out
    LONG references = 1;

    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(CreateSoundBuffer)(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER out, IUnknown* outer) override;
    STDMETHOD(GetCaps)(LPDSCAPS) override;
    STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER) override;
    STDMETHOD(SetCooperativeLevel)(HWND window, DWORD level) override;
    STDMETHOD(Compact)() override;
    STDMETHOD(GetSpeakerConfig)(LPDWORD) override;
    STDMETHOD(SetSpeakerConfig)(DWORD config) override;
    STDMETHOD(Initialize)(LPCGUID) override;

private:
    HRESULT Answer(const std::string& method, const std::string& call, HRESULT forwarded = DS_OK);
    IDirectSound* real_;
};
