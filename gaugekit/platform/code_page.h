// code_page.h - the ANSI code page: what Notepad saves as "ANSI", and what the simulator reads an
// aircraft's panel.cfg in. It is the system's own on Windows (GetACP), and Windows-1252 elsewhere,
// the code page of Western Windows systems, for the files gaugekit makes there to be handed on.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>

namespace gaugekit {

// Its number, as messages give it: 1252 on Western Windows systems and off Windows.
unsigned AnsiCodePage();
// Text in the ANSI code page as UTF-8: every byte stands for some character.
std::string AnsiToUtf8(std::string_view bytes);
// UTF-8 text in the ANSI code page. False when a character has no form there: `missing` (when
// given) gets the first such, and `bytes` has "?" in the place of each.
bool Utf8ToAnsi(std::string_view text, std::string* bytes, uint32_t* missing = nullptr);

}  // namespace gaugekit
