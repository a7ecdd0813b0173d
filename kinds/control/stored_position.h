// stored_position.h - where the switch keeps its position between runs: HKCU\SOFTWARE\TAVR, one
// value per switch, named by its state name, holding the state word's four bytes.
#pragma once

#include <windows.h>

#include <stdint.h>

// A key is open only within one routine: the caller holds it from its Create or Open to its
// CloseSettingsKey.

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
// Stores `length` bytes as REG_BINARY; a null key stores nothing. A failed write is neither
// reported nor repeated.
void WriteStateValue(HKEY key, const char* name, const void* data, DWORD length);
// Closes a key CreateSettingsKey or OpenSettingsKeyForWrite gave; null, after their failure, is
// no key to close.
void CloseSettingsKey(HKEY key);
