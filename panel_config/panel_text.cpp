// panel_text.cpp - a panel configuration's bytes as lines, and back.
#include "panel_text.h"

#include <stdio.h>

#include <charconv>
#include <system_error>
#include <utility>

namespace panel_config {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The bounds of `text[begin, end)` without the space around it; an empty part stands at `end`.
void Trim(const std::string& text, size_t begin, size_t end, size_t* first, size_t* last)
{
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    *first = begin;
    *last = end;
}

// Only A to Z change, whatever the locale, so bytes of a code page above ASCII compare as they
// stand.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The order of the tests decides the kind: ";a=b" is a comment and "[a=b]" a section, though both
// hold a "=". The parts are kept as offsets rather than views, so they stay right when the Line is
// copied or moved.
Line MakeLine(std::string text, LineEnd end)
{
    Line line;
    line.text = std::move(text);
    line.end = end;
    const std::string& t = line.text;
    size_t start = 0;
    while (start < t.size() && IsSpace(t[start])) ++start;
    if (start == t.size()) {
        line.kind = LineKind::kBlank;
    } else if (t.compare(start, 2, "//") == 0 || t[start] == ';') {
        line.kind = LineKind::kComment;
    } else if (t[start] == '[' && t.find(']', start) != t.npos) {
        line.kind = LineKind::kSection;
        Trim(t, start + 1, t.find(']', start), &line.nameBegin, &line.nameEnd);
    } else if (const size_t equals = t.find('='); equals != t.npos && equals > start) {
        line.kind = LineKind::kKeyValue;
        Trim(t, start, equals, &line.nameBegin, &line.nameEnd);
        // "gauge05 = X, 1" has its "=" at 8: the name is [0, 7) and the value [10, 14). For "key="
        // both value bounds are 4, the end of the text.
        Trim(t, equals + 1, t.size(), &line.valueBegin, &line.valueEnd);
    }
    return line;
}

bool ParsePanelText(std::string_view bytes, PanelText* text, Fault* fault)
{
    *text = PanelText();
    *fault = Fault();
    if (bytes.size() > kMaxPanelConfigBytes) {
        fault->what = "larger than " + std::to_string(kMaxPanelConfigBytes) + " bytes: no panel configuration";
        return false;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        fault->line = 1;
        fault->what = "UTF-16 text (saved as \"Unicode\"): a panel configuration is ANSI text";
        return false;
    }
    // The mark comes off before the split; left on, it would stand before a "[" on the first line
    // and hide that header.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        text->byteOrderMark = true;
        bytes.remove_prefix(3);
    }
    size_t start = 0;
    // `start` is the index of the current line's first byte, from which the column in the NUL
    // fault is counted.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0') {
            fault->line = text->lines.size() + 1;
            // Every other byte of UTF-16 text of Latin letters is NUL.
            fault->what = "a NUL byte in column " + std::to_string(i - start + 1) +
                          ": a panel configuration is text (UTF-16 text, as Notepad saves \"Unicode\", is not read)";
            text->lines.clear();
            return false;
        }
        if (c != '\n' && c != '\r') continue;
        LineEnd end = LineEnd::kLf;
        if (c == '\r') end = i + 1 < bytes.size() && bytes[i + 1] == '\n' ? LineEnd::kCrLf : LineEnd::kCr;
        text->lines.push_back(MakeLine(std::string(bytes.substr(start, i - start)), end));
        // The LF of a CR LF is stepped over, or it would end a second, empty line. CR CR LF still
        // gives two lines: one ended by CR, then an empty one ended by CR LF.
        if (end == LineEnd::kCrLf) ++i;
        start = i + 1;
    }
    // Bytes after the last line end make a line of their own; "a\n" is one line, not two, and an
    // empty file has none.
    if (start < bytes.size()) text->lines.push_back(MakeLine(std::string(bytes.substr(start)), LineEnd::kNone));
    return true;
}

std::string_view LineEndBytes(LineEnd end)
{
    switch (end) {
    case LineEnd::kLf:
        return "\n";
    case LineEnd::kCrLf:
        return "\r\n";
    case LineEnd::kCr:
        return "\r";
    case LineEnd::kNone:
        break;
    }
    return "";
}

// A line whose end is kNone runs together with the line after it, so only the last line may have
// that end.
std::string WritePanelText(const PanelText& text)
{
    std::string bytes = text.byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const Line& line : text.lines) {
        bytes += line.text;
        bytes += LineEndBytes(line.end);
    }
    return bytes;
}

LineEnd UsualLineEnd(const PanelText& text)
{
    size_t crlf = 0, lf = 0, cr = 0;
    for (const Line& line : text.lines) {
        if (line.end == LineEnd::kCrLf) ++crlf;
        if (line.end == LineEnd::kLf) ++lf;
        if (line.end == LineEnd::kCr) ++cr;
    }
    // With 2 LF, 2 CR and 1 CR LF the answer is LF; a tie with CR LF for the most goes to CR LF.
    if (lf > crlf && lf >= cr) return LineEnd::kLf;
    if (cr > crlf && cr > lf) return LineEnd::kCr;
    return LineEnd::kCrLf;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A section's end is known only when the next header or the end of the file is reached. For the
// lines "; note", "[A]", "x=1", "[B]" the ranges are [0, 1) without a header, [2, 3) for A and the
// empty [4, 4) for B.
std::vector<Section> Sections(const PanelText& text)
{
    std::vector<Section> sections;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        const Line& line = text.lines[i];
        if (line.kind == LineKind::kSection) {
            if (!sections.empty()) sections.back().end = i;
            Section section;
            section.name = std::string(line.Name());
            section.header = i;
            section.begin = i + 1;
            sections.push_back(section);
        } else if (sections.empty()) {
            sections.push_back(Section{});
        }
    }
    if (!sections.empty()) sections.back().end = text.lines.size();
    return sections;
}

std::string_view TrimSpace(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text must be used up: "12 mm" fails, though *number is already 12 by then. A value too
// large for int fails and leaves *number alone. A leading "+" is refused.
bool ParseInt(std::string_view text, int* number)
{
    text = TrimSpace(text);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *number);
    return !text.empty() && error == std::errc() && stop == end;
}

bool ParseDecimal(std::string_view text, double* number)
{
    text = TrimSpace(text);
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent, so "1e3" stops at the "e" and fails. The decimal sign is
    // a point in any locale.
    const auto [stop, error] = std::from_chars(text.data(), end, *number, std::chars_format::fixed);
    return !text.empty() && error == std::errc() && stop == end;
}

int KeyNumber(std::string_view key, std::string_view stem, bool* canonical)
{
    if (canonical) *canonical = false;
    if (key.size() <= stem.size() || !SameName(key.substr(0, stem.size()), stem)) return -1;
    const std::string_view digits = key.substr(stem.size());
    // At most 9999 can come out, so the sum below cannot overflow.
    if (digits.size() > 4) return -1;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    // "gauge5" and "gauge005" both give 5, but neither is canonical, as the digits written back
    // are "05".
    if (canonical) *canonical = digits == NumberedName("", number);
    return number;
}

std::string NumberedName(std::string_view stem, int number)
{
    // Room for any 32-bit int: a sign, ten digits and the NUL take 12 bytes.
    char digits[16];
    snprintf(digits, sizeof digits, "%02d", number);
    return std::string(stem) + digits;
}

}  // namespace panel_config
