// stuck_entry.cpp - STUCK's entry point, in place of the frame's DllMain: it never returns, as an
// entry that waits for something that never comes. The system's loader holds its lock meanwhile.
#include <windows.h>

extern "C" BOOL WINAPI StuckEntry(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/)
{
    for (;;) Sleep(1000);
}
