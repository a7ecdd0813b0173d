// install_record.cpp - an install's block: one line per fact, its fields split by tabs, a line's
// text with "\" and tab written as "\\" and "\t".
#include "install/install_record.h"

#include <stdlib.h>

namespace gaugekit {
namespace {

using panel_config::EditRecord;
using panel_config::InsertedLines;
using panel_config::Line;
using panel_config::LineEnd;
using panel_config::MakeLine;
using panel_config::ReplacedLine;

// ReadInstallBlock knows an install's block by this start. The space belongs to it, and sizeof
// less one, for the closing zero, is its length.
const char kPrefix[] = "install ";

// A tab splits fields, so one inside a text cannot stand as itself, and the backslash is doubled
// so that Unescaped can tell the two apart: a real tab becomes a backslash and t, while a
// backslash followed by t becomes two backslashes and t.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Takes back what Escaped wrote. A backslash at the text's end, or before anything but a backslash
// or t, is refused, as Escaped writes none such; `out` then holds the part before it.
bool Unescaped(const std::string& text, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
        } else if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == 't')) {
            *out += text[++i] == 't' ? '\t' : '\\';
        } else {
            return false;
        }
    }
    return true;
}

// These words are the record's format: EndOf reads an end by comparing with them, so changing one
// makes records already written unreadable.
const char* EndName(LineEnd end)
{
    switch (end) {
    case LineEnd::kLf:
        return "lf";
    case LineEnd::kCrLf:
        return "crlf";
    case LineEnd::kCr:
        return "cr";
    case LineEnd::kNone:
        break;
    }
    return "none";
}

bool EndOf(const std::string& name, LineEnd* end)
{
    // Goes through EndName, so that writing and reading share one set of words; a new LineEnd has
    // to be added to this list too.
    for (LineEnd each : {LineEnd::kNone, LineEnd::kLf, LineEnd::kCrLf, LineEnd::kCr}) {
        if (name == EndName(each)) {
            *end = each;
            return true;
        }
    }
    return false;
}

std::string LineText(const char* kind, const Line& line)
{
    return std::string(kind) + "\t" + EndName(line.end) + "\t" + Escaped(line.text);
}

bool Number(const std::string& text, long* value)
{
    // Nine characters at most keep the value within a 32-bit long: 999999999 is below 2147483647.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789-") != std::string::npos) return false;
    *value = atol(text.c_str());
    return true;
}

}  // namespace

std::string InstallBlockName(const std::string& kit) { return kPrefix + kit; }

// The order of the lines carries meaning: each "line" belongs to the last "insert" before it, and
// "before" and "after" to the last "replace".
RecordBlock InstallBlock(const InstallEntry& entry)
{
    RecordBlock block{InstallBlockName(entry.kit), {}};
    block.lines.push_back("gauges\t" + Escaped(entry.gauges));
    block.lines.push_back(std::string("window\t") + (entry.ownWindow ? "own" : "existing") + "\t" +
                          std::to_string(entry.edit.window));
    for (const InsertedLines& group : entry.edit.inserted) {
        block.lines.push_back("insert\t" + std::to_string(group.index) + "\t" + (group.endedLineBefore ? "1" : "0") +
                              "\t" + Escaped(group.section));
        for (const Line& line : group.lines) block.lines.push_back(LineText("line", line));
    }
    for (const ReplacedLine& replaced : entry.edit.replaced) {
        block.lines.push_back("replace\t" + std::to_string(replaced.index) + "\t" + Escaped(replaced.section));
        block.lines.push_back(LineText("before", replaced.before));
        block.lines.push_back(LineText("after", replaced.after));
    }
    return block;
}

// A line is taken only when its word, its count of fields and its values all fit. One that fits no
// branch refuses the whole block, and `entry` is then left partly filled.
bool ReadInstallBlock(const RecordBlock& block, InstallEntry* entry)
{
    *entry = InstallEntry();
    if (block.name.rfind(kPrefix, 0) != 0) return false;
    entry->kit = block.name.substr(sizeof kPrefix - 1);
    bool window = false;
    for (const std::string& text : block.lines) {
        const std::vector<std::string> f = TabFields(text);
        long number = 0, ended = 0;
        LineEnd end = LineEnd::kNone;
        std::string unescaped;
        // The branch is empty because its condition does the work: Unescaped writes the folder
        // straight into `entry`.
        if (f[0] == "gauges" && f.size() == 2 && Unescaped(f[1], &entry->gauges)) {
        } else if (f[0] == "window" && f.size() == 3 && (f[1] == "own" || f[1] == "existing") && Number(f[2], &number)) {
            entry->ownWindow = f[1] == "own";
            entry->edit.window = static_cast<int>(number);
            window = true;
        } else if (f[0] == "insert" && f.size() == 4 && Number(f[1], &number) && Number(f[2], &ended) &&
                   Unescaped(f[3], &unescaped)) {
            InsertedLines group;
            group.index = static_cast<size_t>(number);
            group.endedLineBefore = ended != 0;
            group.section = unescaped;
            // Added with no lines yet; the "line" lines that follow go to the last group, and one
            // that comes before any group is refused.
            entry->edit.inserted.push_back(group);
        } else if (f[0] == "line" && f.size() == 3 && !entry->edit.inserted.empty() && EndOf(f[1], &end) &&
                   Unescaped(f[2], &unescaped)) {
            entry->edit.inserted.back().lines.push_back(MakeLine(unescaped, end));
        } else if (f[0] == "replace" && f.size() == 3 && Number(f[1], &number) && Unescaped(f[2], &unescaped)) {
            ReplacedLine replaced;
            replaced.index = static_cast<size_t>(number);
            replaced.section = unescaped;
            entry->edit.replaced.push_back(replaced);
        } else if ((f[0] == "before" || f[0] == "after") && f.size() == 3 && !entry->edit.replaced.empty() &&
                   EndOf(f[1], &end) && Unescaped(f[2], &unescaped)) {
            (f[0] == "before" ? entry->edit.replaced.back().before : entry->edit.replaced.back().after) =
                MakeLine(unescaped, end);
        } else {
            return false;
        }
    }
    // Inserted and replaced lines may be absent, but without a window line or a Gauges folder the
    // block describes no install.
    return window && !entry->gauges.empty();
}

}  // namespace gaugekit
