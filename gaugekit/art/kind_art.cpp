// kind_art.cpp - the pictures of the kinds gaugekit draws, each by its kind's own drawing in its
// folder of kinds/ (Draw<Kind>Art, as the table of kinds names the kinds whose pictures are drawn).
#include "art/kind_art.h"

namespace gaugekit {

namespace {

using Drawing = bool (*)(const ArtOrder&, std::vector<ArtFile>*, std::string*);

#define DRAWING_kDrawnPictures(Name) &Draw##Name##Art
#define DRAWING_kFolderPictures(Name) nullptr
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
    std::vector<ArtFile> drawn;
    if (!draw(order, &drawn, fault)) return false;
    *files = std::move(drawn);
    return true;
}

}  // namespace gaugekit
