// bench_window.h - the bench's window: the panel, drawn about 18 times a second, clickable with the
// mouse, over a status line with each gauge's latest value.
#pragma once

#include <string>

#include "panel_driver.h"

// Opens the window, starts the loaded gauges once it is the active window (as in the simulator,
// the switch remembers it), runs until the window is closed, then kills the gauges. New faults are
// printed to `stderr` as they happen. The exit code: 0, or 1 when a gauge faulted.
int RunPanelWindow(PanelDriver& driver, const std::string& title, int scale);
