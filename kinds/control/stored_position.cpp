// stored_position.cpp - the switch's registry key and value, and the two messages a user may see.
#include "stored_position.h"

#include "control_globals.h"

namespace {

const char kSettingsPath[] = "SOFTWARE\\TAVR";
const char kErrorCaption[] = "TAVR Gauge Error";

void ShowError(const char* text) { MessageBoxA(OwnerWindow, text, kErrorCaption, MB_OK); }

}  // namespace

HKEY CreateSettingsKey()
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) return key;
    ShowError("Open Registry Create");
    return nullptr;
}

HKEY OpenSettingsKeyForWrite()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) return key;
    ShowError("Open Registry Write");
    return nullptr;
}

StoredRead ReadStateValue(HKEY key, const char* name, int32_t* value)
{
    DWORD type = 0;
    DWORD size = 0;
    LONG sized = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (sized == ERROR_FILE_NOT_FOUND) return StoredRead::kNoValue;
    // Any other refusal says nothing about whether a position is stored there.
    if (sized != ERROR_SUCCESS) return StoredRead::kUnreadable;

    // The value may be of any length; read it whole, then take no more than its own bytes.
    HANDLE heap = GetProcessHeap();
    auto* buffer = static_cast<BYTE*>(HeapAlloc(heap, 0, size ? size : 1));
    if (!buffer) return StoredRead::kUnreadable;
    DWORD read = size;
    bool found = RegQueryValueExA(key, name, nullptr, &type, buffer, &read) == ERROR_SUCCESS && read <= size;
    if (found) {
        uint32_t word = 0;
        for (DWORD i = 0; i < read && i < 4; ++i) word |= static_cast<uint32_t>(buffer[i]) << (8 * i);
        *value = static_cast<int32_t>(word);
    }
    HeapFree(heap, 0, buffer);
    return found ? StoredRead::kValue : StoredRead::kUnreadable;
}

void WriteStateValue(HKEY key, const char* name, const void* data, DWORD length)
{
    if (key) RegSetValueExA(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), length);
}

void CloseSettingsKey(HKEY key)
{
    if (key) RegCloseKey(key);
}
