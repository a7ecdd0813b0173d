// file_identity.cpp - a file's identity from the platform's information on an open handle.
#include "file_identity.h"

#include "wide_text.h"

// Takes the volume serial number, file index and attributes from an open handle, leaving identity
// untouched on failure; the path form opens a handle just long enough to ask this one.
bool IdentityOf(HANDLE file, FileIdentity& identity)
{
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(file, &info)) return false;
    identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.dwFileAttributes};
    return true;
}

bool IdentityOf(const std::string& path, FileIdentity& identity)
{
    // CreateFileW opens a folder only when given FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE file = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool known = IdentityOf(file, identity);
    CloseHandle(file);
    return known;
}
