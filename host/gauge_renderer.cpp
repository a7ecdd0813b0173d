// gauge_renderer.cpp - the host's drawing of a gauge: background, then each icon's selected picture.
#include "gauge_renderer.h"

#include <math.h>

unsigned IconPicture(double value, uint32_t pictureCount)
{
    // The range is tested before the cast, since converting a double that does not fit an unsigned
    // is undefined. NaN fails the first comparison. With 4 pictures, 3.0 gives 3, while 2.5 and
    // 4.0 give 0; a count of 0 also gives 0.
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
                    // At scale 2 from x = 10, column 3 fills canvas columns 16 and 17. Clipping is
                    // done for each canvas pixel, so x and y may be negative.
                    int px = x + column * scale + dx, py = y + row * scale + dy;
                    if (canvas.Contains(px, py)) canvas.At(px, py) = colour;
                }
            }
        }
    }
}

bool RenderGauge(const GaugeHost& host, const std::vector<double>& values, Canvas& canvas, int x, int y, int scale,
                 std::string* error)
{
    StaticImageElement* background = host.Background();
    std::vector<IconElement*> icons = host.Icons();
    if (!background || icons.empty()) {
        if (error) *error = "the gauge has no background or no icon element";
        return false;
    }
    // All bitmap ids are gathered before anything is drawn, so an entry that is no icon leaves the
    // canvas untouched. The background goes first to lie beneath the icons.
    std::vector<uint32_t> bitmaps{background->header.resourceId};
    for (size_t i = 0; i < icons.size(); ++i) {
        if (icons[i]->header.kind != kIconKind) {
            if (error)
                *error = "element " + std::to_string(i + 1) + " of the background's next-element list is of kind " +
                         std::to_string(icons[i]->header.kind) + ", not an icon";
            return false;
        }
        double value = i < values.size() ? values[i] : 0.0;
        // With a first bitmap of 4096 and a value of 2, the id is 4096 + 3 * 2 = 4102.
        bitmaps.push_back(IconPictureBitmap(icons[i]->header.resourceId, IconPicture(value, icons[i]->pictureCount)));
    }
    for (uint32_t id : bitmaps) {
        ModuleBitmap bitmap;
        // A bitmap that fails to load stops the drawing here, with the layers before it already on
        // the canvas.
        if (!bitmap.Load(host.Module(), id)) {
            if (error) *error = bitmap.Error();
            return false;
        }
        DrawBitmap(canvas, bitmap, x, y, scale);
    }
    return true;
}

bool RenderGauge(const GaugeHost& host, double value, Canvas& canvas, int x, int y, int scale, std::string* error)
{
    return RenderGauge(host, std::vector<double>{value}, canvas, x, y, scale, error);
}

// Takes the host non-const because it runs the module's callbacks, all of them before the first
// pixel is drawn. A callback that faults yields 0.0 and so shows picture 0; the drawing still goes
// on.
bool RenderGauge(GaugeHost& host, Canvas& canvas, int x, int y, int scale, std::string* error)
{
    std::vector<double> values;
    std::vector<IconElement*> icons = host.Icons();
    for (unsigned i = 0; i < icons.size(); ++i) {
        // An entry that is no icon has no callback to call: the drawing below refuses it.
        values.push_back(icons[i]->header.kind == kIconKind ? host.CallIconValue(i).floating : 0.0);
    }
    return RenderGauge(static_cast<const GaugeHost&>(host), values, canvas, x, y, scale, error);
}
