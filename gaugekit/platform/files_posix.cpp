// files_posix.cpp - gaugekit's file layer on POSIX systems: paths as the UTF-8 bytes they are.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/files.h"

namespace gaugekit {
namespace {

using file_system::kPartialSuffix;
using file_system::NotAFile;
using file_system::TooLarge;

std::string SystemText(int code) { return strerror(code); }

}  // namespace

namespace file_system {

char Separator() { return '/'; }

bool IsSeparator(char c) { return c == '/'; }

size_t DriveLength(const std::string&) { return 0; }

bool ReadRegularFile(const std::string& path, size_t limit, std::string* bytes, std::string* error)
{
    // Without blocking, so that a pipe put there since KindOf looked cannot hang the open.
    int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        *error = "cannot be read: " + SystemText(errno);
        return false;
    }
    struct stat status;
    bool good = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (!good) *error = NotAFile(FileKind::kOther);
    char buffer[65536];
    while (good) {
        ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = "cannot be read: " + SystemText(errno);
            good = false;
        } else if (got == 0) {
            break;
        } else if (bytes->size() + static_cast<size_t>(got) > limit) {
            *error = TooLarge(bytes->size() + static_cast<size_t>(got), limit);
            good = false;
        } else {
            bytes->append(buffer, static_cast<size_t>(got));
        }
    }
    close(file);
    return good;
}

bool MakeFolder(const std::string& path, std::string* error)
{
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        *error = "cannot be made: " + SystemText(errno);
        return false;
    }
    return true;
}

bool FolderNames(const std::string& path, std::vector<std::string>* names, std::string* error)
{
    DIR* folder = opendir(path.c_str());
    if (!folder) {
        *error = "cannot be listed: " + SystemText(errno);
        return false;
    }
    while (const dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names->push_back(name);
    }
    closedir(folder);
    return true;
}

Standing StandingAt(const std::string& path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return Standing::kNothing;
    // A link to a folder is a file here: unlinked, what it points to stays.
    return S_ISDIR(status.st_mode) ? Standing::kFolder : Standing::kFile;
}

bool RemoveFolder(const std::string& path, std::string* error)
{
    if (rmdir(path.c_str()) != 0) {
        *error = "cannot be removed: " + SystemText(errno);
        return false;
    }
    return true;
}

FileKind KindAt(const std::string& path, uint64_t* size)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return FileKind::kMissing;
    if (S_ISDIR(status.st_mode)) return FileKind::kDirectory;
    if (!S_ISREG(status.st_mode)) return FileKind::kOther;
    if (size) *size = static_cast<uint64_t>(status.st_size);
    return FileKind::kRegular;
}

bool AnythingAt(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace file_system

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error)
{
    const std::string partial = path + kPartialSuffix;
    int file = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        *error = "cannot be written: " + SystemText(errno);
        return false;
    }
    size_t done = 0;
    int code = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            code = wrote < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    if (close(file) != 0 && code == 0) code = errno;
    if (code == 0 && rename(partial.c_str(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        unlink(partial.c_str());
        *error = "cannot be written: " + SystemText(code);
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path, std::string* error)
{
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        *error = "cannot be removed: " + SystemText(errno);
        return false;
    }
    return true;
}

std::string RealPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string result = resolved;
    free(resolved);
    return result;
}

}  // namespace gaugekit
