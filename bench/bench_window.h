// bench_window.h - the bench's window, a designer of panels: each window of the panel drawn about 18
// times a second at an integer zoom, scrolled when it is larger than the view, clickable with the
// mouse; beside it every gauge of the window with its whole status, and below a status line. With
// a kit, the kit's gauges are dragged into place with the mouse (or moved a unit at a time with the
// arrow keys) and their places saved into the kit file.
//
//   Page Up, Page Down      the window before, after (and the Window menu)
//   + and -, Ctrl+wheel     zoom in and out, one whole step at a time; Ctrl+0 zoom 1
//   wheel, Shift+wheel,     scroll down and up, left and right; Home and End the top-left and
//   the scroll bars         bottom-right corners; arrows, when no gauge of the kit is chosen
//   drag a kit's gauge      moves it; a press and release without a move clicks it
//   arrows                  move the kit's gauge chosen last by one unit
//   Ctrl+Z, Ctrl+S          take back the last move; save the places into the kit
#pragma once

#include "bench_panel.h"
#include "kit_design.h"
#include "panel_driver.h"

// Opens the window on the driver's selected window at `zoom`, starts the loaded gauges once it is
// the active window (as in the simulator, the switch remembers it), runs until the window is
// closed (asking first, with a kit whose moves are not saved), then kills the gauges. New faults
// are printed to `stderr` as they happen, and what a save wrote. `design` may be null. The exit
// code: 0, or 1 when a gauge faulted.
int RunPanelWindow(PanelDriver& driver, const BenchPanel& panel, int zoom, KitDesign* design);
