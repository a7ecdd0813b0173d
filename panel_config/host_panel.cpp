// host_panel.cpp - a panel configuration's windows and gauges as the host reads them.
#include "host_panel.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace panel_config {

namespace {

// Folds only the ASCII letters A to Z, whatever the locale; other bytes, such as those of accented
// letters, stay as they are. Section names and keys are compared through this, so two names that
// differ only in the case of an accented letter count as different.
std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Splits at every comma and trims each piece. The result holds at least one field even for empty
// text, which is why callers may read fields[0] unchecked. Empty pieces are kept: "a,,b" gives
// three fields and "a," gives two. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    while (true) {
        const size_t comma = text.find(',');
        fields.push_back(TrimSpace(text.substr(0, comma)));
        if (comma == text.npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Windows are gathered in a map by number, since a window's title and its section stand in
// different places and may come in either order. Whichever is met first creates the entry, and the
// checks that need both wait for FinishWindows.
class Reader {
public:
    explicit Reader(const PanelText& text) : text_(text) {}

    HostPanel Read()
    {
        // A blank or comment first line can absorb the mark without harm, so only a section, key
        // or unrecognised line there is reported.
        if (text_.byteOrderMark && !text_.lines.empty() && text_.lines[0].kind != LineKind::kBlank &&
            text_.lines[0].kind != LineKind::kComment)
            Report(0, "the file starts with a UTF-8 byte-order mark, which the host may take as part of this line");
        std::map<std::string, size_t> seen;  // a section's name in lower case, and its header's line
        for (const Section& section : Sections(text_)) {
            if (section.header == kNoHeader) {
                ReadLoose(section);
                continue;
            }
            const Line& header = text_.lines[section.header];
            if (!TrimSpace(std::string_view(header.text).substr(header.text.find(']') + 1)).empty())
                Report(section.header, "text after the section's name [" + section.name + "]");
            // emplace leaves an existing entry alone, so a third copy of a section is still
            // reported against the line of the first.
            const auto [first, isNew] = seen.emplace(LowerCase(section.name), section.header + 1);
            if (!isNew) {
                Report(section.header, "[" + section.name + "] again (first on line " + std::to_string(first->second) +
                                           "): the host reads the first one only");
                continue;
            }
            ReadSection(section);
        }
        // Has to follow the whole loop, as titles may stand after the window sections, and has to
        // precede the copy of made_ below, which it counts.
        FinishWindows();
        HostPanel panel;
        panel.madeWindows = made_;
        // The map yields ascending numbers, so the panel's windows come in number order, not file
        // order, and include those the host does not make.
        for (auto& [number, window] : windows_) panel.windows.push_back(std::move(window));
        panel.faults = std::move(faults_);
        // Faults were added in the order the checks ran, with those of FinishWindows last. The
        // stable sort puts them in line order and keeps the order of discovery within one line.
        std::stable_sort(panel.faults.begin(), panel.faults.end(),
                         [](const Fault& a, const Fault& b) { return a.line < b.line; });
        return panel;
    }

private:
    // Takes an index from 0 and stores a line counted from 1; a caller that holds a stored line
    // passes it less 1.
    void Report(size_t index, std::string what) { faults_.push_back(Fault{index + 1, std::move(what)}); }

    // Lines before the first section: nothing there belongs to a window.
    void ReadLoose(const Section& section)
    {
        for (size_t i = section.begin; i < section.end; ++i) {
            if (text_.lines[i].kind == LineKind::kKeyValue) Report(i, "before any section: the host reads no key here");
            if (text_.lines[i].kind == LineKind::kOther) ReportOther(i);
        }
    }

    void ReportOther(size_t index)
    {
        Report(index, "neither a section, a key=value, a comment nor blank: the host ignores it, as far as is known");
    }

    void ReadSection(const Section& section)
    {
        bool canonical = false;
        const int window = KeyNumber(section.name, kWindowStem, &canonical);
        const bool titles = SameName(section.name, kTitlesSection);
        // Such a section makes no window and its keys set nothing, but its lines are still checked
        // for repeats and unrecognised text.
        if (window >= 0 && !canonical) {
            Report(section.header,
                   "the host reads [" + NumberedName(kWindowStem, window) + "], not [" + section.name + "]");
        }
        // The entry is made even for a section with no keys, so that FinishWindows can report one
        // that lacks a title.
        if (window >= 0 && canonical) {
            HostWindow& w = Window(window);
            w.sectionLine = section.header + 1;
        }
        std::map<std::string, size_t> keys;  // a key in lower case, and its first line
        for (size_t i = section.begin; i < section.end; ++i) {
            const Line& line = text_.lines[i];
            if (line.kind == LineKind::kOther) ReportOther(i);
            if (line.kind != LineKind::kKeyValue) continue;
            // The name is claimed before its value is looked at: if the first copy has a bad
            // value, a good second copy is still passed over.
            const auto [first, isNew] = keys.emplace(LowerCase(line.Name()), i + 1);
            if (!isNew) {
                Report(i, std::string(line.Name()) + " again (first on line " + std::to_string(first->second) +
                              "): the host reads the first one only");
                continue;
            }
            if (titles) ReadTitle(i);
            if (window >= 0 && canonical) ReadWindowKey(Window(window), i);
        }
    }

    void ReadTitle(size_t index)
    {
        const Line& line = text_.lines[index];
        bool canonical = false;
        const int number = KeyNumber(line.Name(), kTitleStem, &canonical);
        if (number < 0) return;
        if (!canonical) {
            Report(index,
                   "the host asks for " + NumberedName(kTitleStem, number) + ", not " + std::string(line.Name()));
            return;
        }
        Window(number).title = {index + 1, std::string(line.Value())};
    }

    // A value that fails its check is reported and not stored, leaving the window's field as it
    // was.
    void ReadWindowKey(HostWindow& window, size_t index)
    {
        const Line& line = text_.lines[index];
        const std::string_view key = line.Name(), value = line.Value();
        const std::string lower = LowerCase(key);
        if (lower == "file") {
            if (value.empty()) return Report(index, "file= names no bitmap");
            window.file = {index + 1, std::string(value)};
        } else if (lower == "size_mm") {
            const std::vector<std::string_view> fields = Fields(value);
            SizeMm size;
            // The height is tested only when a second field is given: "400" is taken with the
            // height left at its default, while "400,0" is refused. The count is tested first, so
            // a third field is refused before anything is parsed.
            if (fields.size() > 2 || !ParseInt(fields[0], &size.width) ||
                (fields.size() == 2 && !ParseInt(fields[1], &size.height)) || size.width <= 0 ||
                (fields.size() == 2 && size.height <= 0))
                return Report(index, "size_mm " + Quoted(value) + " is not a width, or a width and height, over 0");
            window.size = {index + 1, size};
        } else if (lower == "window_size_ratio") {
            double ratio = 0;
            // Written as a negated comparison so that a NaN, which compares false with everything,
            // would be refused too.
            if (!ParseDecimal(value, &ratio) || !(ratio > 0))
                return Report(index, "window_size_ratio " + Quoted(value) + " is not a number over 0");
            window.sizeRatio = {index + 1, ratio};
        } else if (lower == "position") {
            ReadCode(index, 8, &window.position);
        } else if (lower == "visible") {
            ReadCode(index, 1, &window.visible);
        } else if (lower == "ident") {
            int ident = 0;
            if (!ParseInt(value, &ident)) return Report(index, "ident " + Quoted(value) + " is not a number");
            window.ident = {index + 1, ident};
        } else {
            bool canonical = false;
            const int number = KeyNumber(key, kGaugeStem, &canonical);
            if (number < 0) return;  // a key of the later versions, or none the host knows
            if (!canonical)
                return Report(index,
                              "the host asks for " + NumberedName(kGaugeStem, number) + ", not " + std::string(key));
            ReadGauge(window, index, number);
        }
    }

    // A code of 0 to `highest`: another number is taken as it is, and reported.
    void ReadCode(size_t index, int highest, KeyLine<int>* key)
    {
        const Line& line = text_.lines[index];
        const std::string shown = std::string(line.Name()) + " " + Quoted(line.Value());
        int number = 0;
        if (!ParseInt(line.Value(), &number)) return Report(index, shown + " is not a number");
        if (number < 0 || number > highest)
            Report(index,
                   shown + " is none of the codes 0 to " + std::to_string(highest) + " the host is known to take");
        *key = {index + 1, number};
    }

    // The gauge is built aside and added only when every field has passed, so a window never holds
    // a half-read one. Gauges keep the order of their lines, not of their numbers.
    void ReadGauge(HostWindow& window, size_t index, int number)
    {
        const Line& line = text_.lines[index];
        const std::string key(line.Name());
        const std::vector<std::string_view> fields = Fields(line.Value());
        if (fields.size() != 3 && fields.size() != 5)
            return Report(index, key + " is not MODULE, x, y (nor the later versions' MODULE!GAUGE, x, y, w, h)");
        HostGauge gauge;
        gauge.line = index + 1;
        gauge.number = number;
        const size_t bang = fields[0].find('!');
        gauge.module = std::string(TrimSpace(fields[0].substr(0, bang)));
        if (bang != fields[0].npos) {
            gauge.named = true;
            gauge.gauge = std::string(TrimSpace(fields[0].substr(bang + 1)));
        }
        // The split is at the first "!", so "A!B!C" leaves "B!C" as the gauge's name and is
        // refused here.
        if (gauge.module.empty() || (gauge.named && (gauge.gauge.empty() || gauge.gauge.find('!') != gauge.gauge.npos)))
            return Report(index, key + ": " + Quoted(fields[0]) + " is not MODULE nor MODULE!GAUGE");
        const char* names[] = {"x", "y", "width", "height"};
        int* numbers[] = {&gauge.x, &gauge.y, &gauge.width, &gauge.height};
        for (size_t i = 1; i < fields.size(); ++i) {
            if (!ParseInt(fields[i], numbers[i - 1]))
                return Report(index, key + ": " + names[i - 1] + " " + Quoted(fields[i]) + " is not a number");
            // Fields 3 and 4 are the width and height; x and y may be zero or less.
            if (i >= 3 && *numbers[i - 1] <= 0)
                return Report(index, key + ": " + names[i - 1] + " " + Quoted(fields[i]) + " is not over 0");
        }
        gauge.sized = fields.size() == 5;
        window.gauges.push_back(std::move(gauge));
    }

    // Creates the window on first mention. References into a std::map stay valid as others are
    // added.
    HostWindow& Window(int number)
    {
        HostWindow& window = windows_[number];
        window.number = number;
        return window;
    }

    // Counts made_ up from 0 while each number has a title. With titles 0, 1 and 3 it stops at 2:
    // windows 0 and 1 are made, and 3 is reported as following the gap at 2. Asking count first
    // keeps the indexing from adding an entry for the gap.
    void FinishWindows()
    {
        while (windows_.count(made_) && windows_[made_].title.Given()) windows_[made_++].made = true;
        for (auto& [number, window] : windows_) {
            const std::string section = "[" + NumberedName(kWindowStem, number) + "]";
            if (!window.title.Given()) {
                // An entry that no title key touched came from a section header, so sectionLine is
                // set and taking 1 from it cannot wrap.
                Report(window.sectionLine - 1,
                       section + " has no title in [Window Titles]: the host makes no window of it");
            } else if (!window.made) {
                Report(window.title.line - 1, NumberedName(kTitleStem, number) + " follows the gap at " +
                                                  NumberedName(kTitleStem, made_) +
                                                  ": the host makes windows up to the first gap only");
            } else if (window.sectionLine == 0) {
                // The title alone decides whether a window is made; this one stays counted in
                // made_.
                Report(window.title.line - 1, "no " + section + " section for this window");
            }
        }
    }

    // Held by reference, so the text must outlive the reader.
    const PanelText& text_;
    std::map<int, HostWindow> windows_;
    int made_ = 0;
    std::vector<Fault> faults_;
};

}  // namespace

// Read moves the windows and faults out, so each Reader serves one call.
HostPanel ReadHostPanel(const PanelText& text) { return Reader(text).Read(); }

// The pointer is into panel.windows and lasts only while that vector is unchanged. A window found
// here may be one the host does not make, so callers that care must look at its made flag.
const HostWindow* WindowNumbered(const HostPanel& panel, int number)
{
    for (const HostWindow& window : panel.windows) {
        if (window.number == number) return &window;
    }
    return nullptr;
}

}  // namespace panel_config
