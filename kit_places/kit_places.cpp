// kit_places.cpp - finding a kit's gauge lines and their at= fields, and writing places in place.
#include "kit_places.h"

#include <stdint.h>

#include <algorithm>
#include <set>

namespace kit_places {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words that start a gauge line: the "line" column of the table of kinds.
const std::set<std::string, std::less<>>& KindWords()
{
    static const std::set<std::string, std::less<>> words = {
#define GAUGE_KIND(Name, name, line, ...) line,
#include "kinds.inc"
#undef GAUGE_KIND
    };
    return words;
}

struct Field {
    size_t begin = 0, end = 0;  // in the line's text
};

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Comment(char c) { return c == '#' || c == ';'; }

// The fields of a line before its comment, as gaugekit splits them. A quote left open runs to the
// end of the line: such a line is gaugekit's to refuse, and no field of it is written.
std::vector<Field> Fields(std::string_view line)
{
    std::vector<Field> fields;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && Blank(line[at])) ++at;
        if (at == line.size() || Comment(line[at])) break;
        size_t end = at;
        if (line[at] == '"') {
            end = line.find('"', at + 1);
            end = end == line.npos ? line.size() : end + 1;
        } else {
            while (end < line.size() && !Blank(line[end]) && !Comment(line[end])) {
                if (line[end] == '"' && end > at && line[end - 1] == '=') {
                    const size_t close = line.find('"', end + 1);
                    end = close == line.npos ? line.size() - 1 : close;
                }
                ++end;
            }
        }
        fields.push_back({at, end});
        at = end;
    }
    return fields;
}

struct Line {
    size_t begin = 0, end = 0;  // its text in the file, without its line end
};

// The lines of the text, each ending in CR LF, LF or CR alone (or at the end of the file).
std::vector<Line> Lines(std::string_view bytes)
{
    std::vector<Line> lines;
    size_t at = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
        lines.push_back({at, end});
        at = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

bool Readable(std::string_view bytes, std::string* error)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        *error = "the kit file is UTF-16 (\"Unicode\" in Notepad): save it as UTF-8 or ANSI to have places written into it";
        return false;
    }
    if (bytes.find('\0') != bytes.npos) {
        *error = "the kit file holds a NUL byte: it is no text file";
        return false;
    }
    return true;
}

struct GaugeLine {
    KitGauge gauge;
    Line line;
    std::vector<Field> ats;  // its at= fields
    Field last;              // its last field
};

std::vector<GaugeLine> GaugeLines(std::string_view bytes, KitWindowInto* into)
{
    std::vector<GaugeLine> found;
    const std::vector<Line> lines = Lines(bytes);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view text = bytes.substr(lines[n].begin, lines[n].end - lines[n].begin);
        const std::vector<Field> fields = Fields(text);
        auto field = [&](size_t i) { return text.substr(fields[i].begin, fields[i].end - fields[i].begin); };
        if (fields.size() >= 3 && field(0) == "window" && field(1) == "into" && into) {
            into->given = true;
            const std::string_view what = field(2);
            if (what.size() >= 2 && what.front() == '"' && what.back() == '"') {
                into->title = std::string(what.substr(1, what.size() - 2));
            } else if (!what.empty() && what.size() <= 4 && what.find_first_not_of("0123456789") == what.npos) {
                into->number = std::stoi(std::string(what));
            }
        }
        if (fields.size() < 2 || !KindWords().count(field(0))) continue;
        GaugeLine gauge;
        gauge.gauge.line = n + 1;
        gauge.gauge.kind = std::string(field(0));
        gauge.gauge.name = std::string(field(1));
        gauge.line = lines[n];
        gauge.last = fields.back();
        for (size_t i = 2; i < fields.size(); ++i) {
            if (field(i).starts_with("at=")) gauge.ats.push_back(fields[i]);
        }
        if (!gauge.ats.empty()) {
            gauge.gauge.placed = true;
            gauge.gauge.at = std::string(text.substr(gauge.ats[0].begin, gauge.ats[0].end - gauge.ats[0].begin));
        }
        found.push_back(gauge);
    }
    return found;
}

}  // namespace

std::string AtField(int x, int y) { return "at=" + std::to_string(x) + "," + std::to_string(y); }

bool ReadKitText(std::string_view bytes, KitText* text, std::string* error)
{
    *text = KitText();
    if (!Readable(bytes, error)) return false;
    for (const GaugeLine& line : GaugeLines(bytes, &text->into)) text->gauges.push_back(line.gauge);
    return true;
}

bool WritePlaces(std::string_view bytes, const std::vector<Placement>& places, std::string* out, std::string* error)
{
    if (!Readable(bytes, error)) return false;
    const std::vector<GaugeLine> lines = GaugeLines(bytes, nullptr);
    // Each edit: bytes [begin, end) of the file become `text`; applied from the end of the file back.
    struct Edit {
        size_t begin, end;
        std::string text;
    };
    std::vector<Edit> edits;
    for (const Placement& place : places) {
        const GaugeLine* found = nullptr;
        for (const GaugeLine& line : lines) {
            if (line.gauge.name != place.name) continue;
            if (found) {
                *error = place.name + " stands on lines " + std::to_string(found->gauge.line) + " and " +
                         std::to_string(line.gauge.line) + " of the kit: one gauge, one line";
                return false;
            }
            found = &line;
        }
        if (!found) {
            *error = place.name + " is no gauge line of the kit (any more)";
            return false;
        }
        if (found->ats.size() > 1) {
            *error = "line " + std::to_string(found->gauge.line) + ": " + place.name + " gives at= twice";
            return false;
        }
        const size_t start = found->line.begin;
        if (found->ats.empty())
            edits.push_back({start + found->last.end, start + found->last.end, " " + AtField(place.x, place.y)});
        else
            edits.push_back({start + found->ats[0].begin, start + found->ats[0].end, AtField(place.x, place.y)});
    }
    std::string text(bytes);
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    for (const Edit& edit : edits) text.replace(edit.begin, edit.end - edit.begin, edit.text);
    *out = std::move(text);
    return true;
}

}  // namespace kit_places
