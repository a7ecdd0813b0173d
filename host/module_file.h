// module_file.h - a module's file read and checked as a PE image before the platform's loader
// sees it (image_check.h). The file stays open, shared for reading only, until Close: what was
// checked is what the loader then maps, and the model read from it can be asked for the module's
// records without anything of the module being mapped or run.
#pragma once

#include <windows.h>

#include <string>

#include "file_identity.h"
#include "pe_file.h"

class ModuleFile {
public:
    // No module's file is larger: a gauge module holds its code, its records and its pictures.
    static constexpr DWORD kMaxBytes = 64u << 20;

    ModuleFile() = default;
    ~ModuleFile() { Close(); }
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    // Opens `path` (UTF-8, made a full path first), reads it whole and checks it. False, with
    // `error` saying why (the file named as given), when it cannot be read, is larger than
    // kMaxBytes, is no PE32 file or (`forLoader`) is one the loader could not map without leaving
    // its image. A module only read as data, never loaded, need not pass that last check.
    bool Open(const std::string& path, std::string& error, bool forLoader = true);
    // Lets go of the file, which may then change again.
    void Close();

    const std::string& FullPath() const { return fullPath_; }
    const FileIdentity& Identity() const { return identity_; }
    const pe::File& Image() const { return image_; }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string fullPath_;
    FileIdentity identity_;
    pe::File image_;
};
