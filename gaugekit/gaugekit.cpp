// gaugekit.cpp - gaugekit, the panel kit maker: its command line.
#include <string>
#include <vector>

#include "install/install.h"
#include "kit/kit_file.h"
#include "make_kit.h"
#include "platform/console.h"

namespace {

// Within 79 columns and short enough, with a refusal above it and the request for a key below, for
// the smallest console window a double click opens (80 x 25, Windows XP's) to show it whole.
const char kUsage[] = "usage: gaugekit NAME.kit [--out DIR]\n"
                      "       gaugekit NAME.kit --install PANEL_FOLDER [--gauges DIR]\n"
                      "       gaugekit NAME.kit --uninstall PANEL_FOLDER [--gauges DIR]\n"
                      "       gaugekit --art switch DIR\n"
                      "       gaugekit --art lamp [COLOUR] DIR\n"
                      "       gaugekit --version\n"
                      "\n"
                      "gaugekit NAME.kit makes a module of each gauge of the kit file and writes\n"
                      "them with panel.cfg, window.cfg, NAME.bmp, NAME.panel and NAME.zip into the\n"
                      "folder NAME beside it, or into DIR; several kits go one after another. A\n"
                      "refused kit writes nothing, and each fault is said with its file and line.\n"
                      "\n"
                      "--install puts the kit into the aircraft whose panel.cfg is in PANEL_FOLDER:\n"
                      "its modules into the simulator's Gauges folder (or DIR), its window into\n"
                      "panel.cfg, the earlier one kept as panel.cfg.bakN. --uninstall takes it out.\n"
                      "\n"
                      "--art writes the pictures of a switch (and its click) or of a lamp (red,\n"
                      "green, amber, blue or white) into DIR, to edit there for a kit's art=.\n"
                      "\n"
                      "Exit codes: 0 made, 1 the files could not be written, 2 refused.\n";

// For faults of the command line alone, where the usage helps. What is wrong with a kit goes
// through Report, without it.
int Refuse(const std::string& why)
{
    gaugekit::PrintError("gaugekit: " + why + "\n\n" + kUsage);
    return gaugekit::kKitRefused;
}

// Notes and faults in the order of the kit's lines, as its file reads, each to its stream.
void Report(const gaugekit::KitReport& report)
{
    const auto line = [&](const std::string& message) { return gaugekit::MessageLine(report.kit, message); };
    for (size_t n = 0, f = 0; n < report.notes.size() || f < report.faults.size();) {
        if (f == report.faults.size() || (n < report.notes.size() && line(report.notes[n]) <= line(report.faults[f])))
            gaugekit::PrintOut(report.notes[n++] + "\n");
        else
            gaugekit::PrintError(report.faults[f++] + "\n");
    }
    if (!report.made.empty()) gaugekit::PrintOut(report.made + "\n");
}

// The options are checked whole before the first kit is read or a folder opened, so a refused
// command line for kits changes nothing on the disk. The result is the program's exit code.
int Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return Refuse("name a kit file");
    // Taken just when it stands alone. Beside other arguments, --help reaches the loop below and
    // is refused there as an unknown option.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "/?")) {
        gaugekit::PrintOut(kUsage);
        return gaugekit::kKitMade;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        // The pieces are joined by the compiler, so GAUGE_VERSION has to expand to a string
        // literal.
        gaugekit::PrintOut("gaugekit " GAUGE_VERSION "\n");
        return gaugekit::kKitMade;
    }
    if (arguments[0] == "--art") {
        // The count includes --art itself: "--art switch DIR" makes 3, "--art lamp red DIR" makes
        // 4. The folder is the last argument in both forms, and without a colour an empty string
        // is handed on.
        if (arguments.size() != 3 && arguments.size() != 4)
            return Refuse("--art takes a kind, for a lamp a colour, and a folder");
        gaugekit::KitReport report;
        const bool coloured = arguments.size() == 4;
        const int outcome =
            gaugekit::WriteGeneratedArt(arguments[1], coloured ? arguments[2] : "", arguments.back(), &report);
        Report(report);
        return outcome;
    }
    // Explorer hands on every file dropped at once: each kit is made into its own folder.
    std::vector<std::string> kits;
    std::string out, install, uninstall, gauges;
    bool outGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Points at the variable the option fills, or is null when the argument is no folder
        // option; the checks and the store below then serve all four alike.
        std::string* folder = argument == "--out"         ? &out
                              : argument == "--install"   ? &install
                              : argument == "--uninstall" ? &uninstall
                              : argument == "--gauges"    ? &gauges
                                                          : nullptr;
        if (folder) {
            // An empty value is refused, so a string that is not empty also means that its option
            // was already given: the second --out in "--out A --out B" stops here. The checks
            // below use the same rule to see which options were given.
            if (!folder->empty() || i + 1 == arguments.size() || arguments[i + 1].empty())
                return Refuse(argument + " takes one folder");
            *folder = arguments[++i];
            outGiven = outGiven || folder == &out;
        } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
            return Refuse("unknown option " + argument);
        } else if (argument.empty()) {
            return Refuse("an empty kit file name");
        } else {
            kits.push_back(argument);
        }
    }
    if (kits.empty()) return Refuse("name a kit file");
    if (outGiven && kits.size() > 1) return Refuse("--out takes the files of one kit");
    // Counts the options given: --out with --install makes 2 and is refused, while none at all is
    // the plain making of kits.
    if ((outGiven ? 1 : 0) + (install.empty() ? 0 : 1) + (uninstall.empty() ? 0 : 1) > 1)
        return Refuse("--out, --install and --uninstall go one at a time");
    if (!gauges.empty() && install.empty() && uninstall.empty())
        return Refuse("--gauges goes with --install or --uninstall");
    if (!install.empty() || !uninstall.empty()) {
        if (kits.size() > 1) return Refuse("--install and --uninstall take one kit");
        gaugekit::KitReport report;
        // Exactly one of the two folders is filled here, so an empty install means an uninstall.
        const int outcome = install.empty() ? gaugekit::UninstallKit(kits[0], uninstall, gauges, &report)
                                            : gaugekit::InstallKit(kits[0], install, gauges, &report);
        Report(report);
        return outcome;
    }
    // The worst outcome of the kits is the program's.
    int outcome = gaugekit::kKitMade;
    for (const std::string& kit : kits) {
        gaugekit::KitReport report;
        const int made = gaugekit::MakeKit(kit, out, &report);
        Report(report);
        // Relies on the outcomes growing with their gravity, as the usage lists them: kits ending
        // in 0, 2 and 1 give 2. A kit that fails does not stop those after it.
        outcome = made > outcome ? made : outcome;
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv)
{
    // The outcome is held until the key is pressed, so waiting does not change the exit code.
    const int outcome = Run(gaugekit::ProgramArguments(argc, argv));
    // Started from Explorer (a kit file dropped on it), gaugekit's console window would close
    // before anyone could read what it said.
    if (gaugekit::ConsoleIsOwn()) gaugekit::WaitForKey();
    return outcome;
}
