// settings.h - where the switch keeps its position between runs: HKCU\SOFTWARE\TAVR, one value per
// switch, named by its state name, holding the state word's four bytes.
#pragma once

#include <windows.h>

#include <stdint.h>

// The key opened last by CreateSettingsKey or OpenSettingsKeyForWrite; null when none is open.
extern HKEY SettingsKey;

// Creates or opens the key with full access; on failure shows "Open Registry Create" and gives null.
HKEY CreateSettingsKey();
// Opens the existing key to set values; on failure shows "Open Registry Write" and gives null.
HKEY OpenSettingsKeyForWrite();
// What ReadStateValue found under the name.
enum class StoredRead {
    kValue,       // a value, whose first four bytes are now in *value
    kNoValue,     // no value of that name
    kUnreadable,  // perhaps a value, but it could not be read (a failed query or allocation)
};
// Reads the first four bytes of the named value as a little-endian signed integer. A value shorter
// than four bytes counts with its missing high bytes as zero. *value is set only for kValue.
StoredRead ReadStateValue(HKEY key, const char* name, int32_t* value);
// Stores `length` bytes as REG_BINARY; a null key stores nothing. The result of the write is not
// reported to anyone: always 0.
int32_t WriteStateValue(HKEY key, const char* name, const void* data, DWORD length);
// Closes SettingsKey, if one is open.
void CloseSettingsKey();
