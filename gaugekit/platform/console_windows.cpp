// console_windows.cpp - gaugekit: the command line and the console on Windows, in wide characters.
#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

// after windows.h, whose types it uses
#include <shellapi.h>

#include "kit/utf8_wide.h"
#include "platform/console_lines.h"

namespace gaugekit {

namespace {

void Print(DWORD which, FILE* stream, std::string_view text)
{
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        fflush(stream);
        const std::wstring wide = Wide(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    // Bytes as they are, "\n" included: a log or a pipe reads the same on every system.
    _setmode(_fileno(stream), _O_BINARY);
    fwrite(text.data(), 1, text.size(), stream);
    fflush(stream);
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Narrow(wide[i]));
        // A folder typed as "C:\FS98\Panel\" reaches a program as C:\FS98\Panel" (the backslash
        // takes the closing quote for a quote of the name): no Windows name holds a quote.
        if (arguments.back().size() > 1 && arguments.back().back() == '"') {
            arguments.back().back() = '\\';
        }
    }
    LocalFree(wide);
    return arguments;
}

void PrintOut(std::string_view text) { Print(STD_OUTPUT_HANDLE, stdout, ConsoleLines(text)); }

void PrintError(std::string_view text) { Print(STD_ERROR_HANDLE, stderr, ConsoleLines(text)); }

void PrintOutUnbroken(std::string_view text) { Print(STD_OUTPUT_HANDLE, stdout, text); }

void PrintErrorUnbroken(std::string_view text) { Print(STD_ERROR_HANDLE, stderr, text); }

bool ConsoleIsOwn()
{
    DWORD processes[2] = {0, 0};
    // Our own process and the shell's when started from a console; ours alone when Windows opened
    // the console for us; none when there is no console at all.
    return GetConsoleProcessList(processes, 2) == 1;
}

void WaitForKey()
{
    PrintOut("Press any key to close this window.\n");
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) return;
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
}

}  // namespace gaugekit
