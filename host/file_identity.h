// file_identity.h - which file a path names, whatever its spelling (folders, letter case, links):
// the volume and the file's index on it, as the platform gives them for an open file.
#pragma once

#include <windows.h>

#include <string>

struct FileIdentity {
    DWORD volume = 0, high = 0, low = 0;
    DWORD attributes = 0;  // not part of the identity
    bool operator==(const FileIdentity& other) const
    {
        return volume == other.volume && high == other.high && low == other.low;
    }
};

// The identity of the file or folder `path` (UTF-8) names; false when there is none or it cannot
// be looked at. It asks for no access, so a loaded module or a file open elsewhere is looked at too.
bool IdentityOf(const std::string& path, FileIdentity& identity);
// The identity of an open file.
bool IdentityOf(HANDLE file, FileIdentity& identity);
