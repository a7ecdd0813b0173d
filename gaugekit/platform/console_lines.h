// console_lines.h - text as a console of 80 columns shows it whole: the Windows console breaks a
// longer line at its 80th character, in the middle of a word, and a line of exactly 80 leaves an
// empty one below.
#pragma once

#include <stddef.h>

#include <string>
#include <string_view>

namespace gaugekit {

constexpr size_t kConsoleColumns = 79;

// Each line of the text longer than `columns` characters broken at its last space within them, the
// lines it continues on indented two spaces further than it; a word longer than a line stays whole,
// and so does what stands before a line's first ": " (the file and line a message is on).
std::string ConsoleLines(std::string_view text, size_t columns = kConsoleColumns);

}  // namespace gaugekit
