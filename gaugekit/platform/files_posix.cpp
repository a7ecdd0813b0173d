// files_posix.cpp - gaugekit's file layer on POSIX systems: paths as the UTF-8 bytes they are.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/files.h"

namespace gaugekit {
namespace {

using file_system::NotAFile;
using file_system::Step;
using file_system::TooLarge;

std::string SystemText(int code) { return strerror(code); }

}  // namespace

namespace file_system {

char Separator() { return '/'; }

bool IsSeparator(char c) { return c == '/'; }

// With 0 here the drive cases of JoinPath, ParentPath and IsAbsolutePath never apply, and "C:" is
// a name like any other.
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
    // Asked of the open descriptor, not of the path, so the file checked is the very one read,
    // whatever the name leads to by now.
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
            // Reached only when the block fits, so `bytes` never exceeds the limit: with a limit
            // of 100000, a first block of 65536 is kept, and a second full one, which would make
            // 131072, is refused.
            bytes->append(buffer, static_cast<size_t>(got));
        }
    }
    close(file);
    return good;
}

bool MakeFolder(const std::string& path, std::string* error)
{
    Step();
    // A folder that another process made after MakeDirectories looked gives EEXIST, which must not
    // fail the whole chain.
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
        // RemoveTree goes down into every name listed here; ".." among them would lead it up into
        // the parent folder.
        if (name != "." && name != "..") names->push_back(name);
    }
    closedir(folder);
    return true;
}

// kFolderLink is never the answer on this system, so RemoveTree hands every link to RemoveFile.
Standing StandingAt(const std::string& path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return Standing::kNothing;
    // A link to a folder is a file here: unlinked, what it points to stays.
    return S_ISDIR(status.st_mode) ? Standing::kFolder : Standing::kFile;
}

bool RemoveFolder(const std::string& path, std::string* error)
{
    Step();
    if (rmdir(path.c_str()) != 0) {
        *error = "cannot be removed: " + SystemText(errno);
        return false;
    }
    return true;
}

// rename replaces the target in one step, but only within one file system; across two it fails
// with EXDEV. WriteWholeFile's temporary file, in the target's own folder, keeps to that.
bool RenameOver(const std::string& from, const std::string& to, std::string* error)
{
    Step();
    if (rename(from.c_str(), to.c_str()) != 0) {
        *error = "cannot be written: " + SystemText(errno);
        return false;
    }
    return true;
}

void StopNow()
{
    kill(getpid(), SIGKILL);
    // The function is declared noreturn, so it must not come back even if the signal could not be
    // sent.
    _exit(137);
}

FileKind KindAt(const std::string& path, uint64_t* size)
{
    struct stat status;
    // stat follows links, so a link that leads nowhere is kMissing here, though AnythingAt still
    // finds it.
    if (stat(path.c_str(), &status) != 0) return FileKind::kMissing;
    if (S_ISDIR(status.st_mode)) return FileKind::kDirectory;
    if (!S_ISREG(status.st_mode)) return FileKind::kOther;
    if (size) *size = static_cast<uint64_t>(status.st_size);
    return FileKind::kRegular;
}

bool AnythingAt(const std::string& path)
{
    struct stat status;
    // Counting a dangling link matters to WriteWholeFile: its search passes over such a name,
    // which CreateNewFile would refuse.
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace file_system

bool CreateNewFile(const std::string& path, std::string_view bytes, std::string* error)
{
    Step();
    // O_EXCL with O_CREAT refuses any name that is there, a link included, and never follows one.
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        *error = "cannot be written: " + SystemText(errno);
        return false;
    }
    size_t done = 0;
    int code = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than it is given, so `done` moves on by what was taken and
        // the loop asks for the rest.
        ssize_t wrote = write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write of 0 bytes sets no errno; ENOSPC gives the fault a reason and ends a loop
            // that would otherwise not advance.
            code = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    if (code == 0) {
        // A step of its own, so that a test can stop the run after the bytes are written but
        // before they are synced.
        Step();
        if (fsync(file) != 0) code = errno;
    }
    // Some file systems, network ones among them, report a failed write only at close. An earlier
    // code is kept, as the first cause.
    if (close(file) != 0 && code == 0) code = errno;
    if (code != 0) {
        // A name that was already taken returned above, so only a file this call made gets here.
        // `code` was saved because unlink may change errno.
        unlink(path.c_str());
        *error = "cannot be written: " + SystemText(code);
        return false;
    }
    return true;
}

bool MoveToFreeName(const std::string& from, const std::string& to, std::string* error)
{
    Step();
    int code = 0;
    // With RENAME_NOREPLACE the kernel checks the new name and renames in one step. A taken name
    // gives EEXIST, which is reported; only EINVAL and ENOSYS lead on to the plain rename.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        code = errno;
        // A file system without the flag: nothing stands there, as the caller made sure.
        if ((code == EINVAL || code == ENOSYS) && !PathExists(to)) code = rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
    }
    if (code != 0) {
        *error = "cannot be renamed: " + SystemText(code);
        return false;
    }
    return true;
}

bool SyncFolder(const std::string& path, std::string* error)
{
    Step();
    int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int code = folder < 0 ? errno : 0;
    // fsync gives EINVAL where the file system cannot sync a folder; that is let pass, since
    // nothing more can be done there.
    if (folder >= 0 && fsync(folder) != 0 && errno != EINVAL) code = errno;
    if (folder >= 0) close(folder);
    if (code != 0) {
        *error = "cannot be written to the disk: " + SystemText(code);
        return false;
    }
    return true;
}

bool IsPlainFile(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string InUseReason(const std::string&) { return std::string(); }

bool IsReadOnly(const std::string& path)
{
    struct stat status;
    // All three write bits must be clear: mode 0444 is read-only, 0464 is not. A path that stat
    // cannot reach gives false.
    return stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

FolderLock::~FolderLock()
{
    // handle_ stays -1 until Take succeeds, so a run that was refused does not remove the holder's
    // lock file.
    if (handle_ < 0) return;
    // Removed while still held, so that a run waiting for it never takes a lock file that is gone.
    unlink(path_.c_str());
    close(static_cast<int>(handle_));
}

bool FolderLock::Take(const std::string& folder, std::string* error)
{
    const std::string path = JoinPath(folder, kLockFileName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0) {
            *error = path + ": cannot be made: " + SystemText(errno);
            return false;
        }
        // LOCK_NB refuses at once instead of waiting. The kernel drops the lock when its holder's
        // process ends, however it ends, so a lock file left by a killed run can be locked again.
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            // Saved before close, which may change errno.
            const int code = errno;
            close(file);
            *error = code == EWOULDBLOCK ? folder + ": another run of gaugekit is writing into this folder; run "
                                                    "again when it has ended"
                                         : path + ": cannot be locked: " + SystemText(code);
            return false;
        }
        // The holder before removes its lock file while it still holds it: a file taken after that
        // is no longer the folder's lock, and the lock is asked for again.
        struct stat held, named;
        // Say A holds the lock and B has opened the same file. A unlinks it and closes, and B's
        // flock succeeds on a file without a name, while C can make and lock a new one. Comparing
        // inode and device shows B that its file is not the one the path names, and B tries again.
        if (fstat(file, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            path_ = path;
            handle_ = file;
            return true;
        }
        close(file);
    }
    *error = path + ": cannot be locked: it is made and removed again without end";
    return false;
}

bool RemoveFile(const std::string& path, std::string* error)
{
    Step();
    // unlink takes away a link itself and not its target, which RemoveTree counts on.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        *error = "cannot be removed: " + SystemText(errno);
        return false;
    }
    return true;
}

std::string RealPath(const std::string& path)
{
    // Every part of the path must exist, so a file still to be made gives the empty result. Given
    // a null buffer, realpath allocates the text, which is freed here once copied.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string result = resolved;
    free(resolved);
    return result;
}

}  // namespace gaugekit
