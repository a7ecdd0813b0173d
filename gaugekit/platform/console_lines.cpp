// console_lines.cpp - long lines broken between words for the console.
#include "platform/console_lines.h"

#include <algorithm>

#include "kit/utf8.h"

namespace gaugekit {

std::string ConsoleLines(std::string_view text, size_t columns)
{
    std::string shown;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        const bool ended = end != text.npos;
        if (!ended) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A line's own indent is kept, and never broken at; nor is what comes before its first ": ",
        // the file a message is on ("C:\My kits\panel.kit:3"), whose name may hold spaces.
        const size_t own = line.find_first_not_of(' ') == line.npos ? 0 : line.find_first_not_of(' ');
        const std::string further(own + 2, ' ');
        size_t keep = std::max(own, line.find(": ") == line.npos ? 0 : line.find(": "));
        std::string indent;
        while (CodePoints(line) + indent.size() > columns) {
            // The last space that ends a piece within the room; else the first after it, for a word
            // longer than a line stays whole.
            size_t at = 0, space = line.npos;
            for (size_t count = 0; at < line.size() && count + indent.size() < columns; ++count) {
                NextCodePoint(line, &at);
                if (at > keep && at < line.size() && line[at] == ' ') space = at;
            }
            if (space == line.npos) space = line.find(' ', at);
            if (space == line.npos) break;
            shown += indent;
            shown += line.substr(0, space);
            shown += '\n';
            const size_t next = line.find_first_not_of(' ', space);
            line = line.substr(next == line.npos ? line.size() : next);
            indent = further;
            keep = 0;
        }
        shown += indent;
        shown += line;
        if (ended) shown += '\n';
    }
    return shown;
}

}  // namespace gaugekit
