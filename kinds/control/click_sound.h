// click_sound.h - the switch's click: one static DirectSound buffer, filled once, replayed per flip.
#pragma once

#include <windows.h>

#include <dsound.h>
#include <stdint.h>

// Builds the click from the wave resource `resourceName` of the loaded module whose file is
// `modulePath`, or of `module` itself when the path is null (it did not fit). Returns a buffer
// holding the whole sound (the caller owns one reference), or null when there is no click: no
// sound device, no usable resource, or a buffer the platform refused.
IDirectSoundBuffer* CreateClickSound(HWND owner, const char* modulePath, HMODULE module, const char* resourceName);

// Copies `byteCount` bytes of samples into the buffer from its start. 1 when copied, else 0.
int FillSoundBuffer(IDirectSoundBuffer* buffer, const uint8_t* samples, uint32_t byteCount);

// Plays the buffer once from its first sample. 1 when playback started, else 0 (also for null).
int PlayClick(IDirectSoundBuffer* buffer, uint32_t flags);

// Gives back the reference CreateClickSound handed out; null does nothing.
void ReleaseClick(IDirectSoundBuffer* buffer);
