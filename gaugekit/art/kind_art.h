// kind_art.h - the pictures of the kinds whose row of the table of kinds says gaugekit draws them,
// drawn when it makes the kit: the three-position lever, the selector's plate with its labels and
// its knob in every position, the lit push button with its legend, and the annunciator's legend
// light. Legends and labels are set in a font gaugekit carries and anti-aliased into the picture's
// colour table. Each kind's drawing is its folder's (kinds/KIND/KIND_art.cpp).
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace gaugekit {

// One picture file as the module's resources name it ("knob3.bmp"): a whole .bmp file.
struct ArtFile {
    std::string name;
    std::string bytes;
};

// What one gauge's pictures show.
struct ArtOrder {
    ModuleKind kind = ModuleKind::Switch3;  // a kind whose pictures are drawn
    std::string colour;                     // a lamp colour name (button, annunciator); "" is red
    std::vector<std::string> labels;        // a selector's, in position order (clockwise)
    std::vector<std::string> legend;        // a button's or an annunciator's lines, 1 or 2
    int width = 0, height = 0;              // an annunciator's size
};

// The kind's pictures as its resources name them, each a whole 8-bit .bmp file in the modules' one
// form (bmp.h). False, with "what does not fit: it needs W x H pixels, the face has W x H" (or
// another reason) in `fault`, when a legend or label does not fit or the order is not one the kind
// can show; a line for each, when several labels do not fit.
bool DrawKindArt(const ArtOrder& order, std::vector<ArtFile>* files, std::string* fault);

// The placards of a kit's window, set at kPlacardEm pixels to the em in the legends' font: the size
// of a placard's ink (its lines centred under each other), or false with the fault.
constexpr int kPlacardEm = 9;
bool MeasurePlacard(const std::vector<std::string>& lines, int* width, int* height, std::string* fault);
struct PlacardOrder {
    std::vector<std::string> lines;
    int x = 0, y = 0, width = 0, height = 0;  // its box on the plate, as MeasurePlacard gave its size
};
// The window's background as the host takes it, a whole 8-bit .bmp file: the plate in its colour,
// `width` x `height`, each placard in its box in the placard colour over it. Colour 0 is black, and
// unused.
std::string DrawBackground(int width, int height, const std::vector<PlacardOrder>& placards);

// Each drawn kind's own drawing, Draw<Kind>Art, which DrawKindArt calls for an order of its kind.
#define DECLARE_kDrawnPictures(Name) bool Draw##Name##Art(const ArtOrder&, std::vector<ArtFile>*, std::string*);
#define DECLARE_kFolderPictures(Name)
#define GAUGE_KIND(Name, name, line, folder, first, last, settings, state, pictures, ...) DECLARE_##pictures(Name)
#include "kinds.inc"
#undef GAUGE_KIND
#undef DECLARE_kFolderPictures
#undef DECLARE_kDrawnPictures

}  // namespace gaugekit
