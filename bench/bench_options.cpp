// bench_options.cpp - reading panelbench's command line.
#include "bench_options.h"

#include <ctype.h>
#include <stdlib.h>

#include "panel_limits.h"

namespace {

// A whole number from `least` to `most`.
bool ReadWhole(const std::string& text, long least, long most, int& value)
{
    // strtol stops at the first character it cannot use, so `end` has to stand on the closing
    // zero: "12x" leaves it on the x and is refused. A number too long for a long comes back as
    // the largest long, so --scale 99999999999 is past 16 and refused as well.
    char* end = nullptr;
    long number = strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < least || number > most) return false;
    // `value` is written on success only; after a refusal the caller still holds what it had.
    value = static_cast<int>(number);
    return true;
}

// A whole number of at most kMaxCoordinate either way: no point of a gauge lies farther.
bool ReadCoordinate(const std::string& text, int& value)
{
    // strtol by itself would skip leading blanks and take a "+". This test lets through a minus or
    // a digit only, so the " 7" of "5, 7" is refused. A lone "-" passes here and fails in
    // ReadWhole, where strtol reads no number and leaves `end` on the minus.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    return ReadWhole(text, -kMaxCoordinate, kMaxCoordinate, value);
}

// "GAUGE" or "GAUGE@X,Y".
bool ReadClick(const std::string& text, BenchClick& click, std::string& error)
{
    click = BenchClick();
    // Split at the last '@', so a gauge name may hold one itself when a point follows: "A@B@10,5"
    // is the gauge "A@B" at 10,5. Without any '@', `at` is npos and substr takes the whole text as
    // the gauge.
    size_t at = text.rfind('@');
    click.gauge = text.substr(0, at);
    if (at == std::string::npos) return true;
    std::string point = text.substr(at + 1);
    size_t comma = point.find(',');
    click.atPoint = true;
    // The split is at the first comma, so "3,4,5" leaves "4,5" for Y, which is no whole number and
    // is refused. "@3,4" is refused for its empty gauge.
    if (!click.gauge.empty() && comma != std::string::npos && ReadCoordinate(point.substr(0, comma), click.x) &&
        ReadCoordinate(point.substr(comma + 1), click.y)) {
        return true;
    }
    error = "--click takes GAUGE or GAUGE@X,Y, X and Y whole numbers from -" + std::to_string(kMaxCoordinate) + " to " +
            std::to_string(kMaxCoordinate) + " (the gauge's pixels from its top-left corner), not \"" + text + "\"";
    return false;
}
// A name ending in ".kit", in any letter case.
bool IsKitFile(const std::string& argument)
{
    // At least one character has to stand before the ending; the test also keeps the substr below
    // within the string.
    if (argument.size() < 5) return false;
    std::string end = argument.substr(argument.size() - 4);
    // tolower is undefined for negative values, which the bytes of a non-ASCII name can be as
    // plain char.
    for (char& c : end) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return end == ".kit";
}
}  // namespace

bool ParseBenchOptions(const std::vector<std::string>& arguments, BenchOptions& options, std::string& error)
{
    options = BenchOptions();
    // Asked for help, the bench shows it, whatever else the command line holds, even what is wrong.
    for (const std::string& argument : arguments) options.help = options.help || argument == "--help";
    if (options.help) return true;
    // The default limit cannot be told from the same number typed by the user, so whether the
    // option was given is kept apart from its value.
    bool timeLimitGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (argument == "--render" || argument == "--gauges" || argument == "--list" || argument == "--scale" ||
            argument == "--time-limit" || argument == "--window" || argument == "--kit") {
            if (!hasValue) {
                error = argument + " needs a value";
                return false;
            }
            // Stepping `i` past the value keeps the loop from reading it again as a panel or an
            // option.
            const std::string& value = arguments[++i];
            if (argument == "--render") options.render = value;
            if (argument == "--gauges") options.gauges = value;
            if (argument == "--list") options.list = value;
            if (argument == "--window") options.window = value;
            if (argument == "--kit" && !options.kit.empty()) {
                error = "one kit only, not also \"" + value + "\"";
                return false;
            }
            if (argument == "--kit") options.kit = value;
            if (argument == "--scale" && !ReadWhole(value, 1, kMaxScale, options.scale)) {
                error =
                    "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" + value + "\"";
                return false;
            }
            if (argument == "--time-limit" && !ReadWhole(value, 1, kMaxTimeLimit, options.timeLimit)) {
                error = "--time-limit takes a whole number of seconds from 1 to " + std::to_string(kMaxTimeLimit) +
                        ", not \"" + value + "\"";
                return false;
            }
            if (argument == "--time-limit") timeLimitGiven = true;
        } else if (argument == "--live") {
            options.live = true;
        } else if (argument == "--click") {
            size_t before = options.clicks.size();
            // Every argument up to the next one starting with "--" is a click: "--click A B@3,4
            // --live" gives two. A panel file therefore has to stand before --click or after
            // another option. A second --click adds to the same list, which is why the test below
            // compares with the size before.
            while (i + 1 < arguments.size() && arguments[i + 1].compare(0, 2, "--") != 0) {
                BenchClick click;
                if (!ReadClick(arguments[++i], click, error)) return false;
                options.clicks.push_back(click);
            }
            if (options.clicks.size() == before) {
                error = "--click needs at least one gauge";
                return false;
            }
        } else if (argument.compare(0, 2, "--") == 0) {
            error = "unknown option " + argument;
            return false;
        } else if (IsKitFile(argument)) {
            // A kit dropped onto the bench with its panel file, in either order.
            if (!options.kit.empty()) {
                error = "one kit only, not also \"" + argument + "\"";
                return false;
            }
            options.kit = argument;
        } else if (options.panel.empty()) {
            options.panel = argument;
        } else {
            error = "one panel file only, not also \"" + argument + "\"";
            return false;
        }
    }
    // --list is settled first and returns, so the checks below that ask for a panel or for
    // --render do not touch it. That is how --time-limit is accepted with --list although `render`
    // is empty.
    if (!options.list.empty()) {
        if (!options.panel.empty() || !options.render.empty() || !options.clicks.empty() || options.live ||
            !options.kit.empty() || !options.window.empty()) {
            error = "--list takes a module or a panel file and nothing else";
            return false;
        }
        return true;
    }
    if (options.panel.empty()) {
        error = options.kit.empty() ? "no panel file given"
                                    : options.kit + " is a kit: give the panel it stands in with it, the kit's "
                                                    "NAME.panel or an aircraft's panel.cfg";
        return false;
    }
    if (!options.clicks.empty() && options.render.empty()) {
        error = "--click goes with --render; in the window, click with the mouse";
        return false;
    }
    if (options.live && options.render.empty()) {
        error = "--live goes with --render; the window always acts on the real state";
        return false;
    }
    if (timeLimitGiven && options.render.empty()) {
        error = "--time-limit goes with --render or --list; the window waits for its gauges as the simulator does";
        return false;
    }
    return true;
}
