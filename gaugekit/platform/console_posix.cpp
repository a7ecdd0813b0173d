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

namespace {

void Print(FILE* stream, std::string_view text)
{
    fwrite(text.data(), 1, text.size(), stream);
    fflush(stream);
}

}  // namespace

void PrintOut(std::string_view text) { Print(stdout, ConsoleLines(text)); }

void PrintError(std::string_view text) { Print(stderr, ConsoleLines(text)); }

void PrintOutUnbroken(std::string_view text) { Print(stdout, text); }

void PrintErrorUnbroken(std::string_view text) { Print(stderr, text); }

bool ConsoleIsOwn() { return false; }

void WaitForKey() {}

}  // namespace gaugekit
