// kind_looks_test.cpp - the drawn kinds' pictures as a panel builder sees them at their own size,
// measured: every lamp colour's legend readable on its face unlit and lit, and its lit face a clear
// step from the unlit one; a latched button plainly latched; a selector's neighbouring labels a
// word's space apart, or refused by name; the three-position lever's centre the toggle's paddle;
// the least annunciator holding a legend of two lines.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/bmp.h"
#include "art/kind_art.h"
#include "drawn_pictures.h"
#include "gauge_geometry.h"

namespace {

using drawn_pictures::AngleFromKnob;
using drawn_pictures::Annunciator;
using drawn_pictures::Button;
using drawn_pictures::Draw;
using drawn_pictures::Drawn;
using drawn_pictures::Lightness;
using drawn_pictures::PositionAngles;
using drawn_pictures::Selector;
using gaugekit::ArtFile;
using gaugekit::ArtOrder;
using gaugekit::Bitmap;
using gaugekit::Rgb;

// What the host shows: `below`, and `above` over it where `above` is not index 0.
std::vector<Rgb> Shown(const Bitmap& below, const Bitmap* above = nullptr)
{
    std::vector<Rgb> shown;
    for (int y = 0; y < below.height; ++y) {
        for (int x = 0; x < below.width; ++x) {
            shown.push_back(above && above->At(x, y) ? above->table[above->At(x, y)] : below.table[below.At(x, y)]);
        }
    }
    return shown;
}

// The light a colour gives off, 0 to 1, as the sRGB standard has it.
double Luminance(const Rgb& c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// How far the lighter of two colours stands out from the darker: 1 for none, 21 for white on black
// (the ratio the accessibility guidelines judge text by: 4.5 and more reads as ordinary text).
double Contrast(const Rgb& a, const Rgb& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The distance between two colours as the eye sees it: CIE 1976 delta E in CIELAB, D65 white.
double DeltaE(const double a[3], const double b[3])
{
    const auto lab = [](const double rgb[3], double out[3]) {
        double linear[3];
        for (int i = 0; i < 3; ++i) {
            const double v = rgb[i] / 255.0;
            linear[i] = v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
        }
        const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
        const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
        const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
        const auto f = [](double t) { return t > 216.0 / 24389 ? cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
        out[0] = 116 * f(y) - 16;
        out[1] = 500 * (f(x) - f(y));
        out[2] = 200 * (f(y) - f(z));
    };
    double la[3], lb[3];
    lab(a, la);
    lab(b, lb);
    return sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                (la[2] - lb[2]) * (la[2] - lb[2]));
}

// The face of an order's kind and colour as it would be with no legend, unlit and lit: a legend has
// ink, so of three faces whose only ink is a dot, each somewhere else, the middle value of each
// pixel's channels.
struct Faces {
    std::vector<Rgb> unlit, lit;
};
Faces Faceless(const ArtOrder& order, int width, int height)
{
    std::vector<Drawn> dotted;
    for (const std::vector<std::string>& dots :
         {std::vector<std::string>{"."}, std::vector<std::string>{".", "."}, std::vector<std::string>{".      ."}}) {
        ArtOrder plain = order;
        plain.legend = dots;
        dotted.push_back(Draw(plain, width, height));
    }
    const auto middle = [](int a, int b, int c) {
        return static_cast<uint8_t>(std::max(std::min(a, b), std::min(std::max(a, b), c)));
    };
    Faces faces;
    for (const bool lit : {false, true}) {
        std::vector<std::vector<Rgb>> shown;
        for (const Drawn& drawn : dotted)
            shown.push_back(Shown(drawn["background.bmp"], lit ? &drawn["lit.bmp"] : nullptr));
        std::vector<Rgb>& face = lit ? faces.lit : faces.unlit;
        for (size_t i = 0; i < shown[0].size(); ++i) {
            face.push_back({middle(shown[0][i].red, shown[1][i].red, shown[2][i].red),
                            middle(shown[0][i].green, shown[1][i].green, shown[2][i].green),
                            middle(shown[0][i].blue, shown[1][i].blue, shown[2][i].blue)});
        }
    }
    return faces;
}

// The legend against its face: of the pixels where the legend changes the face visibly, the
// contrast of the upper quarter, its strokes' cores.
double LegendContrast(const std::vector<Rgb>& withLegend, const std::vector<Rgb>& face, const Bitmap& glass)
{
    std::vector<double> contrasts;
    for (size_t i = 0; i < withLegend.size(); ++i) {
        if (!glass.pixels[i]) continue;
        const double contrast = Contrast(withLegend[i], face[i]);
        if (contrast >= 1.25) contrasts.push_back(contrast);
    }
    if (contrasts.empty()) return 0;
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() * 3 / 4];
}

void MeanColour(const std::vector<Rgb>& shown, const Bitmap& glass, double mean[3])
{
    double sum[3] = {};
    int count = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!glass.pixels[i]) continue;
        sum[0] += shown[i].red, sum[1] += shown[i].green, sum[2] += shown[i].blue;
        ++count;
    }
    for (int c = 0; c < 3; ++c) mean[c] = count ? sum[c] / count : 0;
}

// A lit button or annunciator of every colour: its legend reads on its face unlit and lit (the
// white button's, lit, among them), and lighting it changes its face plainly (the white button's
// went from (107, 98, 79) to (180, 171, 141), 28 units of delta E).
TEST(KindLooks, EveryColoursLegendReadsUnlitAndLitAndItsLightIsAClearStep)
{
    constexpr double kUnlitContrast = 4.0, kLitContrast = 4.5, kStep = 40;
    struct Face {
        const char* what;
        ModuleKind kind;
        std::vector<std::string> legend;
        int width, height;
    } faces[] = {
        {"button", ModuleKind::Button, {"LAMP", "TEST"}, kButtonWidth, kButtonHeight},
        {"button of one line", ModuleKind::Button, {"ON"}, kButtonWidth, kButtonHeight},
        {"annunciator", ModuleKind::Annunciator, {"LOW", "FUEL"}, kAnnunciatorWidth, kAnnunciatorHeight},
        {"annunciator of one line", ModuleKind::Annunciator, {"ALT OFF"}, kAnnunciatorWidth, kAnnunciatorHeight},
    };
    for (const Face& face : faces) {
        for (const char* colour : {"red", "green", "amber", "blue", "white"}) {
            SCOPED_TRACE(std::string(face.what) + ", " + colour);
            const auto order = [&](std::vector<std::string> legend) {
                return face.kind == ModuleKind::Button ? Button(std::move(legend), colour)
                                                       : Annunciator(std::move(legend), colour);
            };
            const Drawn drawn = Draw(order(face.legend), face.width, face.height);
            const Bitmap& glass = drawn["lit.bmp"];
            const std::vector<Rgb> unlit = Shown(drawn["background.bmp"]);
            const std::vector<Rgb> lit = Shown(drawn["background.bmp"], &glass);
            const Faces plain = Faceless(order(face.legend), face.width, face.height);
            const double unlitContrast = LegendContrast(unlit, plain.unlit, glass);
            const double litContrast = LegendContrast(lit, plain.lit, glass);
            double unlitMean[3], litMean[3];
            MeanColour(unlit, glass, unlitMean);
            MeanColour(lit, glass, litMean);
            const double step = DeltaE(unlitMean, litMean);
            printf("%-24s %-6s legend contrast unlit %.2f, lit %.2f; face (%.0f, %.0f, %.0f) to (%.0f, %.0f, %.0f), "
                   "delta E %.1f\n",
                   face.what, colour, unlitContrast, litContrast, unlitMean[0], unlitMean[1], unlitMean[2], litMean[0],
                   litMean[1], litMean[2], step);
            EXPECT_GE(unlitContrast, kUnlitContrast) << "the unlit legend hardly reads";
            EXPECT_GE(litContrast, kLitContrast) << "the lit legend hardly reads";
            EXPECT_GE(step, kStep) << "lit, the face looks much as it does unlit";
        }
    }
}

// Latched, the button looks latched at a glance, lit or not: its cap is in the shadow of its bezel,
// which dims the face and its legend, and where the cap's side stood its well shows.
TEST(KindLooks, ALatchedButtonPlainlyDiffersFromAReleasedOne)
{
    constexpr double kVisible = 1.5;  // a contrast a pixel changed by that the eye sees at once
    for (const char* colour : {"red", "green", "amber", "blue", "white"}) {
        SCOPED_TRACE(colour);
        const Drawn drawn = Draw(Button({"LAMP", "TEST"}, colour), kButtonWidth, kButtonHeight);
        const std::vector<Rgb> released = Shown(drawn["background.bmp"]);
        const std::vector<Rgb> latched = Shown(drawn["background.bmp"], &drawn["pressed.bmp"]);
        int changed = 0;
        double releasedLight = 0, latchedLight = 0;
        for (size_t i = 0; i < released.size(); ++i) {
            changed += Contrast(released[i], latched[i]) >= kVisible;
            releasedLight += Luminance(released[i]) / released.size();
            latchedLight += Luminance(latched[i]) / latched.size();
        }
        const double share = double(changed) / released.size();
        const double darker = (releasedLight + 0.05) / (latchedLight + 0.05);
        printf("%-6s latched: %.0f%% of the button visibly changed, %.2f times darker\n", colour, 100 * share, darker);
        EXPECT_GE(share, 0.18) << "latching changes little of the button";
        EXPECT_GE(darker, 1.35) << "the latched button is hardly darker than the released one";
    }
}

// The labels of a selector drawn round its knob, their ink (pixels of a label's light colour on the
// dark plate, past the knob and the ticks, off the corner screws) gathered into letters and each
// letter given to the position nearest its angle.
std::vector<std::vector<std::pair<int, int>>> LabelInk(const Bitmap& plate, int positions)
{
    std::map<std::pair<int, int>, int> letterOf;
    for (int y = 0; y < plate.height; ++y) {
        for (int x = 0; x < plate.width; ++x) {
            const int cornerX = std::min(x, plate.width - 1 - x), cornerY = std::min(y, plate.height - 1 - y);
            const double dx = x + 0.5 - kSelectorCentreX, dy = y + 0.5 - kSelectorHeight / 2.0;
            if ((cornerX < 12 && cornerY < 12) || dx * dx + dy * dy < 23 * 23) continue;
            if (plate.At(x, y) && Lightness(plate.table[plate.At(x, y)]) >= 90) letterOf[{x, y}] = -1;
        }
    }
    std::vector<std::vector<std::pair<int, int>>> letters;
    for (auto& [start, letter] : letterOf) {
        if (letter >= 0) continue;
        letters.emplace_back();
        std::vector<std::pair<int, int>> open{start};
        letter = static_cast<int>(letters.size() - 1);
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            letters.back().push_back({x, y});
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    const auto next = letterOf.find({nx, ny});
                    if (next == letterOf.end() || next->second >= 0) continue;
                    next->second = letter;
                    open.push_back({nx, ny});
                }
            }
        }
    }
    const std::vector<double> angles = PositionAngles(positions);
    std::vector<std::vector<std::pair<int, int>>> labels(positions);
    for (const auto& pixels : letters) {
        double sumX = 0, sumY = 0;
        for (const auto& [x, y] : pixels) sumX += x + 0.5, sumY += y + 0.5;
        const double angle = AngleFromKnob(sumX / pixels.size(), sumY / pixels.size());
        int nearest = 0;
        for (int k = 1; k < positions; ++k) {
            if (fabs(angle - angles[k]) < fabs(angle - angles[nearest])) nearest = k;
        }
        labels[nearest].insert(labels[nearest].end(), pixels.begin(), pixels.end());
    }
    return labels;
}

// Clear pixels between two labels' ink, across or down, whichever is more.
int Gap(const std::vector<std::pair<int, int>>& a, const std::vector<std::pair<int, int>>& b)
{
    int nearest = 1 << 20;
    for (const auto& [ax, ay] : a) {
        for (const auto& [bx, by] : b) nearest = std::min(nearest, std::max(abs(ax - bx), abs(ay - by)) - 1);
    }
    return nearest;
}

// Neighbouring labels keep a word's space between them at 1x, so that two of them never read as one
// word (an eight-position selector set TAXI and STRB one column apart: "TAXISTRB"); labels that
// cannot keep it even at the smallest size are refused, both named.
TEST(KindLooks, NeighbouringSelectorLabelsNeverRunTogether)
{
    constexpr int kWordSpace = 3;
    const std::vector<std::vector<std::string>> drawn = {
        {"OFF", "NAV", "BCN", "STRB", "LAND", "ALL", "TEST"},
        {"OFF", "NAV", "BCN", "TAXI", "LAND", "LOGO", "ALL"},
        {"OFF", "1", "2", "3", "4", "5", "6", "7"},
        {"OFF", "R", "L", "BOTH"},
        {"OFF", "LEFT", "RIGHT", "BOTH"},
        {"LEFT", "BOTH", "RIGHT"},
        {"OFF", "ON"},
    };
    for (const std::vector<std::string>& labels : drawn) {
        const int n = static_cast<int>(labels.size());
        std::string named;
        for (const std::string& label : labels) named += (named.empty() ? "" : ",") + label;
        SCOPED_TRACE(named);
        const std::vector<std::vector<std::pair<int, int>>> ink =
            LabelInk(Draw(Selector(labels), kSelectorWidth, kSelectorHeight)["background.bmp"], n);
        for (int k = 0; k < n; ++k) ASSERT_FALSE(ink[k].empty()) << "no ink of " << labels[k];
        for (int k = 0; k + 1 < n; ++k) {
            EXPECT_GE(Gap(ink[k], ink[k + 1]), kWordSpace) << labels[k] << " and " << labels[k + 1];
        }
    }
    const struct {
        std::vector<std::string> labels;
        std::string fault;
    } refused[] = {
        {{"OFF", "NAV", "BCN", "TAXI", "STRB", "LAND", "LOGO", "ALL"},
         "labels \"TAXI\" and \"STRB\" would run together: a selector keeps 3 pixels between neighbouring labels; "
         "shorten one of them"},
        // Every pair that would, one a line, in their order.
        {{"A", "BB", "CCC", "DDDD", "EEE", "FF", "G"},
         "labels \"CCC\" and \"DDDD\" would run together: a selector keeps 3 pixels between neighbouring labels; "
         "shorten one of them\n"
         "labels \"DDDD\" and \"EEE\" would run together: a selector keeps 3 pixels between neighbouring labels; "
         "shorten one of them"},
    };
    for (const auto& r : refused) {
        std::vector<ArtFile> files;
        std::string fault;
        EXPECT_FALSE(gaugekit::DrawKindArt(Selector(r.labels), &files, &fault));
        EXPECT_EQ(fault, r.fault);
        EXPECT_TRUE(files.empty());
    }
}

// A lever's paddle as the picture shows it: the rows where the lever is at least 40 pixels wide
// (nothing of the bushing is), their widest, and the grip grooves down the lever's middle column:
// rows darker by 6 or more than the nearest lighter rows above and below them.
struct Paddle {
    int first = -1, last = -1, widest = 0, grooves = 0;
};

Paddle PaddleOf(const Bitmap& lever)
{
    Paddle paddle;
    std::vector<int> middle;
    for (int y = 0; y < lever.height; ++y) {
        int left = lever.width, right = -1;
        for (int x = 0; x < lever.width; ++x) {
            if (lever.At(x, y)) left = std::min(left, x), right = std::max(right, x);
        }
        if (right - left + 1 < 40) continue;
        if (paddle.first < 0) paddle.first = y;
        paddle.last = y;
        paddle.widest = std::max(paddle.widest, right - left + 1);
        middle.push_back(Lightness(lever.table[lever.At((left + right) / 2, y)]));
    }
    middle.erase(std::unique(middle.begin(), middle.end()), middle.end());  // a groove may be two rows
    for (size_t i = 1; i + 1 < middle.size(); ++i)
        paddle.grooves += middle[i] + 6 <= middle[i - 1] && middle[i] + 6 <= middle[i + 1];
    return paddle;
}

// In the centre the three-position lever points at the viewer: the toggle's own paddle, its tip as
// wide and its grooves as many, foreshortened across the line between the halves of the click area
// (it was a plain bar).
TEST(KindLooks, TheCentreLeverIsTheTogglesPaddle)
{
    const Drawn drawn = Draw({ModuleKind::Switch3, "", {}, {}, 0, 0}, kSwitch3Width, kSwitch3Height);
    const Paddle down = PaddleOf(drawn["lever_down.bmp"]), up = PaddleOf(drawn["lever_up.bmp"]);
    const Paddle centre = PaddleOf(drawn["lever_centre.bmp"]);
    printf("paddle rows, widest, grooves: down %d-%d %d %d, up %d-%d %d %d, centre %d-%d %d %d\n", down.first,
           down.last, down.widest, down.grooves, up.first, up.last, up.widest, up.grooves, centre.first, centre.last,
           centre.widest, centre.grooves);
    ASSERT_GT(down.grooves, 0) << "the toggle's paddle shows no grooves to compare with";
    EXPECT_EQ(up.grooves, down.grooves);
    EXPECT_EQ(centre.grooves, down.grooves) << "the centre lever is not the toggle's paddle";
    EXPECT_NEAR(centre.widest, down.widest, 2);
    const int split = kSwitchClickTop + kSwitch3UpperHeight;
    EXPECT_LT(centre.first, split);
    EXPECT_GT(centre.last, split);
    EXPECT_LT(centre.last - centre.first, down.last - down.first) << "the centre paddle is not foreshortened";
}

// The rows of a face where its legend shows, against the face without it.
std::vector<bool> LegendRows(const std::vector<Rgb>& withLegend, const std::vector<Rgb>& face, int width)
{
    std::vector<bool> rows(withLegend.size() / width, false);
    for (size_t i = 0; i < withLegend.size(); ++i) {
        if (Contrast(withLegend[i], face[i]) >= 1.5) rows[i / width] = true;
    }
    return rows;
}

// The least annunciator the kit allows, 40 x 20, holds a legend of two lines, unlit and lit: two
// bands of rows apart, each as tall as the smallest capitals, on the glass inside the frame.
TEST(KindLooks, TheLeastAnnunciatorHoldsTwoLines)
{
    const int w = kAnnunciatorMinWidth, h = kAnnunciatorMinHeight;
    for (const std::vector<std::string>& legend :
         {std::vector<std::string>{"LOW", "FUEL"}, std::vector<std::string>{"ALT", "OFF"}}) {
        for (const char* colour : {"amber", "red"}) {
            SCOPED_TRACE(legend[0] + "|" + legend[1] + ", " + colour);
            const Drawn drawn = Draw(Annunciator(legend, colour, w, h), w, h);
            const Faces plain = Faceless(Annunciator(legend, colour, w, h), w, h);
            for (const bool lit : {false, true}) {
                const std::vector<bool> rows =
                    LegendRows(Shown(drawn["background.bmp"], lit ? &drawn["lit.bmp"] : nullptr),
                               lit ? plain.lit : plain.unlit, w);
                std::vector<std::pair<int, int>> bands;  // first and last row
                for (int y = 0; y < h; ++y) {
                    if (!rows[y]) continue;
                    if (bands.empty() || bands.back().second != y - 1) bands.push_back({y, y});
                    bands.back().second = y;
                }
                ASSERT_EQ(bands.size(), 2u) << (lit ? "lit" : "unlit");
                for (const auto& [first, last] : bands) {
                    EXPECT_GE(last - first + 1, 5) << "a line of " << last - first + 1 << " rows";
                    EXPECT_GE(first, 2) << "the legend on the frame";
                    EXPECT_LE(last, h - 3) << "the legend on the frame";
                }
            }
        }
    }
}

}  // namespace
