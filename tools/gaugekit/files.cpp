// files.cpp - gaugekit's file layer: the wide-character functions on Windows, POSIX elsewhere.
#include "files.h"

#include <algorithm>

#include "names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gaugekit {
namespace {

// Beside the file it becomes; a kit's names never end so, so it meets no file of a kit.
constexpr char kPartialSuffix[] = ".partial";

bool IsSeparator(char c)
{
#ifdef _WIN32
    // Windows takes both slashes, so paths that mix them are split correctly.
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

#ifdef _WIN32
constexpr char kSeparator = '\\';

std::wstring Wide(const std::string& text)
{
    if (text.empty()) return std::wstring();
    // The first call measures and the second fills. The size is passed explicitly, so neither
    // counts a terminating zero. A failed measurement gives an empty string.
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// The path as the file functions take it: past MAX_PATH characters (less the room CreateDirectoryW
// keeps for a file's name) only in the "\\?\" form, whole and with backslashes, which every Windows
// from XP on reads without that limit.
std::wstring SystemPath(const std::string& path)
{
    std::wstring wide = Wide(path);
    // MAX_PATH is 260, so paths of 248 characters and more take the long form. Shorter ones, and
    // those already carrying the prefix, pass unchanged.
    constexpr size_t kShortPathMax = MAX_PATH - 12;
    if (wide.size() < kShortPathMax || wide.compare(0, 4, L"\\\\?\\") == 0) return wide;
    // Called without a buffer, the function returns the size with the terminating zero; the second
    // call returns the length without it, and the resize drops the spare character. The path must
    // be made whole here because Windows does not resolve "." or ".." or turn slashes once the
    // prefix is there.
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return wide;
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    full.resize(length);
    // A network path needs its own form: \\server\share becomes \\?\UNC\server\share, its two
    // leading backslashes replaced.
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string Narrow(const std::wstring& wide)
{
    if (wide.empty()) return std::string();
    int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], length, nullptr, nullptr);
    return text;
}

std::string SystemText(DWORD code)
{
    wchar_t* buffer = nullptr;
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A code the system has no text for still gives a message, such as "error 1234".
    std::string text = length ? Narrow(std::wstring(buffer, length)) : "error " + std::to_string(code);
    if (buffer) LocalFree(buffer);
    // System messages end in a full stop and a line break, which would break up the line they are
    // put into.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

#else
constexpr char kSeparator = '/';

std::string SystemText(int code) { return strerror(code); }
#endif

}  // namespace

// Tells what a path leads to, following links on POSIX. The size is 0 unless the result is a
// regular file, and size may be null.
FileKind KindOf(const std::string& path, uint64_t* size)
{
    if (size) *size = 0;
    if (path.empty()) return FileKind::kMissing;
#ifdef _WIN32
    // CON, NUL, COM1... open a device whatever folder and extension they are given.
    if (IsDeviceName(DeviceStem(FileName(path))) || path.compare(0, 4, "\\\\.\\") == 0 ||
        path.compare(0, 4, "//./") == 0)
        return FileKind::kOther;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        DWORD code = GetLastError();
        // Only errors that say nothing is there count as missing. Others, such as a refused
        // access, give kOther, so MakeDirectories reports the path and does not try to make it.
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME
                   ? FileKind::kMissing
                   : FileKind::kOther;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::kDirectory;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return FileKind::kOther;
    // Windows gives the size in two halves; the high one must be widened before the shift, or its
    // bits would be lost. High 1 and low 0 make 4294967296.
    if (size) *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FileKind::kRegular;
#else
    struct stat status;
    // stat follows links: a link to a folder is a folder here, and one whose target is gone is
    // missing.
    if (stat(path.c_str(), &status) != 0) return FileKind::kMissing;
    if (S_ISDIR(status.st_mode)) return FileKind::kDirectory;
    if (!S_ISREG(status.st_mode)) return FileKind::kOther;
    if (size) *size = static_cast<uint64_t>(status.st_size);
    return FileKind::kRegular;
#endif
}

bool PathExists(const std::string& path)
{
    if (path.empty()) return false;
#ifdef _WIN32
    return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat status;
    // lstat looks at the link itself, so a link that leads nowhere exists here although KindOf
    // calls it missing.
    return lstat(path.c_str(), &status) == 0;
#endif
}

namespace {

// Why a path of this kind cannot be read as a file; empty for a regular file.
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

}  // namespace

// Reads the file in pieces up to limit bytes, a file of exactly that size included. The kind and
// size are looked at first, for a clear message, and checked again on the open file, which may
// have changed in between. On failure bytes is empty and error tells why.
bool ReadWholeFile(const std::string& path, size_t limit, std::string* bytes, std::string* error)
{
    bytes->clear();
    uint64_t size = 0;
    FileKind kind = KindOf(path, &size);
    if (kind != FileKind::kRegular) {
        *error = NotAFile(kind);
        return false;
    }
    if (size > limit) {
        *error = TooLarge(size, limit);
        return false;
    }
#ifdef _WIN32
    // Another program may hold the file open for reading or writing meanwhile.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = "cannot be read: " + SystemText(GetLastError());
        return false;
    }
    // Asks the open handle, not the path, so the answer is about the very file that is read.
    bool good = GetFileType(file) == FILE_TYPE_DISK;
    if (!good) *error = NotAFile(FileKind::kOther);
    char buffer[65536];
    while (good) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            *error = "cannot be read: " + SystemText(GetLastError());
            good = false;
        } else if (got == 0) {
            // The end is where a read brings nothing, not where the size seen earlier says, so a
            // file that shrank is read correctly too.
            break;
        } else if (bytes->size() + got > limit) {
            *error = TooLarge(bytes->size() + got, limit);  // it grew since it was looked at
            good = false;
        } else {
            bytes->append(buffer, got);
        }
    }
    CloseHandle(file);
#else
    // Without blocking, so that a pipe put there since the look above cannot hang the open.
    int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        *error = "cannot be read: " + SystemText(errno);
        return false;
    }
    struct stat status;
    // fstat describes the file that was opened, even if the path has since been given to another.
    bool good = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (!good) *error = NotAFile(FileKind::kOther);
    char buffer[65536];
    while (good) {
        ssize_t got = read(file, buffer, sizeof buffer);
        // A signal broke off the call before any byte came; nothing is lost by reading again.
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
#endif
    // A failure midway leaves no partial contents that a caller could take for the file.
    if (!good) bytes->clear();
    return good;
}

// Writes to a neighbouring partial file and renames it over the target only when every byte is
// written and the file closed. Until then the target keeps its old contents, and a failure removes
// the partial file. The partial file lies in the same folder, so the rename does not cross to
// another volume.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error)
{
    const std::string partial = path + kPartialSuffix;
#ifdef _WIN32
    // No sharing while it is written; CREATE_ALWAYS empties a partial file left by a run that was
    // broken off.
    HANDLE file = CreateFileW(SystemPath(partial).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = "cannot be written: " + SystemText(GetLastError());
        return false;
    }
    size_t done = 0;
    bool good = true;
    while (good && done < bytes.size()) {
        // A DWORD holds 32 bits, so the bytes go out in pieces of at most 1 MiB, whatever their
        // total.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20)), wrote = 0;
        good = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    // Taken before CloseHandle, which may set another error code.
    DWORD code = good ? 0 : GetLastError();
    if (!CloseHandle(file) && good) {
        good = false;
        code = GetLastError();
    }
    // Must come after the close: the handle shares nothing, so the file could not be renamed while
    // it is open.
    if (good && !MoveFileExW(SystemPath(partial).c_str(), SystemPath(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        good = false;
        code = GetLastError();
    }
    if (!good) {
        DeleteFileW(SystemPath(partial).c_str());
        *error = "cannot be written: " + SystemText(code);
    }
    return good;
#else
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
            // A write of 0 bytes sets no errno, so EIO stands in; without this the loop could run
            // forever.
            code = wrote < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    // Some file systems report a failed write only at the close, so its result counts, but an
    // earlier error is the one kept.
    if (close(file) != 0 && code == 0) code = errno;
    if (code == 0 && rename(partial.c_str(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        unlink(partial.c_str());
        *error = "cannot be written: " + SystemText(code);
        return false;
    }
    return true;
#endif
}

// Leaves a file that already holds these bytes untouched, its time of change included. written,
// which may be null, tells whether the file was replaced.
bool WriteFileIfChanged(const std::string& path, std::string_view bytes, std::string* error, bool* written)
{
    if (written) *written = false;
    uint64_t size = 0;
    // Comparing sizes first spares reading a file that must differ.
    if (KindOf(path, &size) == FileKind::kRegular && size == bytes.size()) {
        std::string old, ignored;
        // An old file that cannot be read is no error here; it is simply written anew, and that
        // step reports its own failure.
        if (ReadWholeFile(path, bytes.size(), &old, &ignored) && old == bytes) return true;
    }
    if (!WriteWholeFile(path, bytes, error)) return false;
    if (written) *written = true;
    return true;
}

// Makes the missing parents first, by recursion: for "a/b/c" it goes up to the first folder that
// exists, then makes the rest on the way back. A folder already there is success.
bool MakeDirectories(const std::string& path, std::string* error)
{
    FileKind kind = KindOf(path);
    if (kind == FileKind::kDirectory) return true;
    if (kind != FileKind::kMissing) {
        *error = "cannot be made a folder: " + NotAFile(kind == FileKind::kRegular ? FileKind::kOther : kind);
        if (kind == FileKind::kRegular) *error = "cannot be made a folder: a file of that name is there";
        return false;
    }
    const std::string parent = ParentPath(path);
    // A single relative name has an empty parent, and a root is its own parent; either ends the
    // recursion.
    if (!parent.empty() && parent != path && !MakeDirectories(parent, error)) return false;
#ifdef _WIN32
    // Another process may have made the folder since the look above, so finding it there is no
    // failure.
    if (!CreateDirectoryW(SystemPath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        *error = "cannot be made: " + SystemText(GetLastError());
        return false;
    }
#else
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        *error = "cannot be made: " + SystemText(errno);
        return false;
    }
#endif
    return true;
}

// Gives bare names, without the folder's path, of files and folders alike, hidden ones included.
bool ListDirectory(const std::string& path, std::vector<std::string>* names, std::string* error)
{
    names->clear();
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(SystemPath(JoinPath(path, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        *error = "cannot be listed: " + SystemText(GetLastError());
        return false;
    }
    do {
        std::string name = Narrow(found.cFileName);
        // Were these two kept, RemoveTree would descend into the folder itself and its parent.
        if (name != "." && name != "..") names->push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
#else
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
#endif
    // The system's order differs between file systems; sorting by bytes gives the same list
    // everywhere.
    std::sort(names->begin(), names->end());
    return true;
}

// A file that is already gone counts as removed. A link to a file is removed itself, not its
// target.
bool RemoveFile(const std::string& path, std::string* error)
{
#ifdef _WIN32
    if (!DeleteFileW(SystemPath(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        *error = "cannot be removed: " + SystemText(GetLastError());
        return false;
    }
#else
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        *error = "cannot be removed: " + SystemText(errno);
        return false;
    }
#endif
    return true;
}

// Removes a file, or a folder with its contents from the bottom up. A missing path is success. The
// first failure stops it, and what was removed before stays removed.
bool RemoveTree(const std::string& path, std::string* error)
{
#ifdef _WIN32
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    // A linked folder goes as a link: what it points to stays.
    bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    // A link to a folder carries the directory attribute too, so it passes this line and goes to
    // RemoveDirectoryW below, without its contents being listed.
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return RemoveFile(path, error);
#else
    struct stat status;
    // lstat does not follow links, so a link to a folder is no folder here and is unlinked as a
    // file.
    if (lstat(path.c_str(), &status) != 0) return true;
    bool folder = S_ISDIR(status.st_mode);
    if (!folder) return RemoveFile(path, error);
#endif
    if (folder) {
        std::vector<std::string> names;
        // The names are gathered before anything is removed, so the removals cannot disturb the
        // listing.
        if (!ListDirectory(path, &names, error)) return false;
        for (const std::string& name : names) {
            if (!RemoveTree(JoinPath(path, name), error)) return false;
        }
    }
#ifdef _WIN32
    if (!RemoveDirectoryW(SystemPath(path).c_str())) {
        *error = "cannot be removed: " + SystemText(GetLastError());
        return false;
    }
#else
    if (rmdir(path.c_str()) != 0) {
        *error = "cannot be removed: " + SystemText(errno);
        return false;
    }
#endif
    return true;
}

// The whole path with links resolved, a form in which two paths can be compared as by IsWithin.
// For a path that does not exist, Windows gives the full path as spelt, POSIX an empty string.
std::string RealPath(const std::string& path)
{
#ifdef _WIN32
    std::wstring wide = Wide(path);
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return std::string();
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    full.resize(length);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    // Where links and junctions lead, on the Windows versions that can say it (Vista on); XP, which
    // has no such call, keeps the full path.
    typedef DWORD(WINAPI * FinalPathFunction)(HANDLE, wchar_t*, DWORD, DWORD);
    // Looked up by name at run time, since importing it directly would keep the program from
    // starting where the system lacks it. The static keeps the answer for later calls.
    static const FinalPathFunction finalPath = reinterpret_cast<FinalPathFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (!finalPath) return Narrow(full);
    // Access 0 asks for no right to the contents, just enough to query the path; a folder can be
    // opened only with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Narrow(full);
    std::wstring final(32768, L'\0');
    length = finalPath(file, &final[0], static_cast<DWORD>(final.size()), 0);
    CloseHandle(file);
    // If the buffer is too small the function returns the size it needs, so a length that does not
    // fit is a failure as much as 0 is.
    if (length == 0 || length >= final.size()) return Narrow(full);
    final.resize(length);
    // The answer comes with the long-path prefix. The network form is tested first, as the shorter
    // prefix matches it too and would leave "UNC\server".
    if (final.compare(0, 8, L"\\\\?\\UNC\\") == 0) return Narrow(L"\\\\" + final.substr(8));
    if (final.compare(0, 4, L"\\\\?\\") == 0) return Narrow(final.substr(4));
    return Narrow(final);
#else
    // With a null buffer realpath allocates the result, which must be freed here.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string result = resolved;
    free(resolved);
    return result;
#endif
}

bool IsAbsolutePath(const std::string& path)
{
    if (!path.empty() && IsSeparator(path[0])) return true;
#ifdef _WIN32
    // "C:\x" is absolute but "C:x" is not: it is relative to the current folder of that drive.
    return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
#else
    return false;
#endif
}

// An absolute b replaces a, and an empty side adds no separator: "a" and "b" give "a/b" on POSIX,
// as do "a/" and "b".
std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty() || IsAbsolutePath(b)) return b;
    if (b.empty()) return a;
    return IsSeparator(a.back()) ? a + b : a + kSeparator + b;
}

// Works on the text alone, without looking at the disk. "a/b/" gives "a", "a" gives an empty
// string, and "/a" gives "/".
std::string ParentPath(const std::string& path)
{
    size_t end = path.size();
    while (end > 1 && IsSeparator(path[end - 1])) --end;  // "a/b/" is b's path
    // cut ends just after the last separator before the name, or at 0 when there is none.
    size_t cut = end;
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    if (cut == 0) {
#ifdef _WIN32
        // "C:x" has no separator, yet its parent is the drive's current folder, "C:".
        if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
#endif
        return std::string();
    }
    size_t folderEnd = cut - 1;
    while (folderEnd > 0 && IsSeparator(path[folderEnd - 1])) --folderEnd;
    if (folderEnd == 0) return path.substr(0, 1);  // the root
#ifdef _WIN32
    // The separator stays for a drive's root: cut to "C:", the path would mean the drive's current
    // folder instead.
    if (folderEnd == 2 && path[1] == ':') return path.substr(0, 3);  // "C:\"
#endif
    return path.substr(0, folderEnd);
}

// The last part of the path, trailing separators ignored: "a/b/" gives "b", and the root "/" an
// empty string.
std::string FileName(const std::string& path)
{
    size_t end = path.size();
    while (end > 1 && IsSeparator(path[end - 1])) --end;
    size_t cut = end;
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
#ifdef _WIN32
    // The drive is not part of the name: "C:x" gives "x".
    if (cut == 0 && path.size() >= 2 && path[1] == ':') cut = 2;
#endif
    return path.substr(cut, end - cut);
}

// Compares text, case included, so both paths should be in the same form, as RealPath gives them.
// A folder lies within itself; an empty path or folder gives false.
bool IsWithin(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty()) return false;
    if (path == folder) return true;
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    // The match must end at a separator: "/kit2" starts with "/kit" but is not in it. A folder
    // that ends in one, such as "/", has met this already.
    return IsSeparator(folder.back()) || IsSeparator(path[folder.size()]);
}

}  // namespace gaugekit
