// gauge_renderer.cpp - the host's drawing of a gauge: background, then the selected icon picture.
#include "gauge_renderer.h"

#include <math.h>

unsigned IconPicture(double value, uint32_t pictureCount)
{
    if (value >= 0 && value < pictureCount && value == floor(value)) return static_cast<unsigned>(value);
    return 0;
}

void DrawBitmap(Canvas& canvas, const ModuleBitmap& bitmap, int x, int y, int scale)
{
    for (int row = 0; row < bitmap.Height(); ++row) {
        for (int column = 0; column < bitmap.Width(); ++column) {
            uint8_t index = bitmap.Index(column, row);
            if (index == 0) continue;
            const Rgba colour = bitmap.Opaque(index);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    int px = x + column * scale + dx, py = y + row * scale + dy;
                    if (canvas.Contains(px, py)) canvas.At(px, py) = colour;
                }
            }
        }
    }
}

bool RenderGauge(const GaugeHost& host, double value, Canvas& canvas, int x, int y, int scale, std::string* error)
{
    StaticImageElement* background = host.Background();
    IconElement* icon = host.Icon();
    if (!background || !icon) {
        if (error) *error = "the gauge has no background or no icon element";
        return false;
    }
    uint32_t pictureBitmap = IconPictureBitmap(icon->header.resourceId, IconPicture(value, icon->pictureCount));
    for (uint32_t id : {background->header.resourceId, pictureBitmap}) {
        ModuleBitmap bitmap;
        if (!bitmap.Load(host.Module(), id)) {
            if (error) *error = bitmap.Error();
            return false;
        }
        DrawBitmap(canvas, bitmap, x, y, scale);
    }
    return true;
}

bool RenderGauge(GaugeHost& host, Canvas& canvas, int x, int y, int scale, std::string* error)
{
    if (!host.Icon()) {
        if (error) *error = "the gauge has no icon element";
        return false;
    }
    return RenderGauge(static_cast<const GaugeHost&>(host), host.Value(), canvas, x, y, scale, error);
}
