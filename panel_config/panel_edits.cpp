// panel_edits.cpp - changes to a panel configuration, each with the record that takes it back.
#include "panel_edits.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "host_panel.h"

namespace panel_config {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Returns false on purpose, so that a check can fill in the fault and leave in one statement,
// `return Refuse(...)`. A line of 0, the default, means the fault belongs to the values asked for
// and not to a line of the file; callers that know the line pass its index plus 1.
bool Refuse(Fault* fault, std::string what, size_t line = 0)
{
    *fault = Fault{line, std::move(what)};
    return false;
}

// A text that goes into a line as a value or a part of one must read back as written: no line end
// or NUL in it, no space at either end (the host reads a value without it), none of `forbidden`,
// and no ";" or "//", since how the host takes a comment after a value is not known.
bool Writable(std::string_view text, const char* what, Fault* fault, std::string_view forbidden = "")
{
    // The length 3 is given because the NUL in the literal would otherwise end the string and drop
    // out of the set. An empty text passes this and the two checks below, so callers that need a
    // text, such as a title or a module, test for that themselves.
    if (text.find_first_of(std::string("\r\n\0", 3) + std::string(forbidden)) != text.npos)
        return Refuse(fault, std::string(what) + " " + Quoted(text) + " holds a line end, a NUL or one of \"" +
                                 std::string(forbidden) + "\": it cannot be written as one line the host reads back");
    // A single slash is let through, so "a/b" passes and "a//b" does not.
    if (text.find(';') != text.npos || text.find("//") != text.npos)
        return Refuse(fault, std::string(what) + " " + Quoted(text) + " holds \";\" or \"//\", which the host may " +
                                 "take for a comment");
    if (TrimSpace(text) != text)
        return Refuse(fault, std::string(what) + " " + Quoted(text) + " starts or ends with space, which the host " +
                                 "does not read");
    return true;
}

// A gauge name may be empty, which GaugeLine writes as the form without "!". The corner x, y is
// not checked, so negative numbers go through as they are.
bool WritableGauge(const NewGauge& gauge, Fault* fault)
{
    if (gauge.module.empty()) return Refuse(fault, "a gauge line with no module");
    // In a gauge line "," parts the fields and "!" parts module from gauge, so a name holding
    // either would read back as other fields.
    if (!Writable(gauge.module, "the module", fault, ",!") || !Writable(gauge.gauge, "the gauge", fault, ",!"))
        return false;
    // Width and height count only when `sized` is set; otherwise GaugeLine leaves them out and
    // whatever they hold is ignored.
    if (gauge.sized && (gauge.width <= 0 || gauge.height <= 0))
        return Refuse(fault, "the gauge " + gauge.module + " is sized " + std::to_string(gauge.width) + " x " +
                                 std::to_string(gauge.height) + ": a width and height over 0 are wanted");
    return true;
}

// Checks what AddWindow is about to write, before it touches a line. Only the title is required:
// an empty file or ratio, a width of 0 and an unset position, visible or ident mean that the key
// is left out of the section.
bool WritableWindow(const NewWindow& window, Fault* fault)
{
    if (window.title.empty()) return Refuse(fault, "a window with no title");
    if (!Writable(window.title, "the title", fault) || !Writable(window.file, "the file", fault) ||
        !Writable(window.sizeRatio, "the window_size_ratio", fault))
        return false;
    double ratio = 0;
    // The number is parsed only to check it; AddWindow writes the text as given, so "1.0" stays
    // "1.0". `ratio` is compared only once ParseDecimal has succeeded.
    if (!window.sizeRatio.empty() && !(ParseDecimal(window.sizeRatio, &ratio) && ratio > 0))
        return Refuse(fault, "window_size_ratio " + Quoted(window.sizeRatio) + " is not a number over 0");
    // A width of 640 with height 0 passes and becomes "size_mm=640"; 0 by 0 passes and writes no
    // line; 0 by 480 is refused, since a height has no place without a width before it.
    if (window.sizeWidth < 0 || window.sizeHeight < 0 || (window.sizeHeight > 0 && window.sizeWidth == 0))
        return Refuse(fault, "size_mm wants a width over 0, and a height over 0 or none");
    if (window.position && (*window.position < 0 || *window.position > 8))
        return Refuse(fault, "position " + std::to_string(*window.position) + " is not a code from 0 to 8");
    if (window.visible && *window.visible != 0 && *window.visible != 1)
        return Refuse(fault, "visible " + std::to_string(*window.visible) + " is neither 0 nor 1");
    for (const NewGauge& gauge : window.gauges) {
        if (!WritableGauge(gauge, fault)) return false;
    }
    return true;
}

// Expects a gauge that WritableGauge has passed, since nothing is checked here. Number 1 with
// module Radios, gauge Com1, corner 214, 161 and size 90 by 40 gives "gauge01=Radios!Com1, 214,
// 161, 90, 40".
std::string GaugeLine(int number, const NewGauge& gauge)
{
    std::string line = NumberedName(kGaugeStem, number) + "=" + gauge.module;
    if (!gauge.gauge.empty()) line += "!" + gauge.gauge;
    line += ", " + std::to_string(gauge.x) + ", " + std::to_string(gauge.y);
    if (gauge.sized) line += ", " + std::to_string(gauge.width) + ", " + std::to_string(gauge.height);
    return line;
}

// The name of the section the line at `index` stands in: "" before the first header.
std::string SectionNameAt(const PanelText& text, size_t index)
{
    // `i` is one more than the line looked at, so the unsigned count can stop at 0. The line at
    // `index` is looked at too: a header there names its own section. An `index` at or past the
    // end gives the last section.
    for (size_t i = std::min(index + 1, text.lines.size()); i > 0; --i) {
        if (text.lines[i - 1].kind == LineKind::kSection) return std::string(text.lines[i - 1].Name());
    }
    return "";
}

// Puts lines of `texts` in at `index`, each with the line end `end`; or with CR LF where a lone CR
// and an LF would meet across the edge of the new lines (and read back as one CR LF).
InsertedLines Insert(PanelText* text, size_t index, const std::vector<std::string>& texts, LineEnd end)
{
    const std::vector<Line>& lines = text->lines;
    // For example, a line before that ends in a lone CR, followed by a new empty line ending in
    // LF, would be stored as CR LF and read as one line end, losing the empty line. `lfAfter` is
    // the same meeting at the lower edge.
    const bool crBefore = index > 0 && lines[index - 1].end == LineEnd::kCr && end == LineEnd::kLf && !texts.empty() &&
                          texts.front().empty();
    const bool lfAfter =
        index < lines.size() && end == LineEnd::kCr && lines[index].text.empty() && lines[index].end == LineEnd::kLf;
    // The change applies to the whole group, not just to the line at the edge, so the lines of one
    // insertion share one line end. TakeBackAt relies on this when it takes the end of the first
    // line as the end that was given.
    if (crBefore || lfAfter) end = LineEnd::kCrLf;
    InsertedLines inserted;
    inserted.index = index;
    // Without an end of its own, the old last line would run together with the first new one. The
    // flag lets TakeBackAt remove that end again.
    if (index > 0 && index == text->lines.size() && text->lines.back().end == LineEnd::kNone) {
        text->lines.back().end = end;
        inserted.endedLineBefore = true;
    }
    for (const std::string& line : texts) inserted.lines.push_back(MakeLine(line, end));
    text->lines.insert(text->lines.begin() + static_cast<std::ptrdiff_t>(index), inserted.lines.begin(),
                       inserted.lines.end());
    // Must come after the insertion, when `index` is the first new line. A group starting with a
    // header is then recorded under that new section, but one starting with a blank line under the
    // section above it. Locate asks for the name by the same rule, so the two agree.
    inserted.section = SectionNameAt(*text, index);
    return inserted;
}

// Compares whole lines, the line end included, so a line whose text is the same but whose end was
// changed does not match.
bool LinesAt(const PanelText& text, size_t index, const std::vector<Line>& lines)
{
    // The first half keeps the subtraction from wrapping round when `index` is past the end; the
    // second keeps std::equal from reading beyond the last line.
    if (index > text.lines.size() || text.lines.size() - index < lines.size()) return false;
    return std::equal(lines.begin(), lines.end(), text.lines.begin() + static_cast<std::ptrdiff_t>(index));
}

// Where `lines` stand: at `index` when they stand there, else at the one place in a section named
// `section` that holds them (a line as common as "visible=1" may stand in every window); false,
// with the fault, when they stand nowhere or at several places.
bool Locate(const PanelText& text, size_t index, const std::vector<Line>& lines, const std::string& section,
            size_t* found, Fault* fault)
{
    // A match at the recorded index is taken at once, even if the same lines also stand elsewhere.
    // The search below is for text in which lines were added or removed further up since the edit.
    if (LinesAt(text, index, lines)) {
        *found = index;
        return true;
    }
    size_t places = 0;
    // The section compared is that of the first line of the group. Adding before subtracting, as
    // the condition does, avoids wrapping round when the group is longer than the text.
    for (size_t i = 0; i + lines.size() <= text.lines.size(); ++i) {
        if (LinesAt(text, i, lines) && SameName(SectionNameAt(text, i), section)) {
            *found = i;
            ++places;
        }
    }
    if (places == 1) return true;
    if (places > 1)
        return Refuse(fault, "the lines written here stand more than once since: which to take out is not known",
                      index + 1);
    // Found nowhere, so the rest only looks for the most telling fault: the first line that
    // differs at the recorded index. If the lines were both moved and changed, the fault shows
    // what now stands at the old index.
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t at = index + i;
        if (at >= text.lines.size())
            return Refuse(fault, "the lines written here are no longer there", std::min(at, text.lines.size()) + 1);
        const Line& now = text.lines[at];
        if (now == lines[i]) continue;
        if (now.text == lines[i].text)
            return Refuse(fault, "this line's line end was changed since it was written", at + 1);
        return Refuse(fault,
                      "this line was changed since it was written: it reads " + Quoted(now.text) + ", not " +
                          Quoted(lines[i].text),
                      at + 1);
    }
    return Refuse(fault, "the lines written here are no longer there", index + 1);
}

// TakeBack, with where each group of inserted lines stood, as an index of the text taken back.
bool TakeBackAt(PanelText* text, const EditRecord& record, Fault* fault, std::vector<size_t>* places)
{
    // One run of lines to undo. Exactly one of the two pointers is set, and it points into the
    // record, which therefore has to stay unchanged while the steps are in use.
    struct Step {
        size_t index, count;
        const InsertedLines* inserted;
        const ReplacedLine* replaced;
    };
    // Inserted groups go in first and in the record's order, so steps[i] belongs to
    // record.inserted[i]; the loop that fills `places` depends on that.
    std::vector<Step> steps;
    for (const InsertedLines& inserted : record.inserted) {
        size_t at = 0;
        if (!Locate(*text, inserted.index, inserted.lines, inserted.section, &at, fault)) return false;
        steps.push_back({at, inserted.lines.size(), &inserted, nullptr});
    }
    for (const ReplacedLine& replaced : record.replaced) {
        size_t at = 0;
        if (!Locate(*text, replaced.index, {replaced.after}, replaced.section, &at, fault)) return false;
        steps.push_back({at, 1, nullptr, &replaced});
    }
    // A sorted copy, because `steps` has to keep the record's order for `places`.
    std::vector<Step> sorted = steps;
    std::sort(sorted.begin(), sorted.end(), [](const Step& a, const Step& b) { return a.index < b.index; });
    // Runs that merely touch are allowed: one of 2 lines at 3 ends before 5, so the next may start
    // at 5 but not at 4.
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].index < sorted[i - 1].index + sorted[i - 1].count)
            return Refuse(fault, "the lines of one edit overlap: no record of an edit of this file",
                          sorted[i].index + 1);
    }
    places->clear();
    // Takes off the inserted lines that stood above this group. With a title line at 1 and a
    // section of 5 lines at 10, the places are 1 and 9. Replaced lines do not count, since undoing
    // them leaves the number of lines as it is.
    for (size_t i = 0; i < record.inserted.size(); ++i) {
        size_t place = steps[i].index;
        for (const Step& other : steps) {
            if (other.inserted && other.index < steps[i].index) place -= other.count;
        }
        places->push_back(place);
    }
    // From the last to the first, so that erasing a group does not shift the indexes still to be
    // used. It also means that when two groups stand at the end of the file, the upper one finds
    // itself at the end once the lower is gone, and can restore the missing line end.
    for (auto step = sorted.rbegin(); step != sorted.rend(); ++step) {
        auto& lines = text->lines;
        if (step->replaced) {
            lines[step->index] = step->replaced->before;
            continue;
        }
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(step->index);
        lines.erase(first, first + static_cast<std::ptrdiff_t>(step->count));
        // Lines that were put in at the end of a file whose last line had no line end: that line
        // is the last again and gets its missing end back; with lines after it, it keeps the end.
        const LineEnd given = step->inserted->lines.empty() ? LineEnd::kNone : step->inserted->lines[0].end;
        // The end is removed only if it is still the one the insertion gave; if it was changed
        // since, it stays.
        if (step->inserted->endedLineBefore && step->index == lines.size() && step->index > 0 &&
            lines.back().end == given)
            lines.back().end = LineEnd::kNone;
    }
    return true;
}

// Whether the sections of the file mostly have a blank line before them (and the comments right
// above them): those of a file of one section or none are taken to.
bool BlankBeforeSections(const PanelText& text)
{
    size_t blank = 0, none = 0;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        if (text.lines[i].kind != LineKind::kSection) continue;
        size_t above = i;
        while (above > 0 && text.lines[above - 1].kind == LineKind::kComment) --above;
        // A section with nothing but comments above it up to the top of the file says nothing
        // about the style and counts for neither side.
        if (above == 0) continue;
        ++(text.lines[above - 1].kind == LineKind::kBlank ? blank : none);
    }
    // A tie counts as blank style, which also covers 0 against 0 in an empty file.
    return blank >= none;
}

// The top of the file counts as blank, so that no file is made to start with an empty line.
bool BlankAbove(const PanelText& text, size_t index)
{
    return index == 0 || text.lines[index - 1].kind == LineKind::kBlank;
}

// The pointers refer to elements of `sections`, so the caller has to keep that vector alive and
// unchanged while it uses them. The lines before the first header are left out.
std::vector<const Section*> Named(const std::vector<Section>& sections, std::string_view name)
{
    std::vector<const Section*> found;
    for (const Section& section : sections) {
        if (section.header != kNoHeader && SameName(section.name, name)) found.push_back(&section);
    }
    return found;
}

// An empty list passes as well, so callers that need the section to exist test for that
// separately. The fault stands on the second header and names the line of the first.
bool OnlyOnce(const std::vector<const Section*>& found, Fault* fault)
{
    if (found.size() < 2) return true;
    return Refuse(fault,
                  "[" + found[1]->name + "] again (first on line " + std::to_string(found[0]->header + 1) +
                      "): which of them to change is not known",
                  found[1]->header + 1);
}

// Whether the record is one an edit of that kind writes: `groups` groups of inserted lines.
bool RecordOf(const EditRecord* record, size_t groups, const char* edit, Fault* fault)
{
    // No record at all passes, as nothing is then replaced. For one that is given, the count
    // guarantees that TakeBackAt fills places[0], and for a window places[1], which the callers
    // index without a further check.
    if (!record || (record->inserted.size() == groups && record->replaced.empty())) return true;
    return Refuse(fault, std::string("the record to replace is not one of ") + edit);
}

}  // namespace

// The number is the first gap in the titles, not one past the highest: with window00, window01 and
// window03 it is 2. It is stored before the later checks, so `*number` may be set even when the
// result is false.
bool NextFreeWindow(const PanelText& text, int highest, int* number, Fault* fault)
{
    *fault = Fault();
    const std::vector<Section> sections = Sections(text);
    if (!OnlyOnce(Named(sections, kTitlesSection), fault)) return false;
    const HostPanel panel = ReadHostPanel(text);
    *number = panel.madeWindows;
    // `highest` can itself still be used: with a highest of 9, ten made windows are refused and
    // nine give window 9.
    if (*number > highest)
        return Refuse(fault, "the windows " + NumberedName(kTitleStem, 0) + " to " + NumberedName(kTitleStem, highest) +
                                 " are all taken");
    // The window of that number has no title the host finds; a section or title line of that
    // number spelt otherwise is the user's all the same, and AddWindow would refuse it.
    for (const Section& section : sections) {
        if (section.header != kNoHeader && KeyNumber(section.name, kWindowStem) == *number)
            return Refuse(fault,
                          "[" + section.name + "] has no title line: a new window " + NumberedName("", *number) +
                              " would take its lines",
                          section.header + 1);
    }
    for (const Section* titles : Named(sections, kTitlesSection)) {
        for (size_t i = titles->begin; i < titles->end; ++i) {
            const Line& line = text.lines[i];
            if (line.kind == LineKind::kKeyValue && KeyNumber(line.Name(), kTitleStem) == *number)
                return Refuse(fault,
                              "the host asks for " + NumberedName(kTitleStem, *number) + ", not " +
                                  std::string(line.Name()) + ": a new window " + NumberedName("", *number) +
                                  " would stand beside this one",
                              i + 1);
        }
    }
    return true;
}

// Works on a copy and hands over text and record only after the last refusal, so a failed call
// leaves both as they were. With `replacing`, the old window is taken out of the copy first and
// the new one put in its place. That record is no longer read once `*record` is cleared, so the
// two may be the same object.
bool AddWindow(PanelText* text, int number, const NewWindow& window, EditRecord* record, Fault* fault,
               const EditRecord* replacing)
{
    *fault = Fault();
    if (!RecordOf(replacing, 2, "an added window", fault)) return false;
    if (number < 0 || number > 9999) return Refuse(fault, "window number " + std::to_string(number) + " out of range");
    if (!WritableWindow(window, fault)) return false;
    PanelText work = *text;
    std::vector<size_t> places;
    if (replacing && !TakeBackAt(&work, *replacing, fault, &places)) return false;

    // Read after the old window was taken out; otherwise that window's own section and title would
    // be refused below as already taken. The pointers in `titles` refer to this vector and its
    // line numbers hold only until the first Insert.
    const std::vector<Section> sections = Sections(work);
    const std::vector<const Section*> titles = Named(sections, kTitlesSection);
    if (!OnlyOnce(titles, fault)) return false;
    for (const Section& section : sections) {
        if (section.header != kNoHeader && KeyNumber(section.name, kWindowStem) == number)
            return Refuse(fault, "window " + NumberedName("", number) + " has a section already", section.header + 1);
    }
    const LineEnd end = UsualLineEnd(work);
    const bool blankStyle = BlankBeforeSections(work);

    // The title line, after the last key line of [Window Titles], or in a section of its own.
    std::vector<std::string> titleLines;
    size_t titleAt = 0;
    const std::string titleLine = NumberedName(kTitleStem, number) + "=" + window.title;
    if (!titles.empty()) {
        const Section& section = *titles[0];
        // With no key line in the section, the title goes directly below the header.
        titleAt = section.header + 1;
        for (size_t i = section.begin; i < section.end; ++i) {
            const Line& line = work.lines[i];
            if (line.kind != LineKind::kKeyValue) continue;
            // Moves past key lines only, so blank lines and comments at the end of the section
            // stay below the new title, next to the section that follows.
            titleAt = i + 1;
            if (KeyNumber(line.Name(), kTitleStem) == number)
                return Refuse(fault, "window " + NumberedName("", number) + " has a title already", i + 1);
        }
        // Back where the old title stood, even if other titles now follow it.
        if (replacing) titleAt = places[0];
        titleLines = {titleLine};
    } else {
        // With no titles section, a new one goes before the first section and the comments
        // directly above that, or at the end when the file has no sections.
        titleAt = work.lines.size();
        for (const Section& section : sections) {
            if (section.header == kNoHeader) continue;
            titleAt = section.header;
            while (titleAt > 0 && work.lines[titleAt - 1].kind == LineKind::kComment) --titleAt;
            break;
        }
        if (replacing) titleAt = places[0];
        const bool atEnd = titleAt == work.lines.size();
        if (blankStyle && !BlankAbove(work, titleAt)) titleLines.push_back("");
        titleLines.push_back(std::string("[") + kTitlesSection + "]");
        titleLines.push_back(titleLine);
        // Parts the new section from the one after it. At the end of the file this is left to the
        // window's section, which adds its own blank line.
        if (!atEnd && blankStyle) titleLines.push_back("");
    }

    // The section, at the end.
    size_t sectionAt = replacing ? places[1] : work.lines.size();
    // `sectionAt` was counted without the title lines, so it moves down by their number. Equal
    // places count as well: in an empty file both are 0, the two title lines go to 0 and the
    // section to 2, below them. With ">" it would land above its own title.
    if (sectionAt >= titleAt) sectionAt += titleLines.size();
    *record = EditRecord();
    record->window = number;
    record->inserted.push_back(Insert(&work, titleAt, titleLines, end));
    std::vector<std::string> lines;
    // Asked of the copy with the title lines already in it, since those may now be the lines
    // directly above.
    if (blankStyle && !BlankAbove(work, sectionAt)) lines.push_back("");
    lines.push_back("[" + NumberedName(kWindowStem, number) + "]");
    if (!window.file.empty()) lines.push_back("file=" + window.file);
    if (window.sizeWidth > 0) {
        lines.push_back("size_mm=" + std::to_string(window.sizeWidth) +
                        (window.sizeHeight > 0 ? "," + std::to_string(window.sizeHeight) : ""));
    }
    if (!window.sizeRatio.empty()) lines.push_back("window_size_ratio=" + window.sizeRatio);
    if (window.position) lines.push_back("position=" + std::to_string(*window.position));
    if (window.visible) lines.push_back("visible=" + std::to_string(*window.visible));
    if (window.ident) lines.push_back("ident=" + std::to_string(*window.ident));
    // Numbered from 0 in the order given, which leaves no gaps.
    for (size_t i = 0; i < window.gauges.size(); ++i) lines.push_back(GaugeLine(static_cast<int>(i), window.gauges[i]));
    record->inserted.push_back(Insert(&work, sectionAt, lines, end));
    *text = std::move(work);
    return true;
}

// The section has to exist already, and once only. As in AddWindow, the work is done on a copy,
// and text and record change only on success.
bool AddGauges(PanelText* text, int number, const std::vector<NewGauge>& gauges, int highestGauge, EditRecord* record,
               Fault* fault, const EditRecord* replacing)
{
    *fault = Fault();
    if (!RecordOf(replacing, 1, "added gauges", fault)) return false;
    if (gauges.empty()) return Refuse(fault, "no gauges to add");
    for (const NewGauge& gauge : gauges) {
        if (!WritableGauge(gauge, fault)) return false;
    }
    PanelText work = *text;
    std::vector<size_t> places;
    if (replacing && !TakeBackAt(&work, *replacing, fault, &places)) return false;

    const std::string name = NumberedName(kWindowStem, number);
    const std::vector<Section> sections = Sections(work);
    const std::vector<const Section*> found = Named(sections, name);
    if (found.empty()) return Refuse(fault, "no section [" + name + "]");
    if (!OnlyOnce(found, fault)) return false;
    const Section& section = *found[0];
    int highest = -1;
    // The starting values cover a section with no keys: `lastKey` is then the header itself, and
    // `lastGauge` at kNoHeader means that no gauge line was found.
    size_t lastKey = section.header, lastGauge = kNoHeader;
    for (size_t i = section.begin; i < section.end; ++i) {
        const Line& line = work.lines[i];
        if (line.kind != LineKind::kKeyValue) continue;
        lastKey = i;
        const int gauge = KeyNumber(line.Name(), kGaugeStem);
        // KeyNumber is below 0 for a key that is not a numbered gauge.
        if (gauge < 0) continue;
        highest = std::max(highest, gauge);
        lastGauge = i;
    }
    // Goes on from the highest number and fills no gaps: after gauge00 and gauge05 the next is 6.
    // With no gauges, -1 gives 0.
    const int first = highest + 1;
    // Tests the number of the last new gauge. With a highest of 5 and three to add, they are 6 to
    // 8, which fits a limit of 8 but not one of 7.
    if (first + static_cast<int>(gauges.size()) - 1 > highestGauge)
        return Refuse(fault,
                      std::to_string(gauges.size()) + " more gauges do not fit in [" + name + "]: its gauges" +
                          " would run past " + NumberedName(kGaugeStem, highestGauge),
                      section.header + 1);
    // After the gauge line that stands lowest in the section, whatever its number; failing that,
    // after the last key, or the header.
    size_t at = (lastGauge != kNoHeader ? lastGauge : lastKey) + 1;
    // Only the place is kept from the replaced edit. The numbers come from the gauges left after
    // taking it back, so they can differ from the old ones if gauges were changed since.
    if (replacing) at = places[0];
    std::vector<std::string> lines;
    for (size_t i = 0; i < gauges.size(); ++i) lines.push_back(GaugeLine(first + static_cast<int>(i), gauges[i]));
    *record = EditRecord();
    record->window = number;
    record->inserted = {Insert(&work, at, lines, UsualLineEnd(work))};
    *text = std::move(work);
    return true;
}

// `index` counts from 0, while the fault's line counts from 1. An empty value is allowed and
// leaves the key with nothing after it.
bool ReplaceValue(PanelText* text, size_t index, std::string_view value, EditRecord* record, Fault* fault)
{
    *fault = Fault();
    if (index >= text->lines.size() || text->lines[index].kind != LineKind::kKeyValue)
        return Refuse(fault, "not a key=value line", index + 1);
    if (!Writable(value, "the value", fault)) return false;
    // A reference into the text, not a copy: it shows the old line only until that line is
    // overwritten at the end of this method.
    const Line& before = text->lines[index];
    Line after =
        MakeLine(before.text.substr(0, before.valueBegin) + std::string(value) + before.text.substr(before.valueEnd),
                 before.end);
    // A key that starts with "[" makes a section header of a value with "]" in it.
    if (after.kind != LineKind::kKeyValue || after.Name() != before.Name() || after.Value() != value)
        return Refuse(fault, "with the value " + Quoted(value) + " the line would no longer be its key's", index + 1);
    *record = EditRecord();
    // Has to come before the assignment below, which would otherwise replace the old line before
    // the record holds it. `after` is moved from here, so the text takes its new line from the
    // record.
    record->replaced = {ReplacedLine{index, SectionNameAt(*text, index), before, std::move(after)}};
    text->lines[index] = record->replaced[0].after;
    return true;
}

// Takes back an edit of either kind, inserted groups or a replaced line. The places are of use
// only to an edit that puts something new there, so here they are dropped.
bool TakeBack(PanelText* text, const EditRecord& record, Fault* fault)
{
    *fault = Fault();
    PanelText work = *text;
    std::vector<size_t> places;
    if (!TakeBackAt(&work, record, fault, &places)) return false;
    *text = std::move(work);
    return true;
}

}  // namespace panel_config
