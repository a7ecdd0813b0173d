// gaugekit.cpp - gaugekit, the panel kit maker: its command line.
#include <string>
#include <vector>

#include "install/install.h"
#include "make_kit.h"
#include "platform/console.h"

namespace {

const char kUsage[] = "usage: gaugekit NAME.kit [--out DIR]\n"
                      "       gaugekit NAME.kit --install PANEL_FOLDER [--gauges DIR]\n"
                      "       gaugekit NAME.kit --uninstall PANEL_FOLDER [--gauges DIR]\n"
                      "       gaugekit --art switch DIR\n"
                      "       gaugekit --art lamp [COLOUR] DIR\n"
                      "       gaugekit --version\n"
                      "\n"
                      "gaugekit NAME.kit makes a module for every gauge of the kit file and writes them, with\n"
                      "panel.cfg (the lines for the aircraft's panel configuration), NAME.panel (the same gauges for\n"
                      "panelbench) and NAME.zip, into the folder NAME beside the kit file, or into DIR. Every module\n"
                      "an earlier run left in that folder that the kit no longer makes is removed. Nothing is\n"
                      "written when the kit is refused; each fault is said with its file and line. Several kit\n"
                      "files are made one after another, each into its own folder.\n"
                      "\n"
                      "gaugekit NAME.kit --install puts the kit into an aircraft: its modules into the\n"
                      "simulator's Gauges folder (found from PANEL_FOLDER, the folder of the aircraft's\n"
                      "panel.cfg, or named by --gauges), its window into panel.cfg, every other line\n"
                      "kept, the earlier panel.cfg kept as panel.cfg.bakN. --uninstall takes out what\n"
                      "the install put in.\n"
                      "\n"
                      "gaugekit --art writes the generated pictures of a switch (and its click) or of a lamp of a\n"
                      "colour (red, green, amber, blue or white; red when none is given) into DIR, as the files an\n"
                      "art= folder of a kit takes, to be edited there; never over such files already there.\n"
                      "\n"
                      "Exit codes: 0 made, 1 the files could not be written, 2 the kit or the command is refused.\n";

int Refuse(const std::string& why)
{
    gaugekit::PrintError("gaugekit: " + why + "\n\n" + kUsage);
    return gaugekit::kKitRefused;
}

void Report(const gaugekit::KitReport& report)
{
    for (const std::string& note : report.notes) gaugekit::PrintOut(note + "\n");
    for (const std::string& fault : report.faults) gaugekit::PrintError(fault + "\n");
    if (!report.made.empty()) gaugekit::PrintOut(report.made + "\n");
}

int Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return Refuse("name a kit file");
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "/?")) {
        gaugekit::PrintOut(kUsage);
        return gaugekit::kKitMade;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        gaugekit::PrintOut("gaugekit " GAUGE_VERSION "\n");
        return gaugekit::kKitMade;
    }
    if (arguments[0] == "--art") {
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
        std::string* folder = argument == "--out"         ? &out
                              : argument == "--install"   ? &install
                              : argument == "--uninstall" ? &uninstall
                              : argument == "--gauges"    ? &gauges
                                                          : nullptr;
        if (folder) {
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
    if ((outGiven ? 1 : 0) + (install.empty() ? 0 : 1) + (uninstall.empty() ? 0 : 1) > 1)
        return Refuse("--out, --install and --uninstall go one at a time");
    if (!gauges.empty() && install.empty() && uninstall.empty())
        return Refuse("--gauges goes with --install or --uninstall");
    if (!install.empty() || !uninstall.empty()) {
        if (kits.size() > 1) return Refuse("--install and --uninstall take one kit");
        gaugekit::KitReport report;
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
        outcome = made > outcome ? made : outcome;
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv)
{
    const int outcome = Run(gaugekit::ProgramArguments(argc, argv));
    // Started from Explorer (a kit file dropped on it), gaugekit's console window would close
    // before anyone could read what it said.
    if (gaugekit::ConsoleIsOwn()) gaugekit::WaitForKey();
    return outcome;
}
