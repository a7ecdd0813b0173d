// output_file.cpp - claiming and writing --render's output file.
#include "output_file.h"

#include "win32_error.h"

namespace {

struct FileIdentity {
    DWORD volume = 0, high = 0, low = 0, attributes = 0;
    bool operator==(const FileIdentity& other) const
    {
        return volume == other.volume && high == other.high && low == other.low;
    }
};

// Which file a path names, whatever the spelling (folders, case, links); false when none is there.
bool IdentityOf(const std::string& path, FileIdentity& identity)
{
    // No access asked for: a module that is loaded or a file open elsewhere can still be looked at.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info = {};
    bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.dwFileAttributes};
    return known;
}

}  // namespace

OutputFile::~OutputFile()
{
    if (file_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(file_);
    if (created_) DeleteFileA(path_.c_str());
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
        for (const InputFile& input : inputs) {
            FileIdentity other;
            if (IdentityOf(input.path, other) && other == output) {
                error = "will not write " + path + ": it is " + input.role + " " + input.path;
                return false;
            }
        }
    }
    // Opened as it is: nothing in it changes until Write.
    file_ =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        error = "cannot write " + path + ": " + Win32ErrorText(GetLastError(), path);
        return false;
    }
    created_ = GetLastError() != ERROR_ALREADY_EXISTS;
    return true;
}

bool OutputFile::Write(const std::vector<uint8_t>& bytes, std::string& error)
{
    DWORD written = 0;
    bool done = SetFilePointer(file_, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(file_) &&
                WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size();
    DWORD code = GetLastError();
    done = CloseHandle(file_) && done;
    file_ = INVALID_HANDLE_VALUE;
    if (done) return true;
    if (created_) DeleteFileA(path_.c_str());  // no half-written picture where there was none
    error = "cannot write " + path_ + ": " + Win32ErrorText(code, path_);
    return false;
}
