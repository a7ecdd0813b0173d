// registry_fixture.cpp - planting and reading the switch's stored position.
#include "registry_fixture.h"

#include <gtest/gtest.h>

#include <stdio.h>

// Sets up and inspects registry values under HKEY_CURRENT_USER for the tests. Deleting and
// planting fail the test when the registry refuses; the readers instead report any failure as
// absence.
void DeleteSettingsKey()
{
    LONG result = RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKeyPath);
    // A missing key counts as deleted, so clearing works on a fresh machine and twice in a row.
    ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) << "RegDeleteTreeA: " << result;
}

void PlantValue(const char* name, DWORD type, const std::vector<BYTE>& bytes)
{
    HKEY key = nullptr;
    // Creates the key when it is absent, so a value can be planted right after clearing.
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::optional<StoredValue> ReadValue(const char* name, const std::string& keyPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    // The buffer takes 64 bytes; a longer value makes the query fail and reads as nothing.
    StoredValue value{0xdeadbeef, std::vector<BYTE>(64, 0xbd)};
    DWORD size = static_cast<DWORD>(value.bytes.size());
    LONG result = RegQueryValueExA(key, name, nullptr, &value.type, value.bytes.data(), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    // Cut to the size the query reported, so that comparisons see only stored bytes.
    value.bytes.resize(size);
    return value;
}

bool KeyExists(const std::string& keyPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::vector<BYTE> WordBytes(int32_t word)
{
    // Low byte first: 1 gives 01 00 00 00, and -1 gives FF four times.
    auto u = static_cast<uint32_t>(word);
    return {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16), static_cast<BYTE>(u >> 24)};
}

void PrintTo(const StoredValue& value, std::ostream* os)
{
    *os << "type " << value.type << ", bytes";
    for (BYTE byte : value.bytes) {
        // Room for a space, two digits and the terminator.
        char hex[4];
        snprintf(hex, sizeof hex, " %02X", byte);
        *os << hex;
    }
}
