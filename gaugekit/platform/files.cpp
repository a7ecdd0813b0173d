// files.cpp - gaugekit's file layer: what is the same on every system, over the calls of its own
// (file_system.h).
#include "platform/files.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "platform/file_system.h"

namespace gaugekit {

namespace file_system {

// A regular file leaves the switch by its break and gets the empty text, so callers ask only about
// other kinds: ReadWholeFile has ruled kRegular out by then, and MakeDirectories passes kOther in
// its place.
std::string NotAFile(FileKind kind)
{
    switch (kind) {
    case FileKind::kMissing:
        return "no such file";
    case FileKind::kDirectory:
        return "a folder, not a file";
    case FileKind::kOther:
        return "not a plain file: a pipe, a device or a socket";
    case FileKind::kRegular:
        break;
    }
    return std::string();
}

std::string TooLarge(uint64_t size, size_t limit)
{
    return std::to_string(size) + " bytes; at most " + std::to_string(limit) + " are read";
}

namespace {

// The environment is read once, when Steps() builds this, so a later change to it has no effect.
// An unset stop leaves stopAt at 0, which the count never equals, being 1 already at the first
// comparison.
struct StepCount {
    long taken = 0;
    long stopAt = 0;
    bool counted = false;
    StepCount()
    {
        if (const char* stop = getenv("GAUGEKIT_TEST_STOP_AT")) stopAt = atol(stop);
        counted = getenv("GAUGEKIT_TEST_COUNT_STEPS") != nullptr;
    }
    // Runs at a normal exit, as the destructor of a static; a process ended by StopNow prints no
    // count.
    ~StepCount()
    {
        if (counted) fprintf(stderr, "gaugekit: %ld file steps\n", taken);
    }
};

StepCount& Steps()
{
    // Built on first use, so that it is ready even for a step taken while other statics are still
    // being set up.
    static StepCount steps;
    return steps;
}

}  // namespace

void Step()
{
    StepCount& steps = Steps();
    // With a stop at 3, two steps are done and the third is counted but not begun. This holds only
    // while each caller calls Step() before its system call.
    if (++steps.taken == steps.stopAt) StopNow();
}

}  // namespace file_system

using file_system::IsSeparator;

FileKind KindOf(const std::string& path, uint64_t* size)
{
    // Set before the early return, so that an empty path gives 0 and not whatever the caller's
    // variable held.
    if (size) *size = 0;
    if (path.empty()) return FileKind::kMissing;
    return file_system::KindAt(path, size);
}

bool PathExists(const std::string& path) { return !path.empty() && file_system::AnythingAt(path); }

bool ReadWholeFile(const std::string& path, size_t limit, std::string* bytes, std::string* error)
{
    bytes->clear();
    uint64_t size = 0;
    FileKind kind = KindOf(path, &size);
    if (kind != FileKind::kRegular) {
        *error = file_system::NotAFile(kind);
        return false;
    }
    // A file of exactly `limit` bytes passes, which lets WriteFileIfChanged give the expected size
    // as the limit.
    if (size > limit) {
        *error = file_system::TooLarge(size, limit);
        return false;
    }
    const bool good = file_system::ReadRegularFile(path, limit, bytes, error);
    // Blocks read before a failure may be in `bytes` already; the caller gets the whole content or
    // nothing.
    if (!good) bytes->clear();
    return good;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error)
{
    // A name no other file has, made new: never a file or link someone left under a known name.
    std::string partial;
    // The first pass runs because `partial` is still empty. For "a.cfg" it tries
    // "a.cfg.1.partial", then "a.cfg.2.partial" when a stopped run left the first behind. Should a
    // name be taken after this look, CreateNewFile fails instead of writing into it.
    for (unsigned number = 1; partial.empty() || PathExists(partial); ++number)
        partial = path + "." + std::to_string(number) + file_system::kPartialSuffix;
    if (!CreateNewFile(partial, bytes, error)) return false;
    if (!file_system::RenameOver(partial, path, error)) {
        // The removal's own fault goes to `ignored`, so that `error` keeps the reason the rename
        // failed.
        std::string ignored;
        RemoveFile(partial, &ignored);
        return false;
    }
    return true;
}

bool WriteFileIfChanged(const std::string& path, std::string_view bytes, std::string* error, bool* written)
{
    if (written) *written = false;
    uint64_t size = 0;
    // A different size settles it without reading. A file that cannot be read falls through to the
    // write, and `error` then tells of the write alone.
    if (KindOf(path, &size) == FileKind::kRegular && size == bytes.size()) {
        std::string old, ignored;
        if (ReadWholeFile(path, bytes.size(), &old, &ignored) && old == bytes) return true;
    }
    if (!WriteWholeFile(path, bytes, error)) return false;
    if (written) *written = true;
    return true;
}

bool MakeDirectories(const std::string& path, std::string* error)
{
    FileKind kind = KindOf(path);
    if (kind == FileKind::kDirectory) return true;
    if (kind != FileKind::kMissing) {
        *error =
            "cannot be made a folder: " + file_system::NotAFile(kind == FileKind::kRegular ? FileKind::kOther : kind);
        if (kind == FileKind::kRegular) *error = "cannot be made a folder: a file of that name is there";
        return false;
    }
    const std::string parent = ParentPath(path);
    // For "a/b/c" with only "a" there, the calls go down to "a", then make "a/b" and "a/b/c" on
    // the way back. An empty parent is a bare name's; a parent equal to the path is the root's,
    // where the recursion would otherwise never end.
    if (!parent.empty() && parent != path && !MakeDirectories(parent, error)) return false;
    return file_system::MakeFolder(path, error);
}

bool ListDirectory(const std::string& path, std::vector<std::string>* names, std::string* error)
{
    names->clear();
    if (!file_system::FolderNames(path, names, error)) return false;
    std::sort(names->begin(), names->end());
    return true;
}

// Contents go before their folder, since RemoveFolder takes only an empty one. The first failure
// ends it with the rest still in place, and a later call goes on from there.
bool RemoveTree(const std::string& path, std::string* error)
{
    switch (file_system::StandingAt(path)) {
    case file_system::Standing::kNothing:
        return true;
    case file_system::Standing::kFile:
        return RemoveFile(path, error);
    case file_system::Standing::kFolder: {
        std::vector<std::string> names;
        if (!ListDirectory(path, &names, error)) return false;
        for (const std::string& name : names) {
            if (!RemoveTree(JoinPath(path, name), error)) return false;
        }
        break;
    }
    case file_system::Standing::kFolderLink:
        break;
    }
    return file_system::RemoveFolder(path, error);
}

bool IsAbsolutePath(const std::string& path)
{
    if (!path.empty() && IsSeparator(path[0])) return true;
    // "C:\x" is absolute; "C:x" is not, for it depends on the drive's current folder.
    return file_system::DriveLength(path) == 2 && path.size() >= 3 && IsSeparator(path[2]);
}

// The test for an empty `a` must come before the drive test: where there are no drives the length
// is 0, which would equal the size of an empty `a`.
std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty() || IsAbsolutePath(b)) return b;
    if (b.empty()) return a;
    // A drive alone ("C:", the folder of "C:paths.kit") is that drive's current folder, which
    // "C:paths" lies in: "C:\paths" would be at the drive's root.
    if (file_system::DriveLength(a) == a.size()) return a + b;
    return IsSeparator(a.back()) ? a + b : a + file_system::Separator() + b;
}

std::string ParentPath(const std::string& path)
{
    size_t end = path.size();
    while (end > 1 && IsSeparator(path[end - 1])) --end;  // "a/b/" is b's path
    size_t cut = end;
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    const size_t drive = file_system::DriveLength(path);
    if (cut == 0) return path.substr(0, drive);  // a bare name has no folder; "C:name" has "C:"
    // `cut` stands just after a separator, so cut - 1 is in range. A run of separators counts as
    // one: "a//b/" has its end at 4, its cut at 3 and folderEnd at 1, which gives "a".
    size_t folderEnd = cut - 1;
    while (folderEnd > 0 && IsSeparator(path[folderEnd - 1])) --folderEnd;
    if (folderEnd == 0) return path.substr(0, 1);                            // the root
    if (drive != 0 && folderEnd == drive) return path.substr(0, drive + 1);  // "C:\"
    return path.substr(0, folderEnd);
}

std::string FileName(const std::string& path)
{
    size_t end = path.size();
    while (end > 1 && IsSeparator(path[end - 1])) --end;
    size_t cut = end;
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    // "C:name" gives "name". The root "/" keeps its end at 1 and its cut at 1, and so gives an
    // empty name.
    if (cut == 0) cut = file_system::DriveLength(path);
    return path.substr(cut, end - cut);
}

bool IsWithin(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty()) return false;
    if (path == folder) return true;
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    // A common beginning is not enough: "/kits/ab" starts with "/kits/a" but goes on with "b", not
    // a separator. A folder that ends in a separator, as the root does, has that boundary already.
    return IsSeparator(folder.back()) || IsSeparator(path[folder.size()]);
}

}  // namespace gaugekit
