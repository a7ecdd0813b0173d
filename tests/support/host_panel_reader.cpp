// host_panel_reader.cpp - the tests' strict reader of the host's panel configuration.
#include "host_panel_reader.h"

#include <ctype.h>
#include <stdio.h>

#include <regex>
#include <set>
#include <sstream>

namespace test_reader {

namespace {

// Sorts a panel configuration line by line into blanks, comments, sections and keys, and gathers
// windows, their titles and gauges in maps keyed by window number. Titles and window sections may
// come in either order, so they are matched only after the last line, when the windows go to the
// panel in ascending order. The first fault ends the read, its line number in the error.
const std::regex kBlank(R"(^[ \t]*$)");
const std::regex kComment(R"(^[ \t]*(//|;).*$)");
const std::regex kSectionLine(R"(^[ \t]*\[[ \t]*([^\]]*[^\] \t])[ \t]*\][ \t]*$)");
// The key may not begin with "[" or ";", and the value may hold further "=" signs: "a = b=c" gives
// "a" and "b=c". Blanks around both are left out of the groups.
const std::regex kKeyLine(R"(^[ \t]*([^=;\[ \t][^=]*[^= \t]|[^=;\[ \t])[ \t]*=[ \t]*(.*[^ \t])?[ \t]*$)");
const std::regex kWindowNumber(R"(^window(\d+)$)", std::regex::icase);
const std::regex kGaugeKey(R"(^gauge(\d+)$)", std::regex::icase);
const std::regex kGaugeValue(
    R"(^([^,! \t][^,!]*[^,! \t]|[^,! \t])[ \t]*(?:![ \t]*([^,! \t][^,!]*[^,! \t]|[^,! \t]))?[ \t]*,[ \t]*(-?\d+)[ \t]*,[ \t]*(-?\d+)(?:[ \t]*,[ \t]*(\d+)[ \t]*,[ \t]*(\d+))?$)");

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// The number of "NN" when written as the host asks for it: two digits at least, no zero before more.
bool HostNumber(const std::string& digits, int* number)
{
    // Four digits at most, so std::stoi cannot overflow.
    if (digits.size() > 4) return false;
    *number = std::stoi(digits);
    // "07" and "100" pass, "7" and "007" do not, so each number has a single spelling.
    return digits.size() == 2 || (digits.size() > 2 && digits[0] != '0');
}

}  // namespace

// On false, `panel` may already hold the sections and windows taken before the fault.
bool ReadPanelConfig(const std::string& text, Panel* panel, std::string* error)
{
    *panel = Panel();
    std::map<int, Window> windows;
    std::map<int, int> titleLines, sectionLines;
    std::set<std::string> sectionNames;
    std::set<std::string> keys;  // of the current section
    std::string section;
    int window = -1;  // the window whose section this is
    int lineNumber = 0;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Holds lineNumber by reference, so the closing loop can point it back at an earlier line.
    auto fail = [&](const std::string& what) {
        std::ostringstream message;
        message << "line " << lineNumber << ": " << what;
        *error = message.str();
        return false;
    };
    while (start < text.size()) {
        ++lineNumber;
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        std::string line = text.substr(start, stop - start);
        // After a last line without a newline this lies past the end, which stops the loop.
        start = stop + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\r') != std::string::npos) return fail("a lone CR");
        if (line.find('\0') != std::string::npos) return fail("a NUL byte");
        std::smatch match;
        // Comments go first: "//gauge00=A, 0, 0" would also match as a key.
        if (std::regex_match(line, kBlank) || std::regex_match(line, kComment)) continue;
        if (std::regex_match(line, match, kSectionLine)) {
            section = match[1];
            if (!sectionNames.insert(Lower(section)).second) return fail("[" + section + "] a second time");
            panel->sections.push_back(section);
            keys.clear();
            // Stays -1 outside a window's section, where keys are checked only for form and
            // repetition.
            window = -1;
            std::smatch number;
            if (std::regex_match(section, number, kWindowNumber)) {
                if (!HostNumber(number[1], &window)) return fail("[" + section + "] is not how the host names it");
                sectionLines[window] = lineNumber;
                // Makes the entry even if no key follows, so a section without a title is still
                // caught at the end.
                windows[window].number = window;
            }
            continue;
        }
        if (!std::regex_match(line, match, kKeyLine)) return fail("neither blank, a comment, a section nor a key");
        if (section.empty()) return fail("a key before any section");
        const std::string key = Lower(match[1]), value = match[2];
        if (!keys.insert(key).second) return fail(key + " a second time in [" + section + "]");
        std::smatch number;
        if (Lower(section) == "window titles" && std::regex_match(key, number, kWindowNumber)) {
            int title = 0;
            if (!HostNumber(number[1], &title)) return fail(key + " is not how the host names a title");
            titleLines[title] = lineNumber;
            windows[title].number = title;
            windows[title].title = value;
            continue;
        }
        if (window < 0) continue;
        if (!std::regex_match(key, number, kGaugeKey)) {
            windows[window].keys[key] = value;
            continue;
        }
        Gauge gauge;
        if (!HostNumber(number[1], &gauge.number)) return fail(key + " is not how the host names a gauge");
        std::smatch parts;
        if (!std::regex_match(value, parts, kGaugeValue)) return fail(key + " is not MODULE[!GAUGE], x, y[, w, h]");
        gauge.module = parts[1];
        gauge.gauge = parts[2];
        gauge.x = std::stoi(parts[3]);
        gauge.y = std::stoi(parts[4]);
        // Width and height share one optional group, so both are there or neither is.
        if (parts[5].matched) {
            gauge.width = std::stoi(parts[5]);
            gauge.height = std::stoi(parts[6]);
            if (gauge.width == 0 || gauge.height == 0) return fail(key + " has a size of 0");
        }
        windows[window].gauges.push_back(gauge);
    }
    int made = 0;
    for (const auto& [number, read] : windows) {
        lineNumber = titleLines.count(number) ? titleLines[number] : sectionLines[number];
        char name[32];
        snprintf(name, sizeof name, "[Window%02d]", number);
        if (!titleLines.count(number)) return fail(std::string(name) + " has no title");
        // Numbers must run 0, 1, 2 without a gap: with windows 0 and 2, the second pass finds 2
        // where made is 1.
        if (number != made) return fail("a title after a gap in the numbers");
        if (!sectionLines.count(number)) return fail("a title with no section");
        panel->windows.push_back(read);
        ++made;
    }
    return true;
}

}  // namespace test_reader
