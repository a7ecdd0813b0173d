// kit_file.cpp - the kit file's lines, the checks across them, and the kit file itself.
#include "kit_file.h"

#include <map>
#include <set>

#include "files.h"
#include "layout.h"
#include "names.h"
#include "panel_limits.h"

namespace gaugekit {
namespace {

// Turns the text of a kit file into a list of gauges, collecting faults as it goes instead of
// stopping at the first bad line. Control runs from the path checks through the size limits to the
// text, which is cut into lines, then into words, then into one gauge per line. The line helpers
// hand back a bare message through a LineFault, and the parser adds the file and line. Checks that
// need several gauges at once run after the last line is read, so a lamp may stand above the
// switch it follows.
constexpr char kSwitchSyntax[] = "\"switch NAME STATE_NAME\", then at=X,Y or art=DIR";
constexpr char kLampSyntax[] =
    "\"lamp NAME STATE_NAME [COLOUR]\" or \"lamp NAME follows SWITCH [COLOUR]\", then at=X,Y or art=DIR";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // some editors put it first

// A line's fault; the message without the file and line.
struct LineFault {
    std::string message;
};

// The match is exact and case counts: "red" is a colour, "Red" is not.
bool IsColour(const std::string& word)
{
    for (const std::string& colour : LampColours()) {
        if (word == colour) return true;
    }
    return false;
}

std::string ColourList()
{
    std::string list;
    // The separator goes in front of each colour but the first, giving "red, green, amber, blue,
    // white".
    for (const std::string& colour : LampColours()) list += (list.empty() ? "" : ", ") + colour;
    return list;
}

std::string KindName(GaugeKind kind) { return kind == GaugeKind::kSwitch ? "switch" : "lamp"; }

// One to four digits; false for anything else.
bool ParseCoordinate(std::string_view text, int* value)
{
    // Four digits cap the value at 9999, so the sum below cannot overflow an int. Leading zeros
    // pass: "0012" gives 12. A sign or a blank fails the digit test.
    if (text.empty() || text.size() > 4) return false;
    *value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        *value = *value * 10 + (c - '0');
    }
    return true;
}

// An art folder is a relative path of plain components: it can name no place outside the kit's
// folder and carries nothing a command line, a build script or a generated source reads specially.
bool IsArtFolder(std::string_view value)
{
    if (value.empty() || value.size() > kArtPathMax) return false;
    size_t start = 0;
    while (true) {
        // For "panel/lamps" the first pass takes "panel" and moves start to 6; the second finds no
        // slash, takes "lamps" and ends. A trailing slash, as in "a/", leaves start at the end of
        // the value, so the last part is empty and refused.
        size_t end = value.find('/', start);
        std::string_view part = value.substr(start, end == value.npos ? value.npos : end - start);
        // The empty test must come first, since part[0] needs a character. It also refuses a
        // leading slash and a double one. The dot test refuses "." and ".." along with hidden
        // names.
        if (part.empty() || part[0] == '.' || part[0] == '-') return false;
        for (char c : part) {
            bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
            if (!plain) return false;
        }
        if (end == value.npos) return true;
        start = end + 1;
    }
}

// Reads the fields from index `from` on, in any order. The kind must already be set in `gauge`,
// because the position limits and the messages depend on it, and `placed` and `art` must still be
// unset, because they reveal a repeated field.
bool Options(KitGauge* gauge, const std::vector<std::string>& fields, size_t from, const char* syntax, LineFault* fault)
{
    for (size_t i = from; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        size_t equals = field.find('=');
        // Without an equals sign substr takes the whole field as the key; the next test then
        // refuses it, even when the word is a bare "at" or "art".
        std::string key = field.substr(0, equals), value = equals == field.npos ? "" : field.substr(equals + 1);
        if (equals == field.npos || (key != "at" && key != "art")) {
            fault->message =
                "unknown field \"" + field + "\": a " + KindName(gauge->kind) + " line is " + std::string(syntax);
            return false;
        }
        if (key == "at") {
            if (gauge->placed) {
                fault->message = "at= is given twice";
                return false;
            }
            size_t comma = value.find(',');
            int x = 0, y = 0;
            const int maxX = MaxGaugeX(gauge->kind), maxY = MaxGaugeY(gauge->kind);
            // The order matters: the comma is checked before it is used to split, and x and y are
            // compared with the limits only once both have parsed. "12,34" gives 12 and 34;
            // "12,34,5" fails because the second half holds a comma.
            if (comma == value.npos || !ParseCoordinate(std::string_view(value).substr(0, comma), &x) ||
                !ParseCoordinate(std::string_view(value).substr(comma + 1), &y) || x > maxX || y > maxY) {
                fault->message = "bad position \"" + field + "\": at=X,Y takes two whole numbers, X from 0 to " +
                                 std::to_string(maxX) + " and Y from 0 to " + std::to_string(maxY) + ", so that the " +
                                 KindName(gauge->kind) + " lies on a panel of at most " +
                                 std::to_string(kMaxPanelSide) + " x " + std::to_string(kMaxPanelSide) + " pixels";
                return false;
            }
            gauge->placed = true;
            gauge->x = x;
            gauge->y = y;
        } else {
            // A non-empty folder can stand for "already given" because IsArtFolder refuses an
            // empty value.
            if (!gauge->art.empty()) {
                fault->message = "art= is given twice";
                return false;
            }
            if (!IsArtFolder(value)) {
                fault->message = "bad art folder \"" + value +
                                 "\": a folder below the kit file's own, each part of A-Z, a-z, 0-9, _, - and . (not "
                                 "starting with . or -), parts joined by /";
                return false;
            }
            gauge->art = value;
        }
    }
    return true;
}

// Bridges the name checks, which return "" for a good name, to the bool and LineFault used here.
// Called with a fixed message it returns false, so ParseLine can fail in one return statement.
bool Check(const std::string& error, LineFault* fault)
{
    if (error.empty()) return true;
    fault->message = error;
    return false;
}

// Needs at least one field and a freshly made gauge. It stops at the line's first fault, so a line
// adds at most one message here, and `gauge` may then be half filled.
bool ParseLine(const std::vector<std::string>& fields, int number, KitGauge* gauge, LineFault* fault)
{
    const std::string& kind = fields[0];
    gauge->line = number;
    if (kind == "switch") {
        gauge->kind = GaugeKind::kSwitch;
        if (fields.size() < 3) return Check("a switch line is " + std::string(kSwitchSyntax), fault);
        gauge->name = fields[1];
        if (!Check(GaugeNameError(gauge->name), fault) || !Check(StateNameError(fields[2]), fault)) return false;
        gauge->stateName = fields[2];
        // Only gives a clearer message: without it, a colour after a switch would be refused by
        // Options as an unknown field.
        if (fields.size() > 3 && fields[3].find('=') == std::string::npos && IsColour(fields[3]))
            return Check("a switch has no colour: \"" + fields[3] + "\"", fault);
        return Options(gauge, fields, 3, kSwitchSyntax, fault);
    }
    if (kind == "lamp") {
        gauge->kind = GaugeKind::kLamp;
        // "follows" in the third place is a keyword, so it cannot serve there as a state name, and
        // it needs a fourth field for the switch.
        if (fields.size() < 3 || (fields[2] == "follows" && fields.size() < 4))
            return Check("a lamp line is " + std::string(kLampSyntax), fault);
        gauge->name = fields[1];
        if (!Check(GaugeNameError(gauge->name), fault)) return false;
        size_t rest = 3;
        if (fields[2] == "follows") {
            // stateName stays empty here; ParseKit fills it in once the gauges of the whole kit
            // are known.
            gauge->follows = fields[3];
            rest = 4;
        } else {
            if (!Check(StateNameError(fields[2]), fault)) return false;
            gauge->stateName = fields[2];
        }
        gauge->colour = kDefaultColour;
        // A word without an equals sign must be the colour. One with it is left for Options, so
        // "lamp A B at=1,2" keeps the default colour.
        if (rest < fields.size() && fields[rest].find('=') == std::string::npos) {
            if (!IsColour(fields[rest]))
                return Check("unknown colour \"" + fields[rest] + "\": a lamp is one of " + ColourList(), fault);
            // Stepping past the colour keeps Options from reading it as an unknown field.
            gauge->colour = fields[rest++];
        }
        return Options(gauge, fields, rest, kLampSyntax, fault);
    }
    return Check("unknown kind \"" + kind + "\": a line starts with switch or lamp", fault);
}

// Two digits, high half first: 195 is 12 * 16 + 3 and gives "C3". The unsigned parameter keeps
// both indexes within 0 to 15.
std::string Hex(unsigned char byte)
{
    const char digits[] = "0123456789ABCDEF";
    return std::string{digits[byte >> 4], digits[byte & 15]};
}

// The words of a line before its comment; false with `fault` for a line that is not plain ASCII.
bool LineFields(std::string_view raw, std::vector<std::string>* fields, LineFault* fault)
{
    fields->clear();
    // The whole raw line is checked before the comment is cut off, so a non-ASCII byte inside a
    // comment is refused too. Tab is the one control character allowed.
    for (size_t i = 0; i < raw.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(raw[i]);
        if (byte > 126 || (byte < 32 && byte != '\t')) {
            fault->message =
                "only plain ASCII text is read: byte 0x" + Hex(byte) + " in column " + std::to_string(i + 1);
            return false;
        }
    }
    std::string_view text = raw.substr(0, raw.find_first_of("#;"));
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        // Trailing blanks leave end equal to at, and no empty word is added. A blank or
        // comment-only line therefore gives no fields, which ParseKit skips.
        if (end > at) fields->emplace_back(text.substr(at, end - at));
        at = end;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& LampColours()
{
    // Built once on first use and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> colours = {"red", "green", "amber", "blue", "white"};
    return colours;
}

bool ParseKit(std::string_view text, const std::string& shown, const std::string& kitName, Kit* kit,
              std::vector<std::string>* faults)
{
    faults->clear();
    *kit = Kit();
    kit->name = kitName;
    kit->shown = shown;
    auto error = [&](int line, const std::string& message) {
        faults->push_back(line ? shown + ":" + std::to_string(line) + ": " + message : shown + ": " + message);
    };
    if (text.size() > kKitFileMaxBytes) {
        error(0, std::to_string(text.size()) + " bytes; a kit file is at most " + std::to_string(kKitFileMaxBytes) +
                     " bytes");
        return false;
    }
    if (text.substr(0, 3) == kByteOrderMark) text.remove_prefix(3);

    std::vector<KitGauge>& gauges = kit->gauges;
    std::set<std::string> refused;  // names of refused lines, so that no later line is blamed for them
    std::vector<std::string> fields;
    int number = 1;
    // The bound includes text.size() so that an empty last line still gets a pass; that pass moves
    // start beyond the end and stops the loop. The number goes up on skipped and refused lines
    // too, keeping messages in step with the file.
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == text.npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // CR LF counts as one line end, so both characters are stepped over; a lone CR or LF takes
        // one. At the end of the text compare sees an empty rest and the step is 1.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        LineFault fault;
        if (!LineFields(raw, &fields, &fault)) {
            error(number, fault.message);
            continue;
        }
        if (fields.empty()) continue;
        KitGauge gauge;
        if (ParseLine(fields, number, &gauge, &fault)) {
            gauges.push_back(gauge);
        } else {
            error(number, fault.message);
            if (fields.size() > 1) refused.insert(fields[1]);
        }
    }

    // Both maps point into `gauges`, so nothing may be added to or removed from that vector from
    // here on.
    std::map<std::string, const KitGauge*> byName, publisher;
    for (const KitGauge& gauge : gauges) {
        // emplace keeps an existing entry, so a repeated name gets the first gauge back, and a
        // differing address reveals the duplicate. With three of one name, the second and third
        // are both reported against the first.
        const KitGauge* first = byName.emplace(gauge.name, &gauge).first->second;
        if (first != &gauge)
            error(gauge.line,
                  "two modules named " + gauge.name + ": the first is on line " + std::to_string(first->line));
        if (gauge.kind == GaugeKind::kSwitch) {
            const KitGauge* other = publisher.emplace(gauge.stateName, &gauge).first->second;
            if (other != &gauge)
                error(gauge.line, "switch " + gauge.name + " publishes " + gauge.stateName + " like " + other->name +
                                      " on line " + std::to_string(other->line) +
                                      ": two switches of one state name share one position");
        }
    }
    for (KitGauge& gauge : gauges) {
        if (gauge.follows.empty()) continue;
        auto followed = byName.find(gauge.follows);
        if (followed == byName.end()) {
            // If the line that gives the name was itself refused, its fault is already listed and
            // a second one here would mislead.
            if (!refused.count(gauge.follows))
                error(gauge.line,
                      "lamp " + gauge.name + " follows " + gauge.follows + ", which is not a switch of this kit");
        } else if (followed->second->kind != GaugeKind::kSwitch) {
            // This also catches a lamp that follows itself, since byName finds the lamp's own
            // entry.
            error(gauge.line, "lamp " + gauge.name + " follows " + gauge.follows + ", which is a lamp, not a switch");
        } else {
            // Switches got their state name in ParseLine and only switches can be followed, so the
            // order of the lamps does not matter.
            gauge.stateName = followed->second->stateName;
        }
    }
    for (const KitGauge& gauge : gauges) {
        if (gauge.kind == GaugeKind::kLamp && gauge.follows.empty() && !publisher.count(gauge.stateName))
            kit->notes.push_back(shown + ":" + std::to_string(gauge.line) + ": note: lamp " + gauge.name + " follows " +
                                 gauge.stateName + ", which no switch of this kit publishes");
    }
    // Said only when nothing else is wrong; a kit whose lines were all refused already has its
    // faults.
    if (gauges.empty() && faults->empty()) error(0, "the kit names no gauge");
    // The index names the first gauge over the limit: with 101 gauges, the one at index 100.
    if (gauges.size() > kMaxKitGauges)
        error(gauges[kMaxKitGauges].line, "a kit holds at most " + std::to_string(kMaxKitGauges) + " gauges");
    return faults->empty();
}

bool ReadKit(const std::string& path, Kit* kit, std::vector<std::string>* faults)
{
    faults->clear();
    const std::string base = FileName(path);
    constexpr std::string_view kSuffix = ".kit";
    // The length test comes first, as the subtraction would wrap for a name shorter than the
    // suffix. The match is by case, so "A.KIT" is refused.
    if (base.size() < kSuffix.size() || base.compare(base.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        faults->push_back(path + ": a kit file is named NAME.kit, not \"" + base + "\"");
        return false;
    }
    const std::string name = base.substr(0, base.size() - kSuffix.size());
    const std::string nameError = KitNameError(name);
    if (!nameError.empty()) {
        faults->push_back(path + ": " + nameError);
        return false;
    }
    uint64_t size = 0;
    // The kind is settled before the file is read, as reading a pipe or a device could block or
    // not end. Only a regular file goes on to the size check.
    switch (KindOf(path, &size)) {
    case FileKind::kMissing:
        faults->push_back(path + ": cannot be read: no such file");
        return false;
    case FileKind::kDirectory:
        faults->push_back(path + ": a folder, not a kit file");
        return false;
    case FileKind::kOther:
        faults->push_back(path + ": not a plain file but a pipe, a device or a socket: a kit is read from a file");
        return false;
    case FileKind::kRegular:
        break;
    }
    if (size > kKitFileMaxBytes) {
        faults->push_back(path + ": " + std::to_string(size) + " bytes; a kit file is at most " +
                          std::to_string(kKitFileMaxBytes) + " bytes");
        return false;
    }
    std::string text, error;
    // The limit is passed again to the read, so it does not rest on the size taken earlier alone.
    if (!ReadWholeFile(path, kKitFileMaxBytes, &text, &error)) {
        faults->push_back(path + ": " + error);
        return false;
    }
    return ParseKit(text, path, name, kit, faults);
}

}  // namespace gaugekit
