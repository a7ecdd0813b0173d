// kit_file.cpp - the kit file's lines, the checks across them, and the kit file itself.
#include "kit/kit_file.h"

#include <limits.h>

#include <algorithm>
#include <map>
#include <set>

#include "gauge_geometry.h"
#include "kind_settings.h"
#include "kit/kit_text.h"
#include "kit/names.h"
#include "kit/utf8.h"
#include "kit/wording.h"
#include "lamp_colours.h"
#include "layout/layout.h"
#include "panel_limits.h"
#include "platform/code_page.h"
#include "platform/files.h"

namespace gaugekit {
namespace {

// These texts are only quoted in messages; nothing parses by them. A change to what ParseLine,
// Options or ParseWindow accepts needs its text here changed by hand.
constexpr char kSwitchSyntax[] = "\"switch NAME STATE_NAME\", then start=down|up, at=X,Y or art=DIR";
constexpr char kLampSyntax[] =
    "\"lamp NAME STATE_NAME [COLOUR]\", \"lamp NAME follows SWITCH [COLOUR]\" or \"lamp NAME when CONDITION "
    "[COLOUR] [flash]\", then at=X,Y or art=DIR";
constexpr char kSwitch3Syntax[] = "\"switch3 NAME STATE_NAME\", then start=down|centre|up or at=X,Y";
// The counts in the selector's messages and the check in ParseLabels both come from this row, so
// the two cannot disagree.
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

// A line's faults, every one found, in the order of the line's fields; each message without the
// file and line.
struct LineFault {
    // ParseKit puts the file and line before each of these once the line is refused.
    std::vector<std::string> messages;
};

// Returns false so that one statement can both record a fault and fail: "return Fail(...)" where
// nothing more can be read, "good = Fail(...)" where the line is read on for further faults.
bool Fail(LineFault* fault, std::string message)
{
    fault->messages.push_back(std::move(message));
    return false;
}

bool IsColour(const std::string& word)
{
    // The comparison is exact, case included.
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
std::string WithArticle(ModuleKind kind) { return gaugekit::WithArticle(std::string(KindWord(kind))); }

// One to four digits; false for anything else.
bool ParseCoordinate(std::string_view text, int* value)
{
    // Four digits hold the value to 9999, so the sum cannot overflow. On false `value` may hold
    // the digits read so far (12 for "12a"), so it counts only after true.
    if (text.empty() || text.size() > 4) return false;
    *value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        *value = *value * 10 + (c - '0');
    }
    return true;
}

// An art folder is a relative path of plain components, split by "/" or, as Windows writes it, by
// a backslash: it can name no place outside the kit's folder and carries nothing a command line, a build
// script or a generated source reads specially. A space, within a quoted value, is plain too. The
// folder as `folder` gives it, its parts joined by "/", which every system takes; false for a value
// that is none.
bool ArtFolder(std::string_view value, std::string* folder)
{
    // The quotes come off before the length is checked, so the limit is on the path alone.
    // `folder` grows part by part, and after false it may hold the parts that were good.
    folder->clear();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.empty() || value.size() > kArtPathMax) return false;
    size_t start = 0;
    // Each turn takes one part: my art\battery gives "my art", then "battery", joined as "my
    // art/battery". An absolute path fails on its empty first part, as do a doubled or closing
    // slash on theirs; ".." fails on its leading dot, and a drive on its colon.
    while (true) {
        const size_t end = value.find_first_of("/\\", start);
        const std::string_view part = value.substr(start, end == value.npos ? value.npos : end - start);
        // Windows drops a dot or space at a name's end: the folder would be another.
        if (part.empty() || part[0] == '.' || part[0] == '-' || part[0] == ' ' || part.back() == '.' ||
            part.back() == ' ')
            return false;
        for (char c : part) {
            bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.' || c == ' ';
            if (!plain) return false;
        }
        *folder += (folder->empty() ? "" : "/") + std::string(part);
        if (end == value.npos) return true;
        start = end + 1;
    }
}

// What a line may give after its kind's fixed fields.
struct Allowed {
    // All but `label` start as refused, so AllowedOf has to grant each one; a placard is the rule,
    // and only the annunciator takes it away.
    bool colour = false, start = false, when = false, flash = false, size = false, art = false, label = true;
};

// `lampWhen` matters for a lamp alone. In its "when" form the colour comes after the condition and
// is left to Options; in the other two forms ParseLine has read the colour by then, and a second
// one is an unknown field.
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

// The part before the first "=", so a value may hold more of them. The result is "" both for a
// field without "=" and for one that starts with it.
std::string KeyOf(const std::string& field)
{
    size_t equals = field.find('=');
    return equals == field.npos ? "" : field.substr(0, equals);
}

// A word that ends a condition's list of terms: a colour, an option, or one of the line's key=value.
bool EndsCondition(const std::string& field)
{
    // A term may hold "=" itself, so only the keys named here end the list: PUMP=up is a term,
    // at=10,20 is not. A bare word that is a colour is taken as the colour even where a control
    // has that name. A new option for a line that can hold a condition has to be added here, or it
    // is read as a term.
    const std::string key = KeyOf(field);
    return IsColour(field) || field == "flash" || field == "when" || key == "at" || key == "art" || key == "size" ||
           key == "start" || key == "label";
}

// The terms after "when": [any|all] TERM [TERM ...], up to the first word that ends the list, where
// `at` goes whatever is wrong in them.
bool ParseCondition(const std::vector<std::string>& fields, size_t* at, KitGauge* gauge, LineFault* fault)
{
    // `given` counts every term, bad ones too, so that a condition whose terms are all bad is not
    // also said to name none.
    size_t i = *at, given = 0;
    bool good = true;
    if (i < fields.size() && (fields[i] == "any" || fields[i] == "all")) {
        gauge->mode = fields[i] == "all" ? LightMode::kAll : LightMode::kAny;
        ++i;
    }
    for (; i < fields.size() && !EndsCondition(fields[i]); ++i) {
        const std::string& field = fields[i];
        const size_t equals = field.find('=');
        KitTerm term;
        // Without an "=" `equals` is npos, and substr then takes the whole field as the name.
        term.ref = field.substr(0, equals);
        if (equals != field.npos) term.positionName = field.substr(equals + 1);
        // Tested for one past the limit, not for anything above it, so that the fault is said once
        // however many terms follow. Those terms are still read, to find the list's end, but not
        // kept.
        if (++given == kMaxLightTerms + 1)
            good = Fail(fault, "more than " + std::to_string(kMaxLightTerms) +
                                   " conditions: a light combines at most " + std::to_string(kMaxLightTerms));
        // The name is bad only when it can be neither a gauge name nor a state name. An "=" with
        // nothing after it is bad too, but a bare name passes: whether it needs a position depends
        // on the control's kind, which ResolveTerm finds once every line is read.
        if ((!GaugeNameError(term.ref).empty() && !StateNameError(term.ref).empty()) ||
            (equals != field.npos && term.positionName.empty())) {
            good = Fail(fault, "bad condition \"" + field +
                                   "\": a condition is a control of the kit or a state name, then =POSITION where "
                                   "it needs one");
        } else if (given <= kMaxLightTerms) {
            gauge->terms.push_back(term);
        }
    }
    *at = i;
    // Reached by "when" or "when all" at the line's end, and by "when flash" as well, since the
    // word after it ends the list at once.
    if (given == 0) return Fail(fault, "when names no condition: when [any|all] CONTROL[=POSITION] ...");
    return good;
}

// A placard: label=none, or label="TEXT" of one or two lines split by "|", as a legend's.
bool ParsePlacard(const std::string& value, KitGauge* gauge, LineFault* fault)
{
    // Options has set a control's name here already; clearing it makes the label replace the name,
    // and makes label=none leave no placard.
    gauge->placard.clear();
    if (value == "none") return true;
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return Fail(fault, "bad label \"label=" + value + "\": a placard is quoted, label=\"MASTER|SWITCH\", or label=none");
    const std::string text = value.substr(1, value.size() - 2);
    // Splits at each bar and trims the spaces at both ends of each line, keeping those within:
    // "MASTER | SWITCH" gives MASTER and SWITCH. An empty text, two bars together or a bar at
    // either end leaves an empty line, which is refused.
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
    // Counted only after the whole text is split, so that the message can say how many lines there
    // are.
    if (gauge->placard.size() > 2)
        return Fail(fault, "the label " + value + " has " + std::to_string(gauge->placard.size()) +
                               " lines; a placard has one or two, split by |");
    return true;
}

// For the message about a bad art folder, which sets its own quotes around the value.
std::string Unquoted(const std::string& value)
{
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
}

// WxH, the x in either case; the size stays as it was when the value is none.
bool ParseSize(const std::string& value, int* width, int* height)
{
    // Splits at the first x: "60x30" gives 60 and 30, while "60x30x2" fails, "30x2" not being all
    // digits. Both numbers are read into locals, so that the caller's default size outlives a bad
    // value.
    const size_t x = value.find_first_of("xX");
    int w = 0, h = 0;
    if (x == value.npos || !ParseCoordinate(std::string_view(value).substr(0, x), &w) ||
        !ParseCoordinate(std::string_view(value).substr(x + 1), &h) || w < kAnnunciatorMinWidth ||
        w > kAnnunciatorMaxWidth || h < kAnnunciatorMinHeight || h > kAnnunciatorMaxHeight)
        return false;
    *width = w;
    *height = h;
    return true;
}

// How far right and down a gauge may stand depends on its size, so the answer holds only for the
// size the gauge has at this call. On a fault its x and y stay as they were.
bool CheckAt(KitGauge* gauge, const std::string& field, LineFault* fault)
{
    if (field.empty()) return true;
    // The 3 is the length of "at="; callers pass the whole field, so that the message can quote
    // it.
    const std::string value = field.substr(3);
    size_t comma = value.find(',');
    int x = 0, y = 0;
    const int maxX = MaxGaugeX(*gauge), maxY = MaxGaugeY(*gauge);
    // A minus sign, a space or a third number fails in ParseCoordinate, which takes digits only:
    // of "10,20,30" the second part is "20,30".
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

// The fields from `from` on: a colour, options and a condition as the kind allows, in any order,
// each fault found said and the next field read. at= is checked again once the gauge's size is
// known (`atChecked`: when it was good so far).
bool Options(KitGauge* gauge, const std::vector<std::string>& fields, size_t from, Allowed allowed,
             std::string* startText, std::string* atText, bool* atChecked, bool* whenGiven, LineFault* fault)
{
    const std::string kind = WithArticle(gauge->kind), syntax = SyntaxOf(gauge->kind);
    // Flags of their own, because the values cannot tell: a light's colour, an annunciator's size
    // and a control's placard hold defaults before the line's options are read.
    bool colour = false, size = false, labelGiven = false, good = true;
    // A control's placard is its name unless the line says otherwise.
    gauge->placard.clear();
    if (IsControl(gauge->kind)) {
        // MAIN_PUMP gets the placard "MAIN PUMP". It is set before the loop, so that a label=
        // found there has the last word.
        std::string name = gauge->name;
        for (char& c : name) c = c == '_' ? ' ' : c;
        gauge->placard.push_back(name);
    }
    for (size_t i = from; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        const std::string key = KeyOf(field), value = key.empty() ? "" : field.substr(key.size() + 1);
        // The order of these branches matters. What the kind allows is taken first, so the later
        // branches for label=, art= and start= are met only by kinds that take none, and can give
        // the reason instead of calling the field unknown.
        if (allowed.colour && field.find('=') == field.npos && IsColour(field)) {
            if (colour) good = Fail(fault, "a second colour \"" + field + "\": " + kind + " has one");
            colour = true;
            gauge->colour = field;
        } else if (allowed.flash && field == "flash") {
            if (gauge->flashing) good = Fail(fault, "flash is given twice");
            gauge->flashing = true;
        } else if (allowed.when && field == "when") {
            ++i;
            if (*whenGiven) {
                good = Fail(fault, "when is given twice");
                // The second condition is read into a gauge that is thrown away: its faults are
                // said and its end is found, while the terms of the first stay as they are.
                KitGauge ignored;
                ParseCondition(fields, &i, &ignored, fault);
            } else if (!ParseCondition(fields, &i, gauge, fault)) {
                good = false;
            }
            *whenGiven = true;
            // ParseCondition leaves `i` on the word that ended the list, which the loop's own step
            // would skip. In "when PUMP red", `i` goes to PUMP, stops at red and steps back to
            // PUMP, so that the next turn reads red.
            --i;
        } else if (key == "at") {
            if (gauge->placed) {
                good = Fail(fault, "at= is given twice");
                continue;
            }
            *atChecked = CheckAt(gauge, field, fault);
            good = good && *atChecked;
            *atText = field;
            // Set for a bad position too, so that a second at= is still said to be a second one;
            // `atChecked` is what tells ParseLine whether the position was good.
            gauge->placed = true;
        } else if (allowed.start && key == "start") {
            if (gauge->startGiven) {
                good = Fail(fault, "start= is given twice");
                continue;
            }
            // The value is only kept here. ParseLine has ParseStart read it after all the options,
            // and not at all when a selector's labels are bad.
            gauge->startGiven = true;
            *startText = value;
        } else if (allowed.size && key == "size") {
            if (size) {
                good = Fail(fault, "size= is given twice");
                continue;
            }
            size = true;
            if (!ParseSize(value, &gauge->width, &gauge->height))
                good = Fail(fault, "bad size \"" + field + "\": size=WxH takes a width from " +
                                       std::to_string(kAnnunciatorMinWidth) + " to " +
                                       std::to_string(kAnnunciatorMaxWidth) + " and a height from " +
                                       std::to_string(kAnnunciatorMinHeight) + " to " +
                                       std::to_string(kAnnunciatorMaxHeight) + " pixels");
        } else if (allowed.art && key == "art") {
            if (!gauge->art.empty()) {
                good = Fail(fault, "art= is given twice");
                continue;
            }
            if (!ArtFolder(value, &gauge->art))
                good = Fail(fault, "bad art folder \"" + Unquoted(value) +
                                       "\": a folder below the kit file's own, each part of A-Z, a-z, 0-9, _, -, . "
                                       "and spaces (not starting with . or -, nor ending with . or a space), parts "
                                       "joined by / or \\, in quotes when it holds a space: art=\"my art\\battery\"");
        } else if (allowed.label && key == "label") {
            if (labelGiven) {
                good = Fail(fault, "label= is given twice");
                continue;
            }
            labelGiven = true;
            if (!ParsePlacard(value, gauge, fault)) good = false;
        } else if (key == "label") {
            good = Fail(fault, kind + " takes no label=: its legend names it");
        } else if (key == "art" && !allowed.art) {
            // The kinds that reach this are the selector, the switch3, the button and the
            // annunciator; the last two both draw a legend.
            good = Fail(fault, kind + " takes no art=: gaugekit draws its pictures from its " +
                                   (gauge->kind == ModuleKind::Selector  ? "labels"
                                    : gauge->kind == ModuleKind::Switch3 ? "lever"
                                                                         : "legend"));
        } else if (key == "start" && !allowed.start) {
            good = Fail(fault, kind + " has no start=: it has no position of its own");
        } else {
            good = Fail(fault, "unknown field \"" + field + "\": " + kind + " line is " + syntax);
            // A condition where the kind takes none is that one fault, not one for each of its terms.
            while (field == "when" && i + 1 < fields.size() && !EndsCondition(fields[i + 1])) ++i;
        }
    }
    return good;
}

// A whole number of 1 to 5 digits, from `low` to `high`.
bool SmallNumber(const std::string& text, int low, int high, int* value)
{
    // Five digits at most keep std::stoi from throwing for a number too large. A number outside
    // the range is still written to `value`, with false as the result.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::stoi(text);
    return *value >= low && *value <= high;
}

// A quoted title the host reads back as written: printable, no space at either end, no comment mark,
// and every letter one of the ANSI code page, in which the host reads panel.cfg.
bool ParseTitle(const std::string& field, std::string* title, LineFault* fault)
{
    // Two quotes and one character are the least, so front() and back() below have a character to
    // look at.
    if (field.size() < 3 || field.front() != '"' || field.back() != '"')
        return Fail(fault, "a window's title is quoted, such as \"Cockpit\"; not " + field);
    *title = field.substr(1, field.size() - 2);
    if (title->front() == ' ' || title->back() == ' ' || title->find(';') != std::string::npos ||
        title->find("//") != std::string::npos || title->find('\t') != std::string::npos)
        return Fail(fault, "the title " + field + " starts or ends with a space or holds ; or //, which the host "
                                                  "would not read back as written");
    std::string ansi;
    uint32_t missing = 0;
    // The converted text is not used; the conversion is tried only to learn whether each letter
    // has a place in the code page, and `missing` gets the letter the message names.
    if (!Utf8ToAnsi(*title, &ansi, &missing))
        return Fail(fault, "the title " + field + " holds " + OutsideHostCodePage(missing) +
                               ": give the window a title in its letters");
    return true;
}

// window "TITLE" [position=N] [visible=yes|no] [ident=N], or window into "TITLE"|NUMBER.
bool ParseWindow(const std::vector<std::string>& fields, KitWindow* window, LineFault* fault)
{
    // Only exactly three fields are this form. "window into 3 visible=yes" goes on to ParseTitle,
    // which refuses "into" as a title without quotes.
    if (fields.size() == 3 && fields[1] == "into") {
        window->existing = true;
        if (!fields[2].empty() && fields[2].front() == '"') return ParseTitle(fields[2], &window->existingTitle, fault);
        if (!SmallNumber(fields[2], 0, 99, &window->existingNumber))
            return Fail(fault, "bad window \"" + fields[2] + "\": a window the aircraft has is named by its quoted "
                                                              "title or its number, 0 to 99");
        return true;
    }
    if (fields.size() < 2) return Fail(fault, "a window line is " + std::string(kWindowSyntax));
    // A bad title does not end the reading: the options after it are still checked, so that one
    // run tells all the line's faults.
    bool good = ParseTitle(fields[1], &window->title, fault);
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string key = KeyOf(fields[i]), value = key.empty() ? "" : fields[i].substr(key.size() + 1);
        int number = 0;
        // Points at the setting the key names, or is null for an unknown key. A setting is filled
        // only by a good value, so a good one after a bad one is not called a second.
        std::optional<int>* slot = key == "position" ? &window->position
                                   : key == "visible" ? &window->visible
                                   : key == "ident"   ? &window->ident
                                                      : nullptr;
        if (!slot) {
            good = Fail(fault, "unknown field \"" + fields[i] + "\": a window line is " + kWindowSyntax);
        } else if (slot->has_value()) {
            good = Fail(fault, key + "= is given twice");
        } else if (key == "visible" && (value == "yes" || value == "no")) {
            *slot = value == "yes" ? 1 : 0;
        } else if (key == "position" && SmallNumber(value, 0, 8, &number)) {
            *slot = number;
        } else if (key == "ident" && SmallNumber(value, 0, 99999, &number)) {
            *slot = number;
        } else {
            good = Fail(fault, "bad " + key + " \"" + fields[i] + "\": " +
                                   (key == "visible" ? "visible=yes or visible=no"
                                    : key == "position"
                                        ? "position= is the host's code of where the window stands, 0 (upper left) to 8 (lower right)"
                                        : "ident= is a number of 0 to 99999"));
        }
    }
    return good;
}

// The position a control starts in, from start=NAME.
bool ParseStart(KitGauge* gauge, const std::string& text, LineFault* fault)
{
    // The names come in the order of the positions, so a name's index is the position: start=up is
    // 1 for a switch and 2 for a switch3. A selector's names are its labels, so ParseLabels has to
    // run first.
    const std::vector<std::string> names = PositionNames(*gauge);
    for (size_t i = 0; i < names.size(); ++i) {
        if (text == names[i] || (gauge->kind == ModuleKind::Switch3 && i == 1 && text == "center")) {
            gauge->start = static_cast<int>(i);
            return true;
        }
    }
    std::string list;
    // Nothing goes before the first name, " or " before the last and a comma before the others:
    // "down or up", "down, centre or up".
    for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return Fail(fault, "bad start \"start=" + text + "\": " + WithArticle(gauge->kind) + " starts " + list);
}

// A quoted legend: one or two lines split by "|", each of printable characters.
bool ParseLegend(const std::string& field, KitGauge* gauge, LineFault* fault)
{
    const std::string kind = WithArticle(gauge->kind);
    // The closing quote needs no check here: LineFields ends a word that starts with a quote at
    // its closing quote, or refuses the line.
    if (field.size() < 2 || field.front() != '"')
        return Fail(fault,
                    kind + "'s legend is quoted, such as \"PUMP\", or \"FUEL|PUMP\" for two lines; not " + field);
    const std::string text = field.substr(1, field.size() - 2);
    // Split and trimmed as a placard is: "FUEL | PUMP" gives the lines FUEL and PUMP, and a legend
    // of nothing but spaces is one empty line, which is refused.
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

// A label's characters: letters of any script (the font checks each when it sets them), digits and
// + - / _ .
bool IsLabelCharacter(uint32_t c)
{
    // Above 0xA0 every code passes, so the no-break space, which is 0xA0 itself, does not. The
    // space, the comma and "=" are left out too: they split fields, labels and options.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '/' || c == '_' || c == '.' || c > 0xA0;
}

// A selector's labels, every bad one said.
bool ParseLabels(const std::string& field, KitGauge* gauge, LineFault* fault)
{
    bool good = true;
    size_t start = 0;
    while (true) {
        const size_t comma = field.find(',', start);
        const std::string label = field.substr(start, comma == field.npos ? field.npos : comma - start);
        // Counted in characters, not bytes, so that a letter UTF-8 writes in two bytes counts once
        // towards the limit.
        const size_t length = CodePoints(label);
        bool plain = length > 0 && length <= kMaxLabelLength;
        // NextCodePoint moves `at` past the character it returns, so the loop has no step of its
        // own; it ends at the first character that is not allowed.
        for (size_t at = 0; plain && at < label.size();) plain = IsLabelCharacter(NextCodePoint(label, &at));
        const bool twice = std::find(gauge->labels.begin(), gauge->labels.end(), label) != gauge->labels.end();
        if (!plain) {
            good = Fail(fault, "bad label \"" + label + "\": a label is 1 to " + std::to_string(kMaxLabelLength) +
                                   " letters of any script, digits, +, -, /, _ and .");
        } else if (twice) {
            good = Fail(fault, "two positions labelled " + label);
        }
        // Bad and repeated labels are kept as well, so that the count checked below is that of the
        // positions the line gives, and one bad label does not also make the selector too short.
        gauge->labels.push_back(label);
        if (comma == field.npos) break;
        start = comma + 1;
    }
    // An empty label, as a comma at the list's end leaves, counts as a position here and has been
    // refused above.
    if (gauge->labels.size() < kSelectorRow.firstPositions || gauge->labels.size() > kSelectorRow.lastPositions)
        good = Fail(fault, "a selector of " + std::to_string(gauge->labels.size()) +
                               (gauge->labels.size() == 1 ? " position" : " positions") + ": a selector has " +
                               kSelectorCounts + ", its labels split by commas: OFF,L,R,BOTH");
    return good;
}

// A selector's labels as one field: "OFF, LEFT, RIGHT" is "OFF,LEFT,RIGHT", a space after (or
// before) a comma being no end of the list.
std::vector<std::string> LabelsJoined(const std::vector<std::string>& fields)
{
    // The first four fields are the kind, the name, the state name and the start of the labels; a
    // shorter line is left as it is, for ParseLine to refuse.
    std::vector<std::string> joined(fields.begin(), fields.begin() + std::min<size_t>(fields.size(), 4));
    size_t i = joined.size();
    // Fields are joined to the fourth while a comma stands on either side of the gap: "OFF," takes
    // "LEFT,", then "RIGHT", and stops, as RIGHT ends without a comma. A field with "=" is an
    // option and is never joined, even after a comma.
    for (; i < fields.size() && fields[i].find('=') == std::string::npos &&
           (joined.back().back() == ',' || fields[i].front() == ',');
         ++i)
        joined.back() += fields[i];
    joined.insert(joined.end(), fields.begin() + i, fields.end());
    return joined;
}

// Reads the fixed fields of the line's kind, hands the rest to Options, and last makes the checks
// that need the whole line. It returns at once only where the fixed fields are missing or misread,
// and otherwise goes on to collect further faults. `given` has to hold at least one field.
bool ParseLine(const std::vector<std::string>& given, int number, KitGauge* gauge, LineFault* fault)
{
    const std::vector<std::string> fields = given[0] == "selector" ? LabelsJoined(given) : given;
    const std::string& kind = fields[0];
    gauge->line = number;
    std::string startText, atText;
    // The index of the first field Options reads; each kind below sets it to the field after its
    // fixed ones.
    size_t rest = 0;
    // `positionsGood` turns false with bad labels, so that start= is not judged by a list that is
    // itself at fault.
    bool lampWhen = false, good = true, positionsGood = true;
    // Each fault of a name is said, and the line read on.
    const auto check = [&](const std::string& error) {
        if (!error.empty()) good = Fail(fault, error);
        return error.empty();
    };
    // A legend not quoted is a line misread from there on: its one fault is the line's last.
    const auto legend = [&](const std::string& field) {
        if (!ParseLegend(field, gauge, fault)) good = false;
        return field.front() == '"';
    };
    if (kind == "switch") {
        gauge->kind = ModuleKind::Switch;
        if (fields.size() < 3) return Fail(fault, "a switch line is " + std::string(kSwitchSyntax));
        gauge->name = fields[1];
        check(GaugeNameError(gauge->name));
        check(StateNameError(fields[2]));
        gauge->stateName = fields[2];
        rest = 3;
        // Left to Options, a colour would be an unknown field; here it gets a message that fits,
        // and rest++ steps over it so that it is not said twice.
        if (fields.size() > 3 && fields[3].find('=') == std::string::npos && IsColour(fields[3]))
            good = Fail(fault, "a switch has no colour: \"" + fields[rest++] + "\"");
    } else if (kind == "lamp") {
        gauge->kind = ModuleKind::Lamp;
        // "follows" and "when" stand in the state name's place and need one more word after them.
        if (fields.size() < 3 || ((fields[2] == "follows" || fields[2] == "when") && fields.size() < 4))
            return Fail(fault, "a lamp line is " + std::string(kLampSyntax));
        gauge->name = fields[1];
        check(GaugeNameError(gauge->name));
        gauge->colour = kDefaultColour;
        rest = 3;
        if (fields[2] == "when") {
            lampWhen = true;
            // Moves `rest` from the word after "when" to the first one that is no part of the
            // condition, where Options goes on.
            if (!ParseCondition(fields, &rest, gauge, fault)) good = false;
        } else {
            if (fields[2] == "follows") {
                gauge->follows = fields[3];
                rest = 4;
            } else {
                check(StateNameError(fields[2]));
                gauge->stateName = fields[2];
            }
            // The optional colour is the next word without "="; a word with one is an option and
            // left to Options.
            if (rest < fields.size() && fields[rest].find('=') == std::string::npos) {
                if (IsColour(fields[rest]))
                    gauge->colour = fields[rest];
                else
                    good = Fail(fault, "unknown colour \"" + fields[rest] + "\": a lamp is one of " + ColourList());
                // An unknown colour is stepped over too, or Options would report the same word
                // again.
                ++rest;
            }
        }
    } else if (kind == "switch3" || kind == "selector" || kind == "button") {
        gauge->kind = kind == "switch3"    ? ModuleKind::Switch3
                      : kind == "selector" ? ModuleKind::Selector
                                           : ModuleKind::Button;
        // All three have the kind, the name and the state name; a selector adds its labels and a
        // button its legend.
        const size_t fixed = kind == "switch3" ? 3 : 4;
        if (fields.size() < fixed) return Fail(fault, "a " + kind + " line is " + SyntaxOf(gauge->kind));
        gauge->name = fields[1];
        check(GaugeNameError(gauge->name));
        check(StateNameError(fields[2]));
        gauge->stateName = fields[2];
        if (gauge->kind == ModuleKind::Selector && !ParseLabels(fields[3], gauge, fault)) good = positionsGood = false;
        if (gauge->kind == ModuleKind::Button) {
            gauge->colour = kDefaultColour;
            if (!legend(fields[3])) return false;
        }
        rest = fixed;
    } else if (kind == "annunciator") {
        gauge->kind = ModuleKind::Annunciator;
        if (fields.size() < 3) return Fail(fault, "an annunciator line is " + std::string(kAnnunciatorSyntax));
        gauge->name = fields[1];
        check(GaugeNameError(gauge->name));
        gauge->colour = kDefaultColour;
        // The usual size is set before Options runs, so that at= has a size to be checked with and
        // size= can replace it.
        gauge->width = kAnnunciatorWidth;
        gauge->height = kAnnunciatorHeight;
        if (!legend(fields[2])) return false;
        rest = 3;
    } else {
        return Fail(fault, "unknown kind \"" + kind +
                               "\": a line starts with switch, switch3, selector, button, lamp, annunciator, lamptest, "
                               "window or gauge_lines");
    }
    bool atChecked = false, whenGiven = false;
    if (!Options(gauge, fields, rest, AllowedOf(gauge->kind, lampWhen), &startText, &atText, &atChecked, &whenGiven,
                 fault))
        good = false;
    // `whenGiven` is set by a faulty condition too, so that an annunciator whose condition is bad
    // is not also said to have none.
    if (gauge->kind == ModuleKind::Annunciator && !whenGiven)
        good = Fail(fault,
                    "an annunciator lights on a condition: an annunciator line is " + std::string(kAnnunciatorSyntax));
    // Left until after Options, so that start= may stand anywhere among the options.
    if (gauge->startGiven && positionsGood && !ParseStart(gauge, startText, fault)) good = false;
    // again: size= may follow at=
    if (gauge->placed && atChecked && !CheckAt(gauge, atText, fault)) good = false;
    return good;
}

// The words of a line before its comment, which is free text; false with `fault` for a line whose
// words cannot be told apart, or hold a control character. A word that starts with a quote runs to
// the next quote, spaces, "#" and ";" included: a legend.
bool LineFields(std::string_view raw, std::vector<std::string>* fields, LineFault* fault)
{
    fields->clear();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto comment = [](char c) { return c == '#' || c == ';'; };
    // The character at `end`, whole, as a message quotes it.
    auto character = [&](size_t end) {
        // A letter may take several bytes, and cutting it after the first would put broken UTF-8
        // into the message.
        size_t next = end;
        NextCodePoint(raw, &next);
        return std::string(raw.substr(end, next - end));
    };
    size_t at = 0;
    while (at < raw.size()) {
        while (at < raw.size() && blank(raw[at])) ++at;
        if (at == raw.size() || comment(raw[at])) break;
        size_t end = at;
        // The word keeps its quotes, by which ParseLegend, ParseTitle and ParseWindow know it as
        // quoted.
        if (raw[at] == '"') {
            end = raw.find('"', at + 1);
            if (end == raw.npos)
                return Fail(fault, "the legend " + std::string(raw.substr(at)) + " has no closing quote");
            ++end;
            // Text right after the closing quote, as in "PUMP"red, is refused rather than taken as
            // a new word; a comment may follow with no space.
            if (end < raw.size() && !blank(raw[end]) && !comment(raw[end]))
                return Fail(fault, "the legend " + std::string(raw.substr(at, end - at)) + " runs into \"" +
                                       character(end) + "\": a space goes after its closing quote");
        } else {
            // An unquoted word ends at a blank or a comment mark, so PUMP#main is the word PUMP
            // and a comment. A quote within it opens a value only right after "=", and is an
            // ordinary character elsewhere.
            while (end < raw.size() && !blank(raw[end]) && !comment(raw[end])) {
                // key="a quoted value", spaces and all
                if (raw[end] == '"' && end > at && raw[end - 1] == '=') {
                    const size_t close = raw.find('"', end + 1);
                    if (close == raw.npos)
                        return Fail(fault, std::string(raw.substr(at, 6) == "label=" ? "the label " : "the value ") +
                                               std::string(raw.substr(at)) + " has no closing quote");
                    // Jumps to the closing quote, and the step below goes past it; a blank, "#" or
                    // ";" between the two quotes is thus never seen as the word's end.
                    end = close;
                }
                ++end;
            }
        }
        for (size_t i = at; i < end;) {
            // `here` is an offset in bytes, while the message's column counts characters from 1:
            // after a two-byte letter at the line's start, the next character is in column 2.
            const size_t here = i;
            const uint32_t code = NextCodePoint(raw, &i);
            // Checked word by word, so a tab between words is a blank, but a tab within quotes is
            // refused. The comment is never reached.
            if (code < 0x20 || (code >= 0x7F && code < 0xA0))
                return Fail(fault, "a control character, " + CharacterName(code) + ", in column " +
                                       std::to_string(CodePoints(raw.substr(0, here)) + 1) +
                                       ", which no kit line holds outside a comment");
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
    // Worded as in ParseStart: "down, centre or up".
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
    // Stays null only for a good state name that no control of this kit publishes. A gauge's name
    // is looked for first, so a word that is both a gauge's name and another's state name means
    // the gauge.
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
        // There is no list of positions to check another panel's word against, so the count is 0,
        // which compares the word as it is.
        term->stateName = term->ref;
        term->positionCount = 0;
        // A bare name wants 1, as "up" does; "down" wants 0, and a number such as 3 wants just
        // that.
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
    // The light reads the state word whichever way the kit named the control, by its gauge name or
    // by that word.
    term->stateName = control->stateName;
    // A switch3 gives 3, a button 2 and a selector the number of its labels.
    term->positionCount = control->kind == ModuleKind::Switch ? 0 : static_cast<int>(PositionNames(*control).size());
    const std::vector<std::string> names = PositionNames(*control);
    // A bare name will do for a switch or a button, where it means up or on. A switch3 or a
    // selector has no one position that means lit, so the kit has to name it.
    if (wanted.empty()) {
        if (control->kind == ModuleKind::Switch3 || control->kind == ModuleKind::Selector)
            return term->ref + " without =POSITION: " + WithArticle(control->kind) + " is " + PositionList(names);
        term->position = 1;  // a switch up, a button on
        return "";
    }
    // The index is the position, as in ParseStart, and "center" is taken for "centre" here too: of
    // the labels OFF,L,R,BOTH, "=R" gives 2.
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
    // Built at the first call and kept from then on, so the reference returned stays good while
    // the program runs.
    static const std::vector<std::string> colours = [] {
        std::vector<std::string> names;
        for (const LampColour& colour : kLampColours) names.push_back(colour.name);
        return names;
    }();
    return colours;
}

const char* KindWord(ModuleKind kind) { return RowOf(kind).line; }

std::string OutsideHostCodePage(uint32_t code)
{
    return CharacterName(code) + ", which the host cannot read: it reads panel.cfg in the ANSI code page (" +
           std::to_string(AnsiCodePage()) + " here), which has no such letter";
}

// A name's index is its position's number, which ParseStart and ResolveTerm store, so the order
// here must not change. A lamp or an annunciator, which has no position of its own, gets an empty
// list.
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

// Reads every line first, then checks what spans lines, since a line may name a gauge that comes
// later in the file. Faults are collected rather than stopped at, save for a text too long or
// unreadable as a whole. True means no fault at all; notes do not count. After false `kit` may be
// partly filled.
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
    std::string decoded;
    TextFault unread;
    if (!KitTextAsUtf8(text, &decoded, &unread)) {
        error(unread.line, unread.message);
        return false;
    }
    // From here on the view is of `decoded`, which therefore has to live as long as `text` and
    // `raw` are used.
    text = decoded;

    std::vector<KitGauge>& gauges = kit->gauges;
    std::set<std::string> refused;  // names of refused lines, so that no later line is blamed for them
    std::vector<std::string> fields;
    int number = 1, gaugeLinesLine = 0;
    // "<=" has the rest after the last line end read as a line too, empty or not. `number` goes up
    // in the loop's head, so that each "continue" below still counts its line.
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == text.npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // CR and LF together are one line end of two characters, and either alone is one of one.
        // At the text's end there is nothing to compare, so 1 is added, which takes `start` past
        // the size and ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        LineFault fault;
        const auto said = [&] {
            for (const std::string& message : fault.messages) error(number, message);
        };
        if (!LineFields(raw, &fields, &fault)) {
            said();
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
                // Only noted here: the switch or button it names may come on a later line, so its
                // kind is checked after the loop.
                kit->lampTest = fields[1];
                kit->lampTestLine = number;
            }
            continue;
        }
        if (fields[0] == "window" || fields[0] == "gauge_lines") {
            const bool window = fields[0] == "window";
            // Lines count from 1, so 0 means that there was none before.
            const int earlier = window ? kit->window.line : gaugeLinesLine;
            if (earlier) {
                error(number, "a second " + fields[0] + " line: line " + std::to_string(earlier) +
                                  " gives it already, and a kit has one");
            } else if (window && !ParseWindow(fields, &kit->window, &fault)) {
                said();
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
            // Only gauges of good lines go in, so the checks below see no half-read one; the name
            // of a refused line is kept in `refused` instead.
            gauges.push_back(gauge);
        } else {
            said();
            if (fields.size() > 1) refused.insert(fields[1]);
        }
    }

    // Both maps point into `gauges`, so from here on nothing may be added to it or taken from it;
    // the loops below change only fields of its elements.
    std::map<std::string, const KitGauge*> byName, publisher;
    for (const KitGauge& gauge : gauges) {
        // emplace leaves an entry that is there already and returns it, so a pointer to another
        // gauge means the name is taken. A third module of one name is again measured against the
        // first.
        const KitGauge* first = byName.emplace(gauge.name, &gauge).first->second;
        if (first != &gauge)
            error(gauge.line,
                  "two modules named " + gauge.name + ": the first is on line " + std::to_string(first->line));
        if (IsControl(gauge.kind)) {
            // The same test by state name, for controls only: a light may read the state name of a
            // switch, or of another light, without a clash.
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
            // A switch whose own line was refused has had its fault said; the lamp is not blamed
            // for its absence.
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
            // ParseLine left this lamp's state name empty, as the switch it follows may come later
            // in the file.
            gauge.stateName = followed->second->stateName;
        }
    }
    for (KitGauge& gauge : gauges) {
        for (KitTerm& term : gauge.terms) {
            bool foreign = false;
            // Fills in the term in place: its state word, its position and its count of positions.
            const std::string why = ResolveTerm(&term, byName, publisher, &foreign);
            if (!why.empty()) {
                if (!refused.count(term.ref))
                    error(gauge.line, std::string(KindWord(gauge.kind)) + " " + gauge.name + " lights on " + why);
            } else if (foreign) {
                // A note, not a fault: the state name may belong to another panel, so the kit is
                // still good.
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
    // Only a lamp that names a state name directly is looked at. One that follows a switch has
    // that switch's name, and the terms of a condition had their notes above.
    for (const KitGauge& gauge : gauges) {
        if (gauge.kind == ModuleKind::Lamp && gauge.follows.empty() && gauge.terms.empty() &&
            !publisher.count(gauge.stateName))
            kit->notes.push_back(shown + ":" + std::to_string(gauge.line) + ": note: lamp " + gauge.name + " follows " +
                                 gauge.stateName + ", which no switch of this kit publishes");
    }
    // Said only when there is no other fault, so that a kit whose gauge lines were all refused is
    // not also told that it has none.
    if (gauges.empty() && faults->empty()) error(0, "the kit names no gauge");
    // Indexes count from 0, so the gauge at index kMaxKitGauges is the first one too many, and its
    // line is the one named.
    if (gauges.size() > kMaxKitGauges)
        error(gauges[kMaxKitGauges].line, "a kit holds at most " + std::to_string(kMaxKitGauges) + " gauges");
    // The checks across lines find their faults after those of the lines: each said in line order.
    InLineOrder(shown, faults);
    InLineOrder(shown, &kit->notes);
    return faults->empty();
}

// Reads the line number back out of a message: with `shown` as a.kit, "a.kit:12: bad size" gives
// 12 and "a.kit: the kit names no gauge" gives 0. Anything else gives INT_MAX and sorts last.
// `shown` is compared as a whole, so a colon within a path, as after a drive letter, does no harm.
int MessageLine(const std::string& shown, const std::string& message)
{
    if (message.compare(0, shown.size(), shown) != 0) return INT_MAX;
    size_t at = shown.size(), line = 0;
    if (message.compare(at, 2, ": ") == 0) return 0;
    if (message.compare(at, 1, ":") != 0) return INT_MAX;
    // `at` is moved past the colon first, so the search starts at the first digit and `digits`
    // ends on the character after the last.
    const size_t digits = message.find_first_not_of("0123456789", ++at);
    // More than six digits are not taken as a line number, which also keeps the sum below from
    // overflowing.
    if (digits == at || digits == std::string::npos || message[digits] != ':' || digits - at > 6) return INT_MAX;
    for (; at < digits; ++at) line = line * 10 + static_cast<size_t>(message[at] - '0');
    return static_cast<int>(line);
}

void InLineOrder(const std::string& shown, std::vector<std::string>* messages)
{
    // A stable sort, so that several messages of one line keep the order in which they were found.
    std::stable_sort(messages->begin(), messages->end(), [&](const std::string& a, const std::string& b) {
        return MessageLine(shown, a) < MessageLine(shown, b);
    });
}

// Checks the name, then what the path leads to, then the size, and only then reads; each failure
// gives one message and ends the work. The messages of ParseKit are added under the same path.
bool ReadKit(const std::string& path, Kit* kit, std::vector<std::string>* faults)
{
    faults->clear();
    const std::string base = FileName(path);
    constexpr std::string_view kSuffix = ".kit";
    // Windows ignores the case of a file's name, and Explorer hands on "PATHS.KIT" as it is spelt.
    std::string suffix = base.size() < kSuffix.size() ? "" : base.substr(base.size() - kSuffix.size());
    for (char& c : suffix) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (suffix != kSuffix) {
        faults->push_back(path + ": a kit file is named NAME.kit, not \"" + base + "\"");
        return false;
    }
    // Cut from the name as it is spelt, so the kit's name keeps its case even though the suffix
    // may be in any.
    const std::string name = base.substr(0, base.size() - kSuffix.size());
    const std::string nameError = KitNameError(name);
    if (!nameError.empty()) {
        faults->push_back(path + ": " + nameError);
        return false;
    }
    uint64_t size = 0;
    // Asked before the file is opened, as reading from a pipe or a device could wait without end.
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
    // Checked before the read, so that a huge file is refused without loading it. ReadWholeFile
    // gets the same limit, as the file may grow in between, and ParseKit checks again for a text
    // that did not come through here.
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
