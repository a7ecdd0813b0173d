// kind_art.cpp - the pictures of the kinds gaugekit draws, each by its kind's own drawing in its
// folder of kinds/ (Draw<Kind>Art, as the table of kinds names the kinds whose pictures are drawn).
#include "art/kind_art.h"

#include <stdint.h>

#include "art/kind_drawing.h"
#include "panel_plate.h"

namespace gaugekit {

namespace {

using Drawing = bool (*)(const ArtOrder&, std::vector<ArtFile>*, std::string*);

// The `pictures` column of kinds.inc is pasted onto DRAWING_, so it picks one of these two macros:
// the kind's own function, or null for pictures that are not drawn.
#define DRAWING_kDrawnPictures(Name) &Draw##Name##Art
#define DRAWING_kFolderPictures(Name) nullptr
// One entry per row of kinds.inc, in its order. DrawKindArt indexes it by ModuleKind, so the two
// orders must agree.
constexpr Drawing kDrawings[] = {
#define GAUGE_KIND(Name, name, line, folder, first, last, settings, state, pictures, ...) DRAWING_##pictures(Name),
#include "kinds.inc"
#undef GAUGE_KIND
};
#undef DRAWING_kFolderPictures
#undef DRAWING_kDrawnPictures

}  // namespace

bool DrawKindArt(const ArtOrder& order, std::vector<ArtFile>* files, std::string* fault)
{
    const Drawing draw = kDrawings[static_cast<size_t>(order.kind)];
    if (!draw) {
        *fault = "a switch's and a lamp's pictures are the delivered gauges' own, not drawn";
        return false;
    }
    // The drawing fills a list of its own, so `files` keeps what it held when the drawing fails.
    std::vector<ArtFile> drawn;
    if (!draw(order, &drawn, fault)) return false;
    *files = std::move(drawn);
    return true;
}

// Checks every line for missing letters before measuring; `width` and `height` are written only on
// success.
bool MeasurePlacard(const std::vector<std::string>& lines, int* width, int* height, std::string* fault)
{
    const FontFace* font = Font(fault);
    if (!font) return false;
    for (const std::string& line : lines) {
        if (const uint32_t missing = font->MissingCharacter(line)) {
            *fault = "the placard \"" + line + "\": " + NoLetter(missing);
            return false;
        }
    }
    // Sizes come in 1/256 pixel and are rounded up to whole pixels: 2305 gives 10.
    const TextBlock block = Measure(*font, lines, kPlacardEm);
    *width = static_cast<int>(Whole(block.width));
    *height = static_cast<int>(Whole(block.Height()));
    return true;
}

std::string DrawBackground(int width, int height, const std::vector<PlacardOrder>& placards)
{
    // Index 0 black, as in every picture; 1 the plate; 2 to 2 + kSteps the placard's letters from the
    // plate's colour to their own, by the share of each pixel the letters cover.
    constexpr int kSteps = 32;
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height, 1);
    const Colour plate{kPlateColour.red, kPlateColour.green, kPlateColour.blue};
    const Colour ink{kPlacardColour.red, kPlacardColour.green, kPlacardColour.blue};
    // Step 0 fills entry 1, which the plate's pixels already use, and step 32 fills entry 33.
    for (int step = 0; step <= kSteps; ++step) {
        const Colour c = Mix(plate, ink, step, kSteps);
        bitmap.table[1 + step] = {static_cast<uint8_t>(c.red), static_cast<uint8_t>(c.green), static_cast<uint8_t>(c.blue)};
    }
    std::string fault;
    const FontFace* font = Font(&fault);
    for (const PlacardOrder& placard : placards) {
        // Without the font the plate is still drawn, bare. The reason is not passed on here;
        // MeasurePlacard reports it.
        if (!font || placard.lines.empty()) continue;
        const TextBlock block = Measure(*font, placard.lines, kPlacardEm);
        // The block is centred in a coverage just the size of the placard's box, so ink outside
        // the box is dropped.
        const Coverage coverage = Set(*font, placard.lines, block, placard.width * kSubpixel / 2,
                                      placard.height * kSubpixel / 2, placard.width, placard.height);
        for (int row = 0; row < placard.height; ++row) {
            for (int column = 0; column < placard.width; ++column) {
                const int x = placard.x + column, y = placard.y + row;
                const int share = coverage.cells[static_cast<size_t>(row) * placard.width + column];
                // Uncovered pixels keep what is there, and parts of a box beyond the plate are
                // skipped.
                if (x < 0 || y < 0 || x >= width || y >= height || share == 0) continue;
                // Rounds the share to the nearest of 32 steps: 128 gives 17, 256 gives 33, and 3
                // stays at 1, the plate.
                bitmap.pixels[static_cast<size_t>(y) * width + x] =
                    static_cast<uint8_t>(1 + (share * kSteps + kSubpixel / 2) / kSubpixel);
            }
        }
    }
    return BitmapFile(bitmap);
}

}  // namespace gaugekit
