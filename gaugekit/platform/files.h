// files.h - gaugekit's file layer: every path is a UTF-8 string, turned into the system's own form
// (wide characters on Windows) only here, so that any name the user's system allows works.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

enum class FileKind { kMissing, kRegular, kDirectory, kOther };

// What the path names, following symbolic links; `size` (when given) gets a regular file's size.
// kOther is anything else: a pipe, a device, a socket, a name Windows keeps for a device.
FileKind KindOf(const std::string& path, uint64_t* size = nullptr);
// Whether anything stands at the path itself: a link counts, wherever it leads.
bool PathExists(const std::string& path);
// Reads a whole regular file of at most `limit` bytes. Anything but a regular file is refused
// before it is opened, so a pipe cannot hang the reader. `error` says what is wrong, without the path.
bool ReadWholeFile(const std::string& path, size_t limit, std::string* bytes, std::string* error);
// Writes a temporary file beside `path` (a name of its own, made new), has it reach the disk, then
// renames it over `path`: a reader never sees half a file.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);
// WriteWholeFile only when the file does not hold `bytes` already, so that its time stays and
// nothing that depends on it is made again. `written` (when given) says whether it wrote.
bool WriteFileIfChanged(const std::string& path, std::string_view bytes, std::string* error, bool* written = nullptr);
// Makes the folder and every missing folder above it; true when it is there.
bool MakeDirectories(const std::string& path, std::string* error);
// The names in a folder, without "." and "..", sorted bytewise.
bool ListDirectory(const std::string& path, std::vector<std::string>* names, std::string* error);
// Removes a file (not a folder); a file that is not there is no fault.
bool RemoveFile(const std::string& path, std::string* error);
// Removes a folder and all it holds; a folder that is not there is no fault.
bool RemoveTree(const std::string& path, std::string* error);

// The steps of a change that must reach the disk in order (folder/folder_switch.h). Each fault
// says the system's own reason, without the path.
//
// Makes the file anew, never through anything that stands at the path (a file or a link there is a
// fault), writes the bytes and has them reach the disk; a file it could not write whole is removed.
bool CreateNewFile(const std::string& path, std::string_view bytes, std::string* error);
// Renames a file or folder to a name where nothing stands (never over anything), through to the disk.
bool MoveToFreeName(const std::string& from, const std::string& to, std::string* error);
// Has the names made, renamed and removed in a folder reach the disk.
bool SyncFolder(const std::string& path, std::string* error);
// A regular file at the path itself, not a link, folder or device.
bool IsPlainFile(const std::string& path);
// Why the file cannot be replaced or removed now, or "": on Windows, another program holds it open
// (a module the simulator or the bench has loaded); elsewhere an open file can always be replaced.
std::string InUseReason(const std::string& path);
// Whether the file is marked read-only: its read-only attribute on Windows, no write permission for
// anyone elsewhere.
bool IsReadOnly(const std::string& path);

// Held while a run changes a folder: a second run that asks for the same folder meanwhile is
// refused. The lock file is gone when the lock is let go (on Windows also when the holder is
// stopped; elsewhere the next run that takes the lock removes it).
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // False, with `error` saying why, when another run holds it or it cannot be made.
    bool Take(const std::string& folder, std::string* error);

private:
    std::string path_;
    intptr_t handle_ = -1;
};
constexpr char kLockFileName[] = "gaugekit.lock";

// The path as the system resolves it: absolute, with "." and ".." gone and, where the system has
// them, symbolic links followed. Empty when the path cannot be resolved.
std::string RealPath(const std::string& path);
bool IsAbsolutePath(const std::string& path);
// `b` below `a`; `b` itself when it is absolute or `a` is empty; "C:b" for a drive alone, "C:".
std::string JoinPath(const std::string& a, const std::string& b);
// The folder part of a path ("" for a bare name; the root stays the root).
std::string ParentPath(const std::string& path);
// The last part of a path.
std::string FileName(const std::string& path);
// True when `path` is `folder` or lies below it; both as RealPath gives them.
bool IsWithin(const std::string& path, const std::string& folder);

}  // namespace gaugekit
