// module_file.cpp - opening, reading and checking a module's file.
#include "module_file.h"

#include "image_check.h"
#include "path_text.h"
#include "wide_text.h"
#include "win32_error.h"

bool ModuleFile::Open(const std::string& path, std::string& error, bool forLoader)
{
    Close();
    fullPath_ = ::FullPath(path);
    // Shared for reading only: nobody can change, replace or remove it while it is open, and the
    // loader, which only reads it, can still open it.
    file_ = CreateFileW(Wide(fullPath_).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        error = "cannot read the module " + path + ": " + Win32ErrorText(GetLastError(), path);
        return false;
    }
    if (GetFileType(file_) != FILE_TYPE_DISK) {
        error = "cannot read the module " + path + ": it is a device, not a file";
        Close();
        return false;
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file_, &size) || !IdentityOf(file_, identity_)) {
        error = "cannot read the module " + path + ": " + Win32ErrorText(GetLastError(), path);
        Close();
        return false;
    }
    if (size.QuadPart > kMaxBytes) {
        error = path + " is " + std::to_string(size.QuadPart) + " bytes long: a module has at most " +
                std::to_string(kMaxBytes);
        Close();
        return false;
    }
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!bytes.empty() &&
        (!ReadFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())) {
        DWORD code = GetLastError();
        error = "cannot read the module " + path + ": " + Win32ErrorText(code ? code : ERROR_HANDLE_EOF, path);
        Close();
        return false;
    }
    std::string why;
    if (!pe::File::Parse(bytes, &image_, &why)) {
        error = path + " is not a module: " + why;
        Close();
        return false;
    }
    why = forLoader ? LoaderFault(image_) : "";
    if (!why.empty()) {
        error = path + " cannot be loaded safely: " + why;
        Close();
        return false;
    }
    return true;
}

void ModuleFile::Close()
{
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}
