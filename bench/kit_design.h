// kit_design.h - the designer: a kit whose gauges the bench's window moves, each move taken back in
// turn, and the places saved into the kit file as at=X,Y (kit_places.h), every other byte of it
// kept, the earlier file kept beside it as NAME.kit.bakN and the new one written whole under a
// temporary name and renamed into place. A later gaugekit run, or install, carries the places into
// the window.
//
// The kit's gauges are the places of the panel whose module is one of the project's named after a
// gauge of the kit (NAME.gau): on the kit's own panel file, on the aircraft's window the kit was
// installed into, or on the aircraft's window a kit line "window into" names, which the kit's
// gauges are added to from the folder gaugekit made them into (AddKitToCome) until it is
// installed. Other makers' gauges stay where the panel puts them.
#pragma once

#include <string>
#include <vector>

#include "bench_panel.h"
#include "kit_places.h"
#include "panel_driver.h"

// For a panel configuration of the host's and a kit whose "window into" line names one of its
// windows that holds none of the kit's gauges yet: the kit's gauges added to that window, at the
// places of the panel file gaugekit wrote for the kit (NAME.panel in the kit's folder, NAME beside
// NAME.kit), their modules in that folder. `note` says so; nothing is added, and true returned, for
// any other panel or kit. False, with `error`, when the kit or that panel file cannot be read.
bool AddKitToCome(BenchPanel& panel, const std::string& kitPath, std::string& note, std::string& error);

class KitDesign {
public:
    // Reads the kit at `path` and finds its gauges among the driver's places. False, with
    // `error`, when the kit cannot be read or none of its gauges is on the panel.
    bool Open(const std::string& path, const PanelDriver& driver, std::string& error);
    const std::string& Path() const { return path_; }
    std::string FileName() const;

    // Whether the place of the driver holds a gauge of the kit, which may be moved.
    bool Movable(size_t place) const;
    // The farthest right and down the place's corner may go, as at= takes it: the gauge and the
    // panel's margin within the largest panel.
    static int MaxX(const BenchPlace& place) { return kPanelReach - PanelDriver::PlaceWidth(place); }
    static int MaxY(const BenchPlace& place) { return kPanelReach - PanelDriver::PlaceHeight(place); }

    // A move of a place from where it stood; Undo puts back the last move not taken back yet, and
    // says which place it moved (false when there is none).
    void Moved(size_t place, int fromX, int fromY);
    bool Undo(PanelDriver& driver, size_t& place);
    // Whether a gauge of the kit stands elsewhere than the kit file last saved or read had it.
    bool Unsaved(const PanelDriver& driver) const;
    // How many of its gauges stand elsewhere than saved.
    size_t MovedCount(const PanelDriver& driver) const;

    // Writes the place of every gauge of the kit that was moved, and then of every gauge of the
    // kit that the kit file leaves to gaugekit's layout (which lays those out around the placed
    // ones, so they would move), into the kit file; `said` what it wrote and where the earlier
    // file is kept. False, with `error`, when the kit cannot be read or written (the file as it was).
    bool Save(const PanelDriver& driver, std::string& said, std::string& error);

private:
    struct Saved {
        size_t place;
        int x, y;
    };
    struct Move {
        size_t place;
        int x, y;  // where it stood before
    };
    std::string path_;
    std::vector<Saved> saved_;  // every movable place, where the kit file has it
    std::vector<Move> moves_;
};
