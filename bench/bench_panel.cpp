// bench_panel.cpp - a panel file of either kind read into the windows the bench shows.
#include "bench_panel.h"

#include <stdio.h>

#include "host_panel.h"
#include "panel_text.h"
#include "path_text.h"

namespace {

// Judged on the file name alone, not the folders before it. The name needs something before the
// ending: "panel.cfg" counts, ".cfg" by itself does not.
bool EndsWithCfg(const std::string& path)
{
    const std::string name = FileNameOf(path);
    return name.size() > 4 && panel_config::SameName(std::string_view(name).substr(name.size() - 4), ".cfg");
}

// Lines before the first header form a section without one; they are passed over here so that only
// a real [Window Titles] header decides.
bool HasTitles(const panel_config::PanelText& text)
{
    for (const panel_config::Section& section : panel_config::Sections(text)) {
        if (section.header != panel_config::kNoHeader && panel_config::SameName(section.name, panel_config::kTitlesSection))
            return true;
    }
    return false;
}

std::string LineText(size_t line) { return "line " + std::to_string(line); }

// The host's windows of a panel configuration; false with `error` naming the line.
bool ReadHostWindows(const panel_config::PanelText& text, BenchPanel& panel, std::string& error)
{
    const panel_config::HostPanel host = panel_config::ReadHostPanel(text);
    for (const panel_config::Fault& fault : host.faults)
        panel.notes.push_back((fault.line ? LineText(fault.line) + ": " : "") + fault.what);
    const std::string folder = FolderOf(FullPath(panel.path));
    for (const panel_config::HostWindow& made : host.windows) {
        if (!made.made) continue;
        PanelWindow window;
        window.number = made.number;
        window.title = made.title.value;
        if (made.file.Given()) window.background = folder + "\\" + made.file.value;
        if (made.size.Given()) {
            window.sizeWidth = made.size.value.width;
            window.sizeHeight = made.size.value.height;
        }
        for (const panel_config::HostGauge& line : made.gauges) {
            PanelGauge gauge;
            // Line numbers count from 1 and `text.lines` from 0, hence the minus one. The key
            // comes from the text itself, so messages name the gauge as the file spells it.
            gauge.key = std::string(text.lines[line.line - 1].Name());
            gauge.file = line.module;
            gauge.gauge = line.gauge;
            gauge.x = line.x;
            gauge.y = line.y;
            if (line.sized) {
                gauge.width = line.width;
                gauge.height = line.height;
            }
            gauge.line = static_cast<int>(line.line);
            const std::string where = LineText(line.line) + " (" + gauge.key + "): ";
            // Position and size are held to the same limit, and one value out of range refuses the
            // whole panel, even when its window is not the one to be shown.
            for (int value : {line.x, line.y, line.width, line.height}) {
                if (value < -kMaxCoordinate || value > kMaxCoordinate) {
                    error = where + std::to_string(value) + " lies past the coordinates the bench takes, -" +
                            std::to_string(kMaxCoordinate) + " to " + std::to_string(kMaxCoordinate);
                    return false;
                }
            }
            // Tested before the gauge is added, so a window may hold exactly kMaxPanelGauges and
            // the next line is the one named in the error.
            if (window.gauges.size() == kMaxPanelGauges) {
                error = where + "one gauge too many: a window holds at most " + std::to_string(kMaxPanelGauges);
                return false;
            }
            window.gauges.push_back(gauge);
        }
        panel.windows.push_back(window);
    }
    if (panel.windows.empty()) {
        error = "no window: the host makes one for each windowNN= of [Window Titles], from window00 up";
        return false;
    }
    return true;
}

}  // namespace

std::string PanelWindow::Name() const
{
    // Window 0 without a title has no name, and callers put the file name or nothing in its place.
    // Number 1 with the title "Overhead" gives "window 01 Overhead"; number 2 without one gives
    // "window 02".
    if (title.empty() && number == 0) return "";
    char text[32];
    snprintf(text, sizeof text, "window %02d", number);
    return title.empty() ? text : std::string(text) + " " + title;
}

bool ReadBenchPanel(const std::string& path, BenchPanel& panel, std::string& error)
{
    panel = BenchPanel();
    panel.path = path;
    std::string bytes;
    if (!ReadPanelBytes(path, bytes, error)) return false;
    panel_config::PanelText text;
    panel_config::Fault fault;
    // Parsed as a configuration whatever the file is called, since its sections help decide the
    // kind. A failed parse is an error only for a ".cfg" name; any other file goes on to
    // ParsePanel, which reads the same bytes by the bench's own rules.
    const bool parsed = panel_config::ParsePanelText(bytes, &text, &fault);
    if (EndsWithCfg(path) || (parsed && HasTitles(text))) {
        panel.kind = PanelKind::HostPanel;
        if (!parsed) {
            error = path + ": " + (fault.line ? LineText(fault.line) + ": " : "") + fault.what;
            return false;
        }
        if (!ReadHostWindows(text, panel, error)) {
            error = path + ": " + error;
            return false;
        }
        return true;
    }
    PanelWindow window;
    if (!ParsePanel(bytes, window.gauges, error, &window.background)) {
        error = path + ": " + error;
        return false;
    }
    // The background stands beside the panel file, as a window's stands in the panel folder.
    if (!window.background.empty()) window.background = FolderOf(FullPath(path)) + "\\" + window.background;
    panel.windows.push_back(window);
    return true;
}

int ChooseWindow(const BenchPanel& panel, const std::string& choice, std::string& error)
{
    if (choice.empty()) return 0;
    // At most four digits, so std::stoi cannot overflow. "1" and "01" both find window 1. A choice
    // of digits is compared with numbers only, never with titles, while five digits or more are
    // taken as a title.
    const bool number = choice.find_first_not_of("0123456789") == std::string::npos && choice.size() <= 4;
    for (size_t i = 0; i < panel.windows.size(); ++i) {
        const PanelWindow& window = panel.windows[i];
        if (number ? window.number == std::stoi(choice) : panel_config::SameName(window.title, choice))
            return static_cast<int>(i);
    }
    error = "no window " + choice + " in " + panel.path + "; its windows:";
    // Each name is followed by a comma, and the last comma is dropped afterwards.
    for (const PanelWindow& window : panel.windows) error += " " + (window.Name().empty() ? "the one" : window.Name()) + ",";
    error.pop_back();
    return -1;
}
