// kit_file.cpp - the kit file's lines, the checks across them, and the kit file itself.
#include "kit/kit_file.h"

#include <map>
#include <set>

#include "gauge_geometry.h"
#include "kind_settings.h"
#include "lamp_colours.h"
#include "kit/names.h"
#include "layout/layout.h"
#include "panel_limits.h"
#include "platform/files.h"

namespace gaugekit {
namespace {

constexpr char kSwitchSyntax[] = "\"switch NAME STATE_NAME\", then start=down|up, at=X,Y or art=DIR";
constexpr char kLampSyntax[] =
    "\"lamp NAME STATE_NAME [COLOUR]\", \"lamp NAME follows SWITCH [COLOUR]\" or \"lamp NAME when CONDITION "
    "[COLOUR] [flash]\", then at=X,Y or art=DIR";
constexpr char kSwitch3Syntax[] = "\"switch3 NAME STATE_NAME\", then start=down|centre|up or at=X,Y";
constexpr const KindRow& kSelectorRow = RowOf(ModuleKind::Selector);
// "2 to 8": the counts of positions a selector may have.
const std::string kSelectorCounts =
    std::to_string(kSelectorRow.firstPositions) + " to " + std::to_string(kSelectorRow.lastPositions);
const std::string kSelectorSyntax =
    "\"selector NAME STATE_NAME LABEL,LABEL[,LABEL...]\" of " + kSelectorCounts + " labels, then start=LABEL or at=X,Y";
constexpr char kButtonSyntax[] =
    "\"button NAME STATE_NAME \"LEGEND\" [COLOUR]\", then start=off|on, when CONDITION or at=X,Y";
constexpr char kAnnunciatorSyntax[] =
    "\"annunciator NAME \"LEGEND\" [COLOUR] when CONDITION\", then size=WxH, flash or at=X,Y";
constexpr char kLampTestSyntax[] = "\"lamptest SWITCH_OR_BUTTON\"";
constexpr char kWindowSyntax[] = "\"window \"TITLE\"\", then position=0..8, visible=yes|no or ident=N; or \"window into "
                                 "\"TITLE\"\" or \"window into NUMBER\" for a window the aircraft has";
constexpr char kGaugeLinesSyntax[] = "\"gauge_lines host\" (gaugeNN=NAME, x, y) or \"gauge_lines later\" "
                                     "(gaugeNN=NAME!NAME, x, y)";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // some editors put it first

// A line's fault; the message without the file and line.
struct LineFault {
    std::string message;
};

bool Fail(LineFault* fault, std::string message)
{
    fault->message = std::move(message);
    return false;
}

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
    for (const std::string& colour : LampColours()) list += (list.empty() ? "" : ", ") + colour;
    return list;
}

// The line of a kit line's kind: the row of a kind whose line word is its own.
std::string SyntaxOf(ModuleKind kind)
{
    switch (kind) {
    case ModuleKind::Switch:
        return kSwitchSyntax;
    case ModuleKind::Lamp:
        return kLampSyntax;
    case ModuleKind::Switch3:
        return kSwitch3Syntax;
    case ModuleKind::Selector:
        return kSelectorSyntax;
    case ModuleKind::Button:
        return kButtonSyntax;
    case ModuleKind::Annunciator:
        return kAnnunciatorSyntax;
    default:
        return "";
    }
}

// "a switch", "an annunciator".
std::string WithArticle(ModuleKind kind)
{
    return (kind == ModuleKind::Annunciator ? "an " : "a ") + std::string(KindWord(kind));
}

// One to four digits; false for anything else.
bool ParseCoordinate(std::string_view text, int* value)
{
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
        size_t end = value.find('/', start);
        std::string_view part = value.substr(start, end == value.npos ? value.npos : end - start);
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

// What a line may give after its kind's fixed fields.
struct Allowed {
    bool colour = false, start = false, when = false, flash = false, size = false, art = false, label = true;
};

Allowed AllowedOf(ModuleKind kind, bool lampWhen)
{
    Allowed allowed;
    switch (kind) {
    case ModuleKind::Switch:
        allowed.start = allowed.art = true;
        break;
    case ModuleKind::Lamp:
        allowed.art = true;
        allowed.colour = allowed.flash = lampWhen;  // a lamp's colour follows its state name at once
        break;
    case ModuleKind::Switch3:
    case ModuleKind::Selector:
        allowed.start = true;
        break;
    case ModuleKind::Button:
        allowed.colour = allowed.start = allowed.when = true;
        break;
    case ModuleKind::Annunciator:
        allowed.colour = allowed.when = allowed.flash = allowed.size = true;
        allowed.label = false;  // its legend says what it is
        break;
    default:  // a kind no line names itself: a line of its kind makes it
        break;
    }
    return allowed;
}

std::string KeyOf(const std::string& field)
{
    size_t equals = field.find('=');
    return equals == field.npos ? "" : field.substr(0, equals);
}

// A word that ends a condition's list of terms: a colour, an option, or one of the line's key=value.
bool EndsCondition(const std::string& field)
{
    const std::string key = KeyOf(field);
    return IsColour(field) || field == "flash" || field == "when" || key == "at" || key == "art" || key == "size" ||
           key == "start" || key == "label";
}

// The terms after "when": [any|all] TERM [TERM ...], up to the first word that ends the list.
bool ParseCondition(const std::vector<std::string>& fields, size_t* at, KitGauge* gauge, LineFault* fault)
{
    size_t i = *at;
    if (i < fields.size() && (fields[i] == "any" || fields[i] == "all")) {
        gauge->mode = fields[i] == "all" ? LightMode::kAll : LightMode::kAny;
        ++i;
    }
    for (; i < fields.size() && !EndsCondition(fields[i]); ++i) {
        const std::string& field = fields[i];
        const size_t equals = field.find('=');
        KitTerm term;
        term.ref = field.substr(0, equals);
        if (equals != field.npos) term.positionName = field.substr(equals + 1);
        if ((!GaugeNameError(term.ref).empty() && !StateNameError(term.ref).empty()) ||
            (equals != field.npos && term.positionName.empty()))
            return Fail(fault, "bad condition \"" + field +
                                   "\": a condition is a control of the kit or a state name, then =POSITION where "
                                   "it needs one");
        if (gauge->terms.size() == kMaxLightTerms)
            return Fail(fault, "more than " + std::to_string(kMaxLightTerms) +
                                   " conditions: a light combines at most " + std::to_string(kMaxLightTerms));
        gauge->terms.push_back(term);
    }
    if (gauge->terms.empty()) return Fail(fault, "when names no condition: when [any|all] CONTROL[=POSITION] ...");
    *at = i;
    return true;
}

// A placard: label=none, or label="TEXT" of one or two lines split by "|", as a legend's.
bool ParsePlacard(const std::string& value, KitGauge* gauge, LineFault* fault)
{
    gauge->placard.clear();
    if (value == "none") return true;
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return Fail(fault, "bad label \"label=" + value + "\": a placard is quoted, label=\"MASTER|SWITCH\", or label=none");
    const std::string text = value.substr(1, value.size() - 2);
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        std::string line = text.substr(start, bar == text.npos ? text.npos : bar - start);
        const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
        line = first == line.npos ? "" : line.substr(first, last - first + 1);
        if (line.empty()) return Fail(fault, "the label " + value + " has an empty line");
        gauge->placard.push_back(line);
        if (bar == text.npos) break;
        start = bar + 1;
    }
    if (gauge->placard.size() > 2)
        return Fail(fault, "the label " + value + " has " + std::to_string(gauge->placard.size()) +
                               " lines; a placard has one or two, split by |");
    return true;
}

bool ParseSize(const std::string& value, int* width, int* height)
{
    const size_t x = value.find('x');
    return x != value.npos && ParseCoordinate(std::string_view(value).substr(0, x), width) &&
           ParseCoordinate(std::string_view(value).substr(x + 1), height) && *width >= kAnnunciatorMinWidth &&
           *width <= kAnnunciatorMaxWidth && *height >= kAnnunciatorMinHeight && *height <= kAnnunciatorMaxHeight;
}

bool CheckAt(KitGauge* gauge, const std::string& field, LineFault* fault)
{
    if (field.empty()) return true;
    const std::string value = field.substr(3);
    size_t comma = value.find(',');
    int x = 0, y = 0;
    const int maxX = MaxGaugeX(*gauge), maxY = MaxGaugeY(*gauge);
    if (comma == value.npos || !ParseCoordinate(std::string_view(value).substr(0, comma), &x) ||
        !ParseCoordinate(std::string_view(value).substr(comma + 1), &y) || x > maxX || y > maxY) {
        return Fail(fault, "bad position \"" + field + "\": at=X,Y takes two whole numbers, X from 0 to " +
                               std::to_string(maxX) + " and Y from 0 to " + std::to_string(maxY) + ", so that the " +
                               KindWord(gauge->kind) + " lies on a panel of at most " + std::to_string(kMaxPanelSide) +
                               " x " + std::to_string(kMaxPanelSide) + " pixels");
    }
    gauge->x = x;
    gauge->y = y;
    return true;
}

// The fields from `from` on: a colour, options and a condition as the kind allows, in any order.
// at= is checked once the gauge's size is known.
bool Options(KitGauge* gauge, const std::vector<std::string>& fields, size_t from, Allowed allowed,
             std::string* startText, std::string* atText, LineFault* fault)
{
    const std::string kind = WithArticle(gauge->kind), syntax = SyntaxOf(gauge->kind);
    bool colour = false, size = false, labelGiven = false;
    // A control's placard is its name unless the line says otherwise.
    gauge->placard.clear();
    if (IsControl(gauge->kind)) {
        std::string name = gauge->name;
        for (char& c : name) c = c == '_' ? ' ' : c;
        gauge->placard.push_back(name);
    }
    for (size_t i = from; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        const std::string key = KeyOf(field), value = key.empty() ? "" : field.substr(key.size() + 1);
        if (allowed.colour && field.find('=') == field.npos && IsColour(field)) {
            if (colour) return Fail(fault, "a second colour \"" + field + "\": " + kind + " has one");
            colour = true;
            gauge->colour = field;
        } else if (allowed.flash && field == "flash") {
            if (gauge->flashing) return Fail(fault, "flash is given twice");
            gauge->flashing = true;
        } else if (allowed.when && field == "when") {
            if (!gauge->terms.empty()) return Fail(fault, "when is given twice");
            ++i;
            if (!ParseCondition(fields, &i, gauge, fault)) return false;
            --i;
        } else if (key == "at") {
            if (gauge->placed) return Fail(fault, "at= is given twice");
            if (!CheckAt(gauge, field, fault)) return false;
            *atText = field;
            gauge->placed = true;
        } else if (allowed.start && key == "start") {
            if (gauge->startGiven) return Fail(fault, "start= is given twice");
            gauge->startGiven = true;
            *startText = value;
        } else if (allowed.size && key == "size") {
            if (size) return Fail(fault, "size= is given twice");
            size = true;
            if (!ParseSize(value, &gauge->width, &gauge->height))
                return Fail(fault, "bad size \"" + field + "\": size=WxH takes a width from " +
                                       std::to_string(kAnnunciatorMinWidth) + " to " +
                                       std::to_string(kAnnunciatorMaxWidth) + " and a height from " +
                                       std::to_string(kAnnunciatorMinHeight) + " to " +
                                       std::to_string(kAnnunciatorMaxHeight) + " pixels");
        } else if (allowed.art && key == "art") {
            if (!gauge->art.empty()) return Fail(fault, "art= is given twice");
            if (!IsArtFolder(value))
                return Fail(fault, "bad art folder \"" + value +
                                       "\": a folder below the kit file's own, each part of A-Z, a-z, 0-9, _, - and . "
                                       "(not starting with . or -), parts joined by /");
            gauge->art = value;
        } else if (allowed.label && key == "label") {
            if (labelGiven) return Fail(fault, "label= is given twice");
            labelGiven = true;
            if (!ParsePlacard(value, gauge, fault)) return false;
        } else if (key == "label") {
            return Fail(fault, kind + " takes no label=: its legend names it");
        } else if (key == "art" && !allowed.art) {
            return Fail(fault, kind + " takes no art=: gaugekit draws its pictures from its " +
                                   (gauge->kind == ModuleKind::Selector  ? "labels"
                                    : gauge->kind == ModuleKind::Switch3 ? "lever"
                                                                         : "legend"));
        } else if (key == "start" && !allowed.start) {
            return Fail(fault, kind + " has no start=: it has no position of its own");
        } else {
            return Fail(fault, "unknown field \"" + field + "\": " + kind + " line is " + syntax);
        }
    }
    return true;
}

// A whole number of 1 to 5 digits, from `low` to `high`.
bool SmallNumber(const std::string& text, int low, int high, int* value)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::stoi(text);
    return *value >= low && *value <= high;
}

// A quoted title the host reads back as written: printable, no space at either end, no comment mark.
bool ParseTitle(const std::string& field, std::string* title, LineFault* fault)
{
    if (field.size() < 3 || field.front() != '"' || field.back() != '"')
        return Fail(fault, "a window's title is quoted, such as \"Cockpit\"; not " + field);
    *title = field.substr(1, field.size() - 2);
    if (title->front() == ' ' || title->back() == ' ' || title->find(';') != std::string::npos ||
        title->find("//") != std::string::npos || title->find('\t') != std::string::npos)
        return Fail(fault, "the title " + field + " starts or ends with a space or holds ; or //, which the host "
                                                  "would not read back as written");
    return true;
}

// window "TITLE" [position=N] [visible=yes|no] [ident=N], or window into "TITLE"|NUMBER.
bool ParseWindow(const std::vector<std::string>& fields, KitWindow* window, LineFault* fault)
{
    if (fields.size() == 3 && fields[1] == "into") {
        window->existing = true;
        if (!fields[2].empty() && fields[2].front() == '"') return ParseTitle(fields[2], &window->existingTitle, fault);
        if (!SmallNumber(fields[2], 0, 99, &window->existingNumber))
            return Fail(fault, "bad window \"" + fields[2] + "\": a window the aircraft has is named by its quoted "
                                                              "title or its number, 0 to 99");
        return true;
    }
    if (fields.size() < 2) return Fail(fault, "a window line is " + std::string(kWindowSyntax));
    if (!ParseTitle(fields[1], &window->title, fault)) return false;
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string key = KeyOf(fields[i]), value = key.empty() ? "" : fields[i].substr(key.size() + 1);
        int number = 0;
        std::optional<int>* slot = key == "position" ? &window->position
                                   : key == "visible" ? &window->visible
                                   : key == "ident"   ? &window->ident
                                                      : nullptr;
        if (!slot) return Fail(fault, "unknown field \"" + fields[i] + "\": a window line is " + kWindowSyntax);
        if (slot->has_value()) return Fail(fault, key + "= is given twice");
        if (key == "visible" && (value == "yes" || value == "no")) {
            *slot = value == "yes" ? 1 : 0;
        } else if (key == "position" && SmallNumber(value, 0, 8, &number)) {
            *slot = number;
        } else if (key == "ident" && SmallNumber(value, 0, 99999, &number)) {
            *slot = number;
        } else {
            return Fail(fault, "bad " + key + " \"" + fields[i] + "\": " +
                                   (key == "visible" ? "visible=yes or visible=no"
                                    : key == "position"
                                        ? "position= is the host's code of where the window stands, 0 (upper left) to 8 (lower right)"
                                        : "ident= is a number of 0 to 99999"));
        }
    }
    return true;
}

// The position a control starts in, from start=NAME.
bool ParseStart(KitGauge* gauge, const std::string& text, LineFault* fault)
{
    const std::vector<std::string> names = PositionNames(*gauge);
    for (size_t i = 0; i < names.size(); ++i) {
        if (text == names[i] || (gauge->kind == ModuleKind::Switch3 && i == 1 && text == "center")) {
            gauge->start = static_cast<int>(i);
            return true;
        }
    }
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return Fail(fault, "bad start \"start=" + text + "\": " + WithArticle(gauge->kind) + " starts " + list);
}

bool Check(const std::string& error, LineFault* fault)
{
    if (error.empty()) return true;
    fault->message = error;
    return false;
}

// A quoted legend: one or two lines split by "|", each of printable characters.
bool ParseLegend(const std::string& field, KitGauge* gauge, LineFault* fault)
{
    const std::string kind = WithArticle(gauge->kind);
    if (field.size() < 2 || field.front() != '"')
        return Fail(fault,
                    kind + "'s legend is quoted, such as \"PUMP\", or \"FUEL|PUMP\" for two lines; not " + field);
    const std::string text = field.substr(1, field.size() - 2);
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        std::string line = text.substr(start, bar == text.npos ? text.npos : bar - start);
        const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
        line = first == line.npos ? "" : line.substr(first, last - first + 1);
        if (line.empty()) return Fail(fault, "the legend " + field + " has an empty line");
        gauge->legend.push_back(line);
        if (bar == text.npos) break;
        start = bar + 1;
    }
    if (gauge->legend.size() > 2)
        return Fail(fault, "the legend " + field + " has " + std::to_string(gauge->legend.size()) +
                               " lines; a legend has one or two, split by |");
    return true;
}

bool IsLabelCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '/' || c == '_' || c == '.';
}

bool ParseLabels(const std::string& field, KitGauge* gauge, LineFault* fault)
{
    size_t start = 0;
    while (true) {
        const size_t comma = field.find(',', start);
        const std::string label = field.substr(start, comma == field.npos ? field.npos : comma - start);
        bool plain = !label.empty() && label.size() <= kMaxLabelLength;
        for (char c : label) plain = plain && IsLabelCharacter(c);
        if (!plain)
            return Fail(fault, "bad label \"" + label + "\": a label is 1 to " + std::to_string(kMaxLabelLength) +
                                   " of A-Z, a-z, 0-9, +, -, /, _ and .");
        for (const std::string& other : gauge->labels) {
            if (other == label) return Fail(fault, "two positions labelled " + label);
        }
        gauge->labels.push_back(label);
        if (comma == field.npos) break;
        start = comma + 1;
    }
    if (gauge->labels.size() < kSelectorRow.firstPositions || gauge->labels.size() > kSelectorRow.lastPositions)
        return Fail(fault, "a selector of " + std::to_string(gauge->labels.size()) +
                               (gauge->labels.size() == 1 ? " position" : " positions") + ": a selector has " +
                               kSelectorCounts + ", its labels split by commas: OFF,L,R,BOTH");
    return true;
}

bool ParseLine(const std::vector<std::string>& fields, int number, KitGauge* gauge, LineFault* fault)
{
    const std::string& kind = fields[0];
    gauge->line = number;
    std::string startText, atText;
    size_t rest = 0;
    bool lampWhen = false;
    if (kind == "switch") {
        gauge->kind = ModuleKind::Switch;
        if (fields.size() < 3) return Check("a switch line is " + std::string(kSwitchSyntax), fault);
        gauge->name = fields[1];
        if (!Check(GaugeNameError(gauge->name), fault) || !Check(StateNameError(fields[2]), fault)) return false;
        gauge->stateName = fields[2];
        if (fields.size() > 3 && fields[3].find('=') == std::string::npos && IsColour(fields[3]))
            return Check("a switch has no colour: \"" + fields[3] + "\"", fault);
        rest = 3;
    } else if (kind == "lamp") {
        gauge->kind = ModuleKind::Lamp;
        if (fields.size() < 3 || ((fields[2] == "follows" || fields[2] == "when") && fields.size() < 4))
            return Check("a lamp line is " + std::string(kLampSyntax), fault);
        gauge->name = fields[1];
        if (!Check(GaugeNameError(gauge->name), fault)) return false;
        gauge->colour = kDefaultColour;
        rest = 3;
        if (fields[2] == "when") {
            lampWhen = true;
            if (!ParseCondition(fields, &rest, gauge, fault)) return false;
        } else {
            if (fields[2] == "follows") {
                gauge->follows = fields[3];
                rest = 4;
            } else {
                if (!Check(StateNameError(fields[2]), fault)) return false;
                gauge->stateName = fields[2];
            }
            if (rest < fields.size() && fields[rest].find('=') == std::string::npos) {
                if (!IsColour(fields[rest]))
                    return Check("unknown colour \"" + fields[rest] + "\": a lamp is one of " + ColourList(), fault);
                gauge->colour = fields[rest++];
            }
        }
    } else if (kind == "switch3" || kind == "selector" || kind == "button") {
        gauge->kind = kind == "switch3"    ? ModuleKind::Switch3
                      : kind == "selector" ? ModuleKind::Selector
                                           : ModuleKind::Button;
        const size_t fixed = kind == "switch3" ? 3 : 4;
        if (fields.size() < fixed) return Check("a " + kind + " line is " + SyntaxOf(gauge->kind), fault);
        gauge->name = fields[1];
        if (!Check(GaugeNameError(gauge->name), fault) || !Check(StateNameError(fields[2]), fault)) return false;
        gauge->stateName = fields[2];
        if (gauge->kind == ModuleKind::Selector && !ParseLabels(fields[3], gauge, fault)) return false;
        if (gauge->kind == ModuleKind::Button) {
            gauge->colour = kDefaultColour;
            if (!ParseLegend(fields[3], gauge, fault)) return false;
        }
        rest = fixed;
    } else if (kind == "annunciator") {
        gauge->kind = ModuleKind::Annunciator;
        if (fields.size() < 3) return Check("an annunciator line is " + std::string(kAnnunciatorSyntax), fault);
        gauge->name = fields[1];
        if (!Check(GaugeNameError(gauge->name), fault)) return false;
        gauge->colour = kDefaultColour;
        gauge->width = kAnnunciatorWidth;
        gauge->height = kAnnunciatorHeight;
        if (!ParseLegend(fields[2], gauge, fault)) return false;
        rest = 3;
    } else {
        return Check("unknown kind \"" + kind +
                         "\": a line starts with switch, switch3, selector, button, lamp, annunciator, lamptest, "
                         "window or gauge_lines",
                     fault);
    }
    if (!Options(gauge, fields, rest, AllowedOf(gauge->kind, lampWhen), &startText, &atText, fault)) return false;
    if (gauge->kind == ModuleKind::Annunciator && gauge->terms.empty())
        return Fail(fault,
                    "an annunciator lights on a condition: an annunciator line is " + std::string(kAnnunciatorSyntax));
    if (gauge->startGiven && !ParseStart(gauge, startText, fault)) return false;
    return CheckAt(gauge, atText, fault);  // again: size= may follow at=
}

std::string Hex(unsigned char byte)
{
    const char digits[] = "0123456789ABCDEF";
    return std::string{digits[byte >> 4], digits[byte & 15]};
}

// The words of a line before its comment; false with `fault` for a line that is not plain ASCII.
// A word that starts with a quote runs to the next quote, spaces, "#" and ";" included: a legend.
bool LineFields(std::string_view raw, std::vector<std::string>* fields, LineFault* fault)
{
    fields->clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(raw[i]);
        if (byte > 126 || (byte < 32 && byte != '\t')) {
            fault->message =
                "only plain ASCII text is read: byte 0x" + Hex(byte) + " in column " + std::to_string(i + 1);
            return false;
        }
    }
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto comment = [](char c) { return c == '#' || c == ';'; };
    size_t at = 0;
    while (at < raw.size()) {
        while (at < raw.size() && blank(raw[at])) ++at;
        if (at == raw.size() || comment(raw[at])) break;
        size_t end = at;
        if (raw[at] == '"') {
            end = raw.find('"', at + 1);
            if (end == raw.npos)
                return Fail(fault, "the legend " + std::string(raw.substr(at)) + " has no closing quote");
            ++end;
            if (end < raw.size() && !blank(raw[end]) && !comment(raw[end]))
                return Fail(fault, "the legend " + std::string(raw.substr(at, end - at)) + " runs into \"" +
                                       std::string(1, raw[end]) + "\": a space goes after its closing quote");
        } else {
            while (end < raw.size() && !blank(raw[end]) && !comment(raw[end])) {
                // key="a quoted value", spaces and all
                if (raw[end] == '"' && end > at && raw[end - 1] == '=') {
                    const size_t close = raw.find('"', end + 1);
                    if (close == raw.npos)
                        return Fail(fault, "the label " + std::string(raw.substr(at)) + " has no closing quote");
                    end = close;
                }
                ++end;
            }
        }
        fields->emplace_back(raw.substr(at, end - at));
        if (end < raw.size() && comment(raw[end])) break;
        at = end;
    }
    return true;
}

std::string PositionList(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

// Gives a term the state word it reads and the position it wants, from the control it names; "" or
// the reason it names none. `publisher` maps each state name to the control of the kit that
// publishes it.
std::string ResolveTerm(KitTerm* term, const std::map<std::string, const KitGauge*>& byName,
                        const std::map<std::string, const KitGauge*>& publisher, bool* foreign)
{
    *foreign = false;
    const KitGauge* control = nullptr;
    auto named = byName.find(term->ref);
    if (named != byName.end()) {
        control = named->second;
        if (!IsControl(control->kind))
            return term->ref + ", which is " + (control->kind == ModuleKind::Lamp ? "a lamp" : "an annunciator") +
                   ", not a control";
    } else if (StateNameError(term->ref).empty()) {
        auto published = publisher.find(term->ref);
        if (published != publisher.end()) control = published->second;
    } else {
        return term->ref + ", which is no control of this kit";
    }
    const std::string& wanted = term->positionName;
    if (!control) {
        // Another panel's switch: down, up or the word itself.
        *foreign = true;
        term->stateName = term->ref;
        term->positionCount = 0;
        if (wanted.empty() || wanted == "up") {
            term->position = 1;
        } else if (wanted == "down") {
            term->position = 0;
        } else {
            int value = 0;
            if (!ParseCoordinate(wanted, &value))
                return term->ref + "=" + wanted +
                       ": a state name of another panel's switch is down, up or a number of 1 to 4 digits";
            term->position = value;
        }
        return "";
    }
    term->stateName = control->stateName;
    term->positionCount = control->kind == ModuleKind::Switch ? 0 : static_cast<int>(PositionNames(*control).size());
    const std::vector<std::string> names = PositionNames(*control);
    if (wanted.empty()) {
        if (control->kind == ModuleKind::Switch3 || control->kind == ModuleKind::Selector)
            return term->ref + " without =POSITION: " + WithArticle(control->kind) + " is " + PositionList(names);
        term->position = 1;  // a switch up, a button on
        return "";
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (wanted == names[i] || (control->kind == ModuleKind::Switch3 && i == 1 && wanted == "center")) {
            term->position = static_cast<int>(i);
            return "";
        }
    }
    return term->ref + "=" + wanted + ", a position " + control->name + " does not have: it is " + PositionList(names);
}

}  // namespace

const std::vector<std::string>& LampColours()
{
    static const std::vector<std::string> colours = [] {
        std::vector<std::string> names;
        for (const LampColour& colour : kLampColours) names.push_back(colour.name);
        return names;
    }();
    return colours;
}

const char* KindWord(ModuleKind kind) { return RowOf(kind).line; }

std::vector<std::string> PositionNames(const KitGauge& gauge)
{
    switch (gauge.kind) {
    case ModuleKind::Switch:
        return {"down", "up"};
    case ModuleKind::Switch3:
        return {"down", "centre", "up"};
    case ModuleKind::Selector:
        return gauge.labels;
    case ModuleKind::Button:
        return {"off", "on"};
    default:
        return {};
    }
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
    int number = 1, gaugeLinesLine = 0;
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == text.npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        LineFault fault;
        if (!LineFields(raw, &fields, &fault)) {
            error(number, fault.message);
            // A legend without its closing quote leaves the fields before it, the gauge's name among them.
            if (fields.size() > 1) refused.insert(fields[1]);
            continue;
        }
        if (fields.empty()) continue;
        if (fields[0] == "lamptest") {
            if (fields.size() != 2) {
                error(number, "a lamp test line is " + std::string(kLampTestSyntax));
            } else if (!kit->lampTest.empty()) {
                error(number, "a second lamp test: line " + std::to_string(kit->lampTestLine) + " names " +
                                  kit->lampTest + " already, and a kit has one");
            } else {
                kit->lampTest = fields[1];
                kit->lampTestLine = number;
            }
            continue;
        }
        if (fields[0] == "window" || fields[0] == "gauge_lines") {
            const bool window = fields[0] == "window";
            const int earlier = window ? kit->window.line : gaugeLinesLine;
            if (earlier) {
                error(number, "a second " + fields[0] + " line: line " + std::to_string(earlier) +
                                  " gives it already, and a kit has one");
            } else if (window && !ParseWindow(fields, &kit->window, &fault)) {
                error(number, fault.message);
            } else if (!window && (fields.size() != 2 || (fields[1] != "host" && fields[1] != "later"))) {
                error(number, "a gauge_lines line is " + std::string(kGaugeLinesSyntax));
            } else if (window) {
                kit->window.line = number;
            } else {
                kit->namedGauges = fields[1] == "later";
                gaugeLinesLine = number;
            }
            continue;
        }
        KitGauge gauge;
        if (ParseLine(fields, number, &gauge, &fault)) {
            gauges.push_back(gauge);
        } else {
            error(number, fault.message);
            if (fields.size() > 1) refused.insert(fields[1]);
        }
    }

    std::map<std::string, const KitGauge*> byName, publisher;
    for (const KitGauge& gauge : gauges) {
        const KitGauge* first = byName.emplace(gauge.name, &gauge).first->second;
        if (first != &gauge)
            error(gauge.line,
                  "two modules named " + gauge.name + ": the first is on line " + std::to_string(first->line));
        if (IsControl(gauge.kind)) {
            const KitGauge* other = publisher.emplace(gauge.stateName, &gauge).first->second;
            if (other != &gauge) {
                const bool switches = gauge.kind == ModuleKind::Switch && other->kind == ModuleKind::Switch;
                error(gauge.line, std::string(KindWord(gauge.kind)) + " " + gauge.name + " publishes " +
                                      gauge.stateName + " like " + other->name + " on line " +
                                      std::to_string(other->line) + ": two " + (switches ? "switches" : "controls") +
                                      " of one state name share one position");
            }
        }
    }
    for (KitGauge& gauge : gauges) {
        if (gauge.follows.empty()) continue;
        auto followed = byName.find(gauge.follows);
        if (followed == byName.end()) {
            if (!refused.count(gauge.follows))
                error(gauge.line,
                      "lamp " + gauge.name + " follows " + gauge.follows + ", which is not a switch of this kit");
        } else if (followed->second->kind != ModuleKind::Switch) {
            const KitGauge& other = *followed->second;
            if (IsControl(other.kind))
                error(gauge.line, "lamp " + gauge.name + " follows " + gauge.follows + ", which is a " +
                                      KindWord(other.kind) + ", not a switch: lamp " + gauge.name + " when " +
                                      gauge.follows + "=POSITION lights on one of its positions");
            else
                error(gauge.line, "lamp " + gauge.name + " follows " + gauge.follows + ", which is " +
                                      (other.kind == ModuleKind::Lamp ? "a lamp" : "an annunciator") +
                                      ", not a switch");
        } else {
            gauge.stateName = followed->second->stateName;
        }
    }
    for (KitGauge& gauge : gauges) {
        for (KitTerm& term : gauge.terms) {
            bool foreign = false;
            const std::string why = ResolveTerm(&term, byName, publisher, &foreign);
            if (!why.empty()) {
                if (!refused.count(term.ref))
                    error(gauge.line, std::string(KindWord(gauge.kind)) + " " + gauge.name + " lights on " + why);
            } else if (foreign) {
                kit->notes.push_back(shown + ":" + std::to_string(gauge.line) + ": note: " + KindWord(gauge.kind) +
                                     " " + gauge.name + " lights on " + term.ref +
                                     ", which no control of this kit publishes");
            }
        }
    }
    if (!kit->lampTest.empty()) {
        auto named = byName.find(kit->lampTest);
        const std::string intro = "the lamp test " + kit->lampTest;
        if (named == byName.end()) {
            if (!refused.count(kit->lampTest))
                error(kit->lampTestLine, intro + " is no gauge of this kit: it names a switch or a button");
        } else if (named->second->kind != ModuleKind::Switch && named->second->kind != ModuleKind::Button) {
            const ModuleKind kind = named->second->kind;
            error(kit->lampTestLine, intro + " is " + (kind == ModuleKind::Annunciator ? "an " : "a ") +
                                         KindWord(kind) +
                                         ": a lamp test is a switch or a button, on while it is up or on");
        }
    }
    for (const KitGauge& gauge : gauges) {
        if (gauge.kind == ModuleKind::Lamp && gauge.follows.empty() && gauge.terms.empty() &&
            !publisher.count(gauge.stateName))
            kit->notes.push_back(shown + ":" + std::to_string(gauge.line) + ": note: lamp " + gauge.name + " follows " +
                                 gauge.stateName + ", which no switch of this kit publishes");
    }
    if (gauges.empty() && faults->empty()) error(0, "the kit names no gauge");
    if (gauges.size() > kMaxKitGauges)
        error(gauges[kMaxKitGauges].line, "a kit holds at most " + std::to_string(kMaxKitGauges) + " gauges");
    return faults->empty();
}

bool ReadKit(const std::string& path, Kit* kit, std::vector<std::string>* faults)
{
    faults->clear();
    const std::string base = FileName(path);
    constexpr std::string_view kSuffix = ".kit";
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
    if (!ReadWholeFile(path, kKitFileMaxBytes, &text, &error)) {
        faults->push_back(path + ": " + error);
        return false;
    }
    return ParseKit(text, path, name, kit, faults);
}

}  // namespace gaugekit
