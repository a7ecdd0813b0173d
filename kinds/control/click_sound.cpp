// click_sound.cpp - the click's DirectSound buffer: built at initialise, rewound and played at
// every flip, released at kill.
#include "click_sound.h"

#include <stddef.h>

#include "wave_resource.h"

namespace {

// The 20-byte buffer descriptor (no 3D-algorithm field) and the 20-byte capability record.
static_assert(sizeof(DSBUFFERDESC1) == 20 && offsetof(DSBUFFERDESC1, lpwfxFormat) == 16);
static_assert(sizeof(DSBCAPS) == 20);

// A static buffer that holds the whole sound, with frequency, pan and volume control and the
// accurate play cursor; no focus or location flag.
constexpr DWORD kClickBufferFlags =
    DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
static_assert(kClickBufferFlags == 0x000100E2);

// The one sound device of the module, made by the first initialise that can make one and kept by
// every later one. It is never released: the platform tears it down with the process.
constinit IDirectSound* SoundDevice = nullptr;

// A byte loop, not memcpy: the module links no runtime (the build keeps GCC from turning this
// loop back into a memcpy call).
void CopyBytes(uint8_t* to, const uint8_t* from, DWORD count)
{
    for (DWORD i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace

IDirectSoundBuffer* CreateClickSound(HWND owner, const char* modulePath, HMODULE module, const char* resourceName)
{
    DSBUFFERDESC1 descriptor = {};
    IDirectSoundBuffer* buffer = nullptr;

    if (!SoundDevice) {
        // Stored only when made, so that a later initialise tries again; without a device the
        // switch is silent and nothing else is asked of the platform.
        IDirectSound* device = nullptr;
        if (FAILED(DirectSoundCreate(nullptr, &device, nullptr)) || !device) return nullptr;
        SoundDevice = device;
    }
    SoundDevice->SetCooperativeLevel(owner, DSSCL_NORMAL);

    // A path that names no loaded module gives null, and the lookup searches the host's own file.
    if (modulePath) module = GetModuleHandleA(modulePath);
    const tWAVEFORMATEX* format = nullptr;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    if (!FindWaveResource(module, resourceName, &format, &samples, &sampleBytes)) return nullptr;

    descriptor.dwSize = sizeof(descriptor);
    descriptor.dwFlags = kClickBufferFlags;
    descriptor.dwBufferBytes = sampleBytes;
    // The format record is used in place inside the resource image; the platform only reads it.
    descriptor.lpwfxFormat = const_cast<LPWAVEFORMATEX>(format);
    if (FAILED(SoundDevice->CreateSoundBuffer(reinterpret_cast<LPCDSBUFFERDESC>(&descriptor), &buffer, nullptr)))
        return nullptr;

    if (!FillSoundBuffer(buffer, samples, sampleBytes)) {
        buffer->Release();
        return nullptr;
    }

    // Asked only once a filled buffer exists; neither answer is used.
    SoundDevice->SetSpeakerConfig(DSSPEAKER_STEREO);
    DSBCAPS capabilities = {};
    capabilities.dwSize = sizeof(capabilities);
    buffer->GetCaps(&capabilities);
    return buffer;
}

int FillSoundBuffer(IDirectSoundBuffer* buffer, const uint8_t* samples, uint32_t byteCount)
{
    if (!buffer || !samples || byteCount == 0) return 0;
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    if (FAILED(buffer->Lock(0, byteCount, &first, &firstBytes, &second, &secondBytes, 0))) return 0;
    // The lengths copied are the ones Lock reports.
    CopyBytes(static_cast<uint8_t*>(first), samples, firstBytes);
    if (secondBytes != 0) CopyBytes(static_cast<uint8_t*>(second), samples + firstBytes, secondBytes);
    buffer->Unlock(first, firstBytes, second, secondBytes);
    return 1;
}

int PlayClick(IDirectSoundBuffer* buffer, uint32_t flags)
{
    if (!buffer) return 0;
    // One buffer, rewound: a click while the last one still sounds starts it again from the top.
    buffer->SetCurrentPosition(0);
    return buffer->Play(0, 0, flags) == DS_OK ? 1 : 0;
}

void ReleaseClick(IDirectSoundBuffer* buffer)
{
    if (buffer) buffer->Release();
}
