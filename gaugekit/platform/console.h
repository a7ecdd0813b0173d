// console.h - gaugekit: its command line and its messages, in UTF-8 on every system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

// The program's arguments after its own name, as UTF-8. On Windows they are read anew from the
// wide command line: the narrow argv holds only what the ANSI code page can spell.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Writes UTF-8 text to the standard output or error, each line broken between words to fit a
// console of 80 columns (console_lines.h): to a Windows console as wide characters, so that any
// name shows as it is spelt; to a file or a pipe as the UTF-8 bytes themselves, broken alike, so
// that a log reads as the console did.
void PrintOut(std::string_view text);
void PrintError(std::string_view text);
// The same, each line as it is: for what a script reads line by line, as the bench's listings and
// messages, which name whole paths.
void PrintOutUnbroken(std::string_view text);
void PrintErrorUnbroken(std::string_view text);

// True when the console gaugekit writes to was opened for gaugekit alone, as when a kit file is
// dropped onto it in Explorer: that window closes the moment gaugekit ends. False when gaugekit
// shares a console with the shell that started it, has none, or runs on any other system.
bool ConsoleIsOwn();

// Says "Press any key to close this window." and waits for a key in the console.
void WaitForKey();

}  // namespace gaugekit
