// message_text.h - what the bench prints is text only: names and lines from panel files and
// modules may hold any bytes, and a control character or a stray byte must never reach a console
// raw, where it could move the cursor, clear the screen or cut the line short.
#pragma once

#include <string>
#include <string_view>

// `bytes` with every character that is not text written as an escape: tab, line feed and carriage
// return as \t, \n and \r, any other control character (C0, DEL, C1) and any byte that is not
// part of valid UTF-8 as \xNN. Letters of any script stay as they are.
std::string TextOnly(std::string_view bytes);
// In double quotes, a quote and a backslash inside escaped with a backslash, the rest as TextOnly.
std::string QuotedText(std::string_view text);
