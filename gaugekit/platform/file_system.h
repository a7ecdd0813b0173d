// file_system.h - what the file layer (files.cpp) asks of the system it runs on, answered by one
// source for each: files_windows.cpp (the wide-character functions) and files_posix.cpp.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "platform/files.h"

namespace gaugekit::file_system {

// Beside the file it becomes while it is written, after a number of its own; a kit's names never
// end so, so it meets no file of a kit.
constexpr char kPartialSuffix[] = ".partial";

// What a path that is not empty names, following links (KindOf), and whether anything stands at it
// (PathExists).
FileKind KindAt(const std::string& path, uint64_t* size);
bool AnythingAt(const std::string& path);

// The separator JoinPath puts between two parts, and every character that separates parts.
char Separator();
bool IsSeparator(char c);
// The length of the drive a path starts with ("C:" on Windows), or 0.
size_t DriveLength(const std::string& path);

// The bytes of the regular file at `path`, which KindOf found no larger than `limit`: false, with
// `error` set, when it cannot be opened or read, is no regular file after all, or has grown past
// the limit since.
bool ReadRegularFile(const std::string& path, size_t limit, std::string* bytes, std::string* error);
// Makes one folder whose parent is there; one that is there already is no fault.
bool MakeFolder(const std::string& path, std::string* error);
// The names in a folder, without "." and "..", in the order the system lists them.
bool FolderNames(const std::string& path, std::vector<std::string>* names, std::string* error);

// What stands at a path itself, its links not followed: a folder linked elsewhere is removed as
// the link it is, and what it leads to stays.
enum class Standing { kNothing, kFile, kFolder, kFolderLink };
Standing StandingAt(const std::string& path);
// Removes a folder that is empty, or a folder link.
bool RemoveFolder(const std::string& path, std::string* error);

// Renames a file over another (or to a free name), in one step that no reader sees half done.
bool RenameOver(const std::string& from, const std::string& to, std::string* error);

// Counts a step that changes what is on disk. For the tests of a run stopped part way: with
// GAUGEKIT_TEST_STOP_AT=N in the environment the process is killed at its Nth step, before it is
// taken, as a power cut or SIGKILL would stop it; with GAUGEKIT_TEST_COUNT_STEPS set, the number
// of steps is printed at the end.
void Step();
// Kills the process at once, as SIGKILL does, with no clean-up of any kind.
[[noreturn]] void StopNow();

// Why a path of this kind cannot be read as a file; empty for a regular file.
std::string NotAFile(FileKind kind);
// "N bytes; at most L are read"
std::string TooLarge(uint64_t size, size_t limit);

}  // namespace gaugekit::file_system
