// kind_pictures.cpp - drawing the manual's pictures of the kinds a kit makes from the built modules.
#include "kind_pictures.h"

#include "doc_pictures.h"  // kDocPanel
#include "gauge_renderer.h"

// The canvas is replaced only once the module, its icon count and its background have passed; an
// earlier failure leaves it as it was.
bool RenderKindPicture(const KindPicture& picture, const std::string& modulePath, Canvas& canvas, std::string* error)
{
    GaugeHost host;
    if (!host.Load(modulePath)) {
        if (error) *error = host.Error();
        return false;
    }
    // Values pair with icons by list position, so the counts must match: LANDING's {1, 0, 0} needs
    // exactly three icons.
    if (host.Icons().size() != picture.values.size()) {
        if (error)
            *error = modulePath + ": " + std::to_string(host.Icons().size()) + " icons, not " +
                     std::to_string(picture.values.size());
        return false;
    }
    ModuleBitmap background;
    if (!host.Background() || !background.Load(host.Module(), host.Background()->header.resourceId)) {
        if (error) *error = modulePath + ": no background bitmap: " + background.Error();
        return false;
    }
    // Sized from the background at the scale RenderGauge also gets: 50 x 70 pixels give a 100 x
    // 140 canvas.
    canvas = Canvas(background.Width() * kKindPictureScale, background.Height() * kKindPictureScale, kDocPanel);
    return RenderGauge(host, picture.values, canvas, 0, 0, kKindPictureScale, error);
}
