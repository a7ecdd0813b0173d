// panelbench_console_test.cpp - panelbench.exe in a console, under a virtual display, where Wine's
// consoles are windows with a keyboard. In a console of its own, as Windows gives the bench started
// from Explorer for a panel file dropped onto it, what it said stays on screen with "Press any key
// to close this window." until a key is pressed; in a console it shares with the program that
// started it, it says it there and ends at once. Either way a path in Greek and Cyrillic shows as
// it is spelt: the console is written in wide characters.
#include "bench_test_support.h"
#include "test_support.h"

namespace {

const std::string kPause = "Press any key to close this window.";

// The bench on a panel file that is not there, in a folder named outside every ANSI code page.
std::string MissingPanel() { return WorkPath("Ελένη Παπαδοπούλου, Мои панели.panel"); }
std::string Refusal() { return "panelbench: cannot read the panel file " + MissingPanel() + ": 2: "; }

// The screen of the console this process is attached to, its rows one after another, so that a
// line longer than a row reads on unbroken.
std::string Screen()
{
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(out, &info);
    std::wstring text(static_cast<size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD got = 0;
    ReadConsoleOutputCharacterW(out, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &got);
    CloseHandle(out);
    text.resize(got);
    text.erase(text.find_last_not_of(L' ') + 1);  // the empty rows below
    return Utf8(text);
}

// Starts the bench on `arguments`, in a console of its own or in this program's, with its
// standard handles those of that console.
PROCESS_INFORMATION StartBench(const std::string& arguments, bool ownConsole)
{
    std::wstring line = Wide(Quoted(Bench()) + " " + arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE input = INVALID_HANDLE_VALUE, output = INVALID_HANDLE_VALUE;
    if (!ownConsole) {
        // This program's own standard handles are CTest's: the bench gets the console's.
        input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                            OPEN_EXISTING, 0, nullptr);
        output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                             OPEN_EXISTING, 0, nullptr);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    PROCESS_INFORMATION process = {};
    EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, !ownConsole, ownConsole ? CREATE_NEW_CONSOLE : 0,
                               nullptr, nullptr, &startup, &process))
        << "error " << GetLastError();
    if (!ownConsole) {
        CloseHandle(input);
        CloseHandle(output);
    }
    return process;
}

DWORD EndOf(PROCESS_INFORMATION& process)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the bench did not end within 10 s";
        TerminateProcess(process.hProcess, STILL_ACTIVE);
    }
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(ConsoleTest, InAConsoleOfItsOwnTheMessageStaysUntilAKeyIsPressed)
{
    FreeConsole();
    PROCESS_INFORMATION bench = StartBench(Quoted(MissingPanel()), true);
    // Not attached meanwhile: a console this program shares is not the bench's own.
    ASSERT_EQ(WaitForSingleObject(bench.hProcess, 2000), static_cast<DWORD>(WAIT_TIMEOUT))
        << "it ended without waiting for a key, with " << EndOf(bench);
    ASSERT_TRUE(AttachConsole(bench.dwProcessId)) << "error " << GetLastError();
    const std::string screen = Screen();
    FreeConsole();
    EXPECT_NE(screen.find(Refusal()), std::string::npos) << screen;
    EXPECT_NE(screen.find(kPause), std::string::npos) << screen;
    EXPECT_LT(screen.find(Refusal()), screen.find(kPause));
    PressAKeyIn(bench.dwProcessId);
    EXPECT_EQ(EndOf(bench), 2u);
}

TEST(ConsoleTest, InAConsoleItSharesItSaysItThereAndEndsAtOnce)
{
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << "error " << GetLastError();
    PROCESS_INFORMATION bench = StartBench(Quoted(MissingPanel()), false);
    EXPECT_EQ(EndOf(bench), 2u);
    const std::string screen = Screen();
    FreeConsole();
    EXPECT_NE(screen.find(Refusal()), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kPause), std::string::npos) << screen;
}

}  // namespace
