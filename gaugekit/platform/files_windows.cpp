// files_windows.cpp - gaugekit's file layer on Windows: every path turned into wide characters for
// the W functions, past MAX_PATH in the "\\?\" form.
#include <windows.h>

#include <algorithm>

#include "kit/names.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "kit/utf8_wide.h"

namespace gaugekit {
namespace {

using file_system::NotAFile;
using file_system::Step;
using file_system::TooLarge;

// The path as the file functions take it: past MAX_PATH characters (less the room CreateDirectoryW
// keeps for a file's name) only in the "\\?\" form, whole and with backslashes, which every Windows
// from XP on reads without that limit.
std::wstring SystemPath(const std::string& path)
{
    // Wide text short enough, or already in the "\\?\" form, goes through unchanged. With MAX_PATH
    // at 260 the bound is 248: a path of 247 characters is passed as it stands, one of 248 is
    // rewritten.
    std::wstring wide = Wide(path);
    constexpr size_t kShortPathMax = MAX_PATH - 12;
    if (wide.size() < kShortPathMax || wide.compare(0, 4, L"\\\\?\\") == 0) return wide;
    // Asked with no buffer, GetFullPathNameW gives the size with the closing null; the second call
    // gives the length without it, so the resize drops the null. The path must be made whole here
    // because Windows resolves neither "..", "/" nor relative names behind "\\?\".
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // No full path to be had: the path goes on as given, and the file function it is passed to
    // reports the failure.
    if (length == 0) return wide;
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    full.resize(length);
    // A network path needs its own prefix: "\\server\share\f" becomes "\\?\UNC\server\share\f",
    // its first two backslashes dropped.
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// The system's message for an error code, cut so that it can end a longer sentence: "Access is
// denied.\r\n" becomes "Access is denied". A code without a message gives "error " and its number.
std::string SystemText(DWORD code)
{
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to memory of its own through the buffer
    // argument, hence the cast, and LocalFree must release it. IGNORE_INSERTS leaves marks like %1
    // as text, since no arguments are passed for them.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length ? Narrow(std::wstring(buffer, length)) : "error " + std::to_string(code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

namespace file_system {

char Separator() { return '\\'; }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "C:\x" gives 2 and "\\server\x" gives 0; only the colon is looked at, not the character before
// it.
size_t DriveLength(const std::string& path) { return path.size() >= 2 && path[1] == ':' ? 2 : 0; }

// Appends to *bytes, so what it already holds counts toward the limit, and after a failure the
// pieces read so far stay in it. *error is written only on failure.
bool ReadRegularFile(const std::string& path, size_t limit, std::string* bytes, std::string* error)
{
    // Sharing for writing lets a file be read that another program holds open for writing; without
    // it the open would fail.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = "cannot be read: " + SystemText(GetLastError());
        return false;
    }
    // Pipes, consoles and devices open like files but may block or never end, so they are turned
    // away before the first read.
    bool good = GetFileType(file) == FILE_TYPE_DISK;
    if (!good) *error = NotAFile(FileKind::kOther);
    char buffer[65536];
    // The limit is checked before each append: with a limit of 100000, a file of 105536 bytes
    // passes its first 65536 and is refused at the next 40000. Exactly the limit is accepted.
    while (good) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            *error = "cannot be read: " + SystemText(GetLastError());
            good = false;
        } else if (got == 0) {
            // A successful read of no bytes is the end of the file.
            break;
        } else if (bytes->size() + got > limit) {
            *error = TooLarge(bytes->size() + got, limit);  // it grew since it was looked at
            good = false;
        } else {
            bytes->append(buffer, got);
        }
    }
    CloseHandle(file);
    return good;
}

// A name that is already there counts as success, so the call can be repeated. A missing parent
// folder is not made and comes back as an error.
bool MakeFolder(const std::string& path, std::string* error)
{
    Step();
    if (!CreateDirectoryW(SystemPath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        *error = "cannot be made: " + SystemText(GetLastError());
        return false;
    }
    return true;
}

bool FolderNames(const std::string& path, std::vector<std::string>* names, std::string* error)
{
    WIN32_FIND_DATAW found;
    // The search call already delivers the first entry, which is why the loop below handles an
    // entry before it asks for the next.
    HANDLE search = FindFirstFileW(SystemPath(JoinPath(path, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        *error = "cannot be listed: " + SystemText(GetLastError());
        return false;
    }
    do {
        std::string name = Narrow(found.cFileName);
        // The folder itself and its parent are left out; a caller walking down the tree would
        // otherwise go round in circles.
        if (name != "." && name != "..") names->push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

Standing StandingAt(const std::string& path)
{
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    // This test must come first: INVALID_FILE_ATTRIBUTES has all bits set and would pass for a
    // linked folder below.
    if (attributes == INVALID_FILE_ATTRIBUTES) return Standing::kNothing;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Standing::kFile;
    // A linked folder goes as a link: what it points to stays.
    return attributes & FILE_ATTRIBUTE_REPARSE_POINT ? Standing::kFolderLink : Standing::kFolder;
}

// Windows removes only an empty folder, and of a linked folder just the link. Unlike in
// RemoveFile, a missing one is an error.
bool RemoveFolder(const std::string& path, std::string* error)
{
    Step();
    if (!RemoveDirectoryW(SystemPath(path).c_str())) {
        *error = "cannot be removed: " + SystemText(GetLastError());
        return false;
    }
    return true;
}

bool RenameOver(const std::string& from, const std::string& to, std::string* error)
{
    Step();
    // Without MOVEFILE_COPY_ALLOWED a file is never moved to another volume by copying, which
    // could leave a half-written target; such a move fails instead.
    if (!MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *error = "cannot be written: " + SystemText(GetLastError());
        return false;
    }
    return true;
}

void StopNow()
{
    // Ends the process without running exit handlers, static destructors or the modules' detach
    // code, so buffered output is lost. ExitProcess is reached only if that call fails.
    TerminateProcess(GetCurrentProcess(), 137);
    ExitProcess(137);
}

// Sets *size only for a regular file; `size` may be null.
FileKind KindAt(const std::string& path, uint64_t* size)
{
    // CON, NUL, COM1... open a device whatever folder and extension they are given.
    if (IsDeviceName(DeviceStem(FileName(path))) || path.compare(0, 4, "\\\\.\\") == 0 ||
        path.compare(0, 4, "//./") == 0)
        return FileKind::kOther;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        DWORD code = GetLastError();
        // Only these codes mean that nothing is there. Another failure, such as denied access,
        // gives kOther, so that a file which cannot be examined is not taken for a missing one.
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME
                   ? FileKind::kMissing
                   : FileKind::kOther;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::kDirectory;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return FileKind::kOther;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined: high 1 and low 5
    // give 4294967301.
    if (size) *size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FileKind::kRegular;
}

bool AnythingAt(const std::string& path)
{
    // The attributes are those of the name itself, so a link whose target is gone still counts as
    // something.
    return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace file_system

// Either the whole content is written and flushed under a new name, or the file made here is
// deleted again. A name already taken fails at the open, before the deletion, and keeps its file.
bool CreateNewFile(const std::string& path, std::string_view bytes, std::string* error)
{
    Step();
    // CREATE_NEW refuses any name that is there, a link included.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = "cannot be written: " + SystemText(GetLastError());
        return false;
    }
    size_t done = 0;
    DWORD code = 0;
    // Pieces of at most 1 MiB fit WriteFile's 32-bit count; a short write goes on from where it
    // stopped. Empty content skips the loop and leaves an empty file.
    while (code == 0 && done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20)), wrote = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr))
            code = GetLastError();
        else if (wrote == 0)
            code = ERROR_DISK_FULL;  // nothing written and no fault: no room left for the rest
        done += wrote;
    }
    if (code == 0) {
        Step();
        if (!FlushFileBuffers(file)) code = GetLastError();
    }
    // An earlier error is kept as the cause. The handle must be closed before the deletion,
    // because it was opened without sharing and would block it.
    if (!CloseHandle(file) && code == 0) code = GetLastError();
    if (code != 0) {
        DeleteFileW(SystemPath(path).c_str());
        *error = "cannot be written: " + SystemText(code);
        return false;
    }
    return true;
}

bool MoveToFreeName(const std::string& from, const std::string& to, std::string* error)
{
    Step();
    // With no MOVEFILE_REPLACE_EXISTING the move itself fails on a taken name, so no separate
    // check is needed that another program could overtake.
    if (!MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        *error = "cannot be renamed: " + SystemText(GetLastError());
        return false;
    }
    return true;
}

// NTFS keeps its names in its own journal, and MOVEFILE_WRITE_THROUGH has each rename reach the disk.
bool SyncFolder(const std::string&, std::string*)
{
    Step();
    return true;
}

bool IsPlainFile(const std::string& path)
{
    if (KindOf(path) != FileKind::kRegular) return false;
    // A second look at the name's own attributes turns away links and every other reparse point; a
    // file gone in between gives false.
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Empty when nothing holds the file, and also when it is missing or read-only; otherwise the
// system's reason.
std::string InUseReason(const std::string& path)
{
    // Asking for no sharing makes the open fail while another handle has the file open for
    // reading, writing or deleting. Nothing is changed by the attempt, and a link is tried itself,
    // not its target.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return std::string();
    }
    // Kept at once, because IsReadOnly makes a system call that can replace the last error.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::string();
    // A read-only file cannot be opened for writing either; it is said as such elsewhere.
    if (code == ERROR_ACCESS_DENIED && IsReadOnly(path)) return std::string();
    return SystemText(code);
}

bool IsReadOnly(const std::string& path)
{
    DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    // Without the first test a missing file would count as read-only, its attributes having all
    // bits set.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

FolderLock::~FolderLock()
{
    // -1 is INVALID_HANDLE_VALUE as a number: no lock is held.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // and the file goes with it
}

bool FolderLock::Take(const std::string& folder, std::string* error)
{
    // The open handle is the lock, not the file's presence: OPEN_ALWAYS also takes over a file
    // left behind, while a second taker gets a sharing violation.
    const std::string path = JoinPath(folder, kLockFileName);
    // Shared with nobody, and removed by the system when its holder closes it or is stopped.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        *error = code == ERROR_SHARING_VIOLATION
                     ? folder + ": another run of gaugekit is writing into this folder; run again when it has ended"
                     : path + ": cannot be made: " + SystemText(code);
        return false;
    }
    // Set only on success, so a failed Take leaves the destructor nothing new to close.
    path_ = path;
    handle_ = reinterpret_cast<intptr_t>(file);
    return true;
}

bool RemoveFile(const std::string& path, std::string* error)
{
    Step();
    // A file already gone counts as removed; a missing folder on the way to it is
    // ERROR_PATH_NOT_FOUND and stays an error.
    if (!DeleteFileW(SystemPath(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        *error = "cannot be removed: " + SystemText(GetLastError());
        return false;
    }
    return true;
}

// Empty only if no full path can be formed; each later failure falls back to that full path, with
// links unresolved.
std::string RealPath(const std::string& path)
{
    std::wstring wide = Wide(path);
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return std::string();
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    // Trailing separators go next, but three characters stay: "C:\data\" becomes "C:\data", while
    // "C:\" keeps its backslash, without which it would mean the drive's current folder.
    full.resize(length);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    // Where links and junctions lead, on the Windows versions that can say it (Vista on); XP, which
    // has no such call, keeps the full path.
    typedef DWORD(WINAPI * FinalPathFunction)(HANDLE, wchar_t*, DWORD, DWORD);
    // Looked up once at run time; a direct import would keep the program from starting on XP.
    static const FinalPathFunction finalPath = reinterpret_cast<FinalPathFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (!finalPath) return Narrow(full);
    // Access 0 is enough to ask for the name, so a file that may not be read can still be
    // resolved. A folder opens only with BACKUP_SEMANTICS.
    HANDLE file = CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Narrow(full);
    std::wstring final(32768, L'\0');
    length = finalPath(file, &final[0], static_cast<DWORD>(final.size()), 0);
    CloseHandle(file);
    // A result not below the buffer's size is the size needed, not a path written.
    if (length == 0 || length >= final.size()) return Narrow(full);
    final.resize(length);
    // Tested before the shorter prefix, which matches too and would leave "UNC\server\share"
    // instead of "\\server\share".
    if (final.compare(0, 8, L"\\\\?\\UNC\\") == 0) return Narrow(L"\\\\" + final.substr(8));
    if (final.compare(0, 4, L"\\\\?\\") == 0) return Narrow(final.substr(4));
    return Narrow(final);
}

}  // namespace gaugekit
