// doc_pictures.cpp - drawing the README's pictures of the gauges from the built modules.
#include "doc_pictures.h"

#include "gauge_renderer.h"

bool RenderDocPicture(const DocPicture& picture, const std::string& modulePath, Canvas& canvas, std::string* error)
{
    GaugeHost host;
    if (!host.Load(modulePath)) {
        if (error) *error = host.Error();
        return false;
    }
    ModuleBitmap background;
    // The order of the tests matters: the header is read only once Background() is known not to be
    // null.
    if (!host.Background() || !background.Load(host.Module(), host.Background()->header.resourceId)) {
        if (error) *error = modulePath + ": no background bitmap: " + background.Error();
        return false;
    }
    // The canvas is replaced only after the module and its background have loaded. A background of
    // 40 by 30 pixels gives a canvas of 160 by 120.
    canvas = Canvas(background.Width() * kDocScale, background.Height() * kDocScale, kDocPanel);
    return RenderGauge(host, picture.value, canvas, 0, 0, kDocScale, error);
}
