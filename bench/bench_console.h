// bench_console.h - what panelbench prints, and the console it prints to. Every line is text only
// (message_text.h); a console gets it as wide characters, so every name shows as it is spelt, and
// a file or a pipe as UTF-8, its lines ending in CR LF as Windows tools write them. Started from
// Explorer (a panel file dropped onto panelbench.exe), the console window is the bench's own and
// would close with it: HoldOwnConsole keeps what was said on screen until a key is pressed.
#pragma once

#include <string>

// "panelbench: MESSAGE" on the standard error.
void Say(const std::string& message);
// Lines of text for the standard output: the status line, a listing, the help.
void Show(const std::string& text);
// Lines of the bench's own text for the standard error, such as the usage after a refusal.
void ShowError(const std::string& text);
// When the console is the bench's own and anything was printed: says so and waits for a key.
void HoldOwnConsole();
