// registry_fixture.h - the switch's settings key as a test sees it: cleared before each test,
// values planted and read back with the platform's own registry calls.
#pragma once

#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct StoredValue {
    DWORD type;
    std::vector<BYTE> bytes;
    bool operator==(const StoredValue&) const = default;
};
// "type 3, bytes 01 00 00 00", so that a failed check shows what the registry held.
void PrintTo(const StoredValue& value, std::ostream* os);

constexpr const char* kSettingsKeyPath = "SOFTWARE\\TAVR";

// Deletes the switch's settings key, with every position stored under it.
void DeleteSettingsKey();
// For a test's whole run: it starts from switches that were never stored, and leaves none stored.
class FreshSettings {
public:
    FreshSettings() { DeleteSettingsKey(); }
    ~FreshSettings() { DeleteSettingsKey(); }
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;
};
void PlantValue(const char* name, DWORD type, const std::vector<BYTE>& bytes);
// A value as the registry holds it under HKEY_CURRENT_USER\`keyPath`, the settings key unless
// another is named; nothing when there is no such key or value.
std::optional<StoredValue> ReadValue(const char* name, const std::string& keyPath = kSettingsKeyPath);
// Whether HKEY_CURRENT_USER\`keyPath` exists.
bool KeyExists(const std::string& keyPath);
inline bool SettingsKeyExists() { return KeyExists(kSettingsKeyPath); }
std::vector<BYTE> WordBytes(int32_t word);
