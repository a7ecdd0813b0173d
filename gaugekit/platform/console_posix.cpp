// console_posix.cpp - gaugekit: the command line and the console on POSIX systems, UTF-8 bytes as
// they are.
#include "platform/console.h"

#include <stdio.h>

#include "platform/console_lines.h"

namespace gaugekit {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrintOut(std::string_view text)
{
    const std::string lines = ConsoleLines(text);
    fwrite(lines.data(), 1, lines.size(), stdout);
    fflush(stdout);
}

void PrintError(std::string_view text)
{
    const std::string lines = ConsoleLines(text);
    fwrite(lines.data(), 1, lines.size(), stderr);
    fflush(stderr);
}

bool ConsoleIsOwn() { return false; }

void WaitForKey() {}

}  // namespace gaugekit
