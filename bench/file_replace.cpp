// file_replace.cpp - backup, temporary file and rename, each name created new.
#include "file_replace.h"

#include <windows.h>

#include "wide_text.h"
#include "win32_error.h"

namespace {

// Writes `bytes` into a new file of the first free name `stem` + N (N from 1); its name in `made`.
bool WriteNewFile(const std::string& stem, const std::string& bytes, std::string& made, std::string& error)
{
    for (int n = 1; n < 1000; ++n) {
        made = stem + std::to_string(n);
        HANDLE file = CreateFileW(Wide(made).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
            error = "cannot write " + made + ": " + Win32ErrorText(code, made);
            return false;
        }
        DWORD written = 0;
        const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                           written == bytes.size() && FlushFileBuffers(file);
        const DWORD code = GetLastError();
        CloseHandle(file);
        if (whole) return true;
        DeleteFileW(Wide(made).c_str());
        error = "cannot write " + made + ": " + Win32ErrorText(code ? code : ERROR_HANDLE_DISK_FULL, made);
        return false;
    }
    error = "cannot write " + stem + "N: every name up to " + stem + "999 is taken";
    return false;
}

}  // namespace

bool ReadWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string& error)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot read " + path + ": " + Win32ErrorText(GetLastError(), path);
        return false;
    }
    LARGE_INTEGER size = {};
    bool read = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) &&
                size.QuadPart <= static_cast<LONGLONG>(limit);
    DWORD code = GetLastError();
    if (read) {
        bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
        DWORD got = 0;
        read = bytes.empty() ||
               (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
        code = GetLastError();
    }
    CloseHandle(file);
    if (read) return true;
    error = size.QuadPart > static_cast<LONGLONG>(limit)
                ? path + " is larger than " + std::to_string(limit) + " bytes"
                : "cannot read " + path + ": " + Win32ErrorText(code ? code : ERROR_HANDLE_EOF, path);
    return false;
}

bool ReplaceWithBackup(const std::string& path, const std::string& before, const std::string& after,
                       std::string& backup, std::string& error)
{
    // A file marked read-only is one its owner keeps as it is (and Wine would replace it anyway).
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = "cannot replace " + path + ": it is marked read-only; clear the mark to save into it";
        return false;
    }
    if (!WriteNewFile(path + ".bak", before, backup, error)) return false;
    std::string temporary;
    bool replaced = WriteNewFile(path + ".saving", after, temporary, error);
    if (replaced &&
        !MoveFileExW(Wide(temporary).c_str(), Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        DeleteFileW(Wide(temporary).c_str());
        error = "cannot replace " + path + ": " + Win32ErrorText(code, path);
        replaced = false;
    }
    // The file is as it was: the copy of it made for this replacement goes again.
    if (!replaced) DeleteFileW(Wide(backup).c_str());
    return replaced;
}
