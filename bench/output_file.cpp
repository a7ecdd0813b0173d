// output_file.cpp - claiming and writing --render's output file.
#include "output_file.h"

#include "file_identity.h"
#include "wide_text.h"
#include "win32_error.h"

// After a successful Write, or an earlier Abandon, the handle is already invalid, so this does
// nothing and the file stays.
OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Abandon()
{
    if (file_ == INVALID_HANDLE_VALUE) return;
    HANDLE file = file_;
    // Cleared before closing, so a later call returns at the check above and neither closes the
    // handle twice nor deletes the file.
    file_ = INVALID_HANDLE_VALUE;
    CloseHandle(file);
    if (created_) DeleteFileW(Wide(path_).c_str());
}

bool OutputFile::Claim(const std::string& path, const std::vector<InputFile>& inputs, std::string& error)
{
    path_ = path;
    FileIdentity output;
    if (IdentityOf(path, output)) {
        if (output.attributes & FILE_ATTRIBUTE_DIRECTORY) {
            error = "cannot write " + path + ": it is a folder";
            return false;
        }
        // Files are compared by identity rather than by the text of their paths, so another
        // spelling of an input's path is caught too. A path IdentityOf cannot resolve, such as one
        // not yet there, skips these checks.
        for (const InputFile& input : inputs) {
            FileIdentity other;
            if (IdentityOf(input.path, other) && other == output) {
                error = "will not write " + path + ": it is " + input.role + " " + input.path;
                return false;
            }
        }
    }
    // Opened as it is: nothing in it changes until Write.
    file_ = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        error = "cannot write " + path + ": " + Win32ErrorText(GetLastError(), path);
        return false;
    }
    // With OPEN_ALWAYS a successful open sets ERROR_ALREADY_EXISTS when the file was there before.
    // Any call placed in between could change that code, and created_ decides whether the file may
    // be deleted.
    created_ = GetLastError() != ERROR_ALREADY_EXISTS;
    return true;
}

bool OutputFile::Write(const std::vector<uint8_t>& bytes, std::string& error)
{
    DWORD written = 0;
    bool done = SetFilePointer(file_, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(file_) &&
                WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size();
    // Taken before CloseHandle, which can set a code of its own.
    DWORD code = GetLastError();
    done = CloseHandle(file_) && done;
    file_ = INVALID_HANDLE_VALUE;
    if (done) return true;
    if (created_) DeleteFileW(Wide(path_).c_str());  // no half-written picture where there was none
    error = "cannot write " + path_ + ": " + Win32ErrorText(code, path_);
    return false;
}
