// kind_art_test.cpp - the pictures gaugekit draws for the other kinds: every picture in the modules'
// form and colour rules at the gauge's size, the icons' pictures where the records show them (the knob
// at each position pointing at its label, the latched cap beside the lit face), legends anti-aliased
// and set in one or two lines, labels inside the plate, and each legend or label that does not fit
// refused with the space it needs.
#include <gtest/gtest.h>
#include <math.h>

#include <set>
#include <string>
#include <vector>

#include "art/bmp.h"
#include "art/font_face.h"
#include "art/kind_art.h"
#include "carried/embedded_files.h"
#include "drawn_pictures.h"
#include "gauge_geometry.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

using drawn_pictures::AngleFromKnob;
using drawn_pictures::Annunciator;
using drawn_pictures::Box;
using drawn_pictures::Button;
using drawn_pictures::Draw;
using drawn_pictures::Drawn;
using drawn_pictures::DrawnBox;
using drawn_pictures::Lightness;
using drawn_pictures::PositionAngles;
using drawn_pictures::Selector;
using drawn_pictures::WhollyBlack;
using gaugekit::ArtFile;
using gaugekit::ArtOrder;
using gaugekit::Bitmap;
using gaugekit::Rgb;

// The legends' font as gaugekit carries it.
const gaugekit::FontFace& CarriedFont()
{
    static gaugekit::FontFace face;
    static const bool loaded = [] {
        for (size_t i = 0; i < gaugekit::kEmbeddedFileCount; ++i) {
            const gaugekit::EmbeddedFile& file = gaugekit::kEmbeddedFiles[i];
            std::string fault;
            if (std::string(file.name) == "font/DejaVuSansCondensed-Bold.ttf")
                return face.Load({reinterpret_cast<const char*>(file.bytes), file.size}, &fault);
        }
        return false;
    }();
    EXPECT_TRUE(loaded) << "gaugekit carries no legend font";
    return face;
}

// What the font measures is what it covers: the refusals' numbers and the legends' centring rest on it.
TEST(FontFace, TheInkMeasuredIsTheInkRendered)
{
    const gaugekit::FontFace& font = CarriedFont();
    const int64_t unit = gaugekit::kSubpixel;
    for (const auto& [text, em] : {std::pair{"LOW FUEL", 7}, std::pair{"BOTH", 9}, std::pair{"Taxi gy", 12},
                                   std::pair{"MASTER", 16}, std::pair{"1", 20}}) {
        SCOPED_TRACE(std::string(text) + " at " + std::to_string(em));
        const gaugekit::InkBox box = font.Measure(text, em);
        ASSERT_FALSE(box.empty);
        // The pen a whole pixel and a quarter in from the corner, so that nothing falls off the edge.
        const int64_t penX = 4 * unit + unit / 4, baseline = 30 * unit + unit / 4;
        gaugekit::Coverage coverage(200, 60);
        font.Render(text, em, penX, baseline, &coverage);
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        std::set<int> levels;
        for (int y = 0; y < coverage.height; ++y) {
            for (int x = 0; x < coverage.width; ++x) {
                const int share = coverage.cells[static_cast<size_t>(y) * coverage.width + x];
                EXPECT_LE(share, 256);
                if (share <= 0) continue;
                levels.insert(share);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        // The covered pixels lie within the measured box, and reach within a pixel of each of its edges.
        const double inkLeft = double(penX + box.left) / unit, inkRight = double(penX + box.right) / unit;
        const double inkTop = double(baseline + box.top) / unit, inkBottom = double(baseline + box.bottom) / unit;
        EXPECT_GE(left, floor(inkLeft));
        EXPECT_LE(left, inkLeft + 1);
        EXPECT_LT(right, ceil(inkRight));
        EXPECT_GE(right + 1, inkRight - 1);
        EXPECT_GE(top, floor(inkTop));
        EXPECT_LE(top, inkTop + 1);
        EXPECT_LT(bottom, ceil(inkBottom));
        EXPECT_GE(bottom + 1, inkBottom - 1);
        EXPECT_GT(levels.size(), 8u) << "few levels of coverage: the edges are not anti-aliased";
        EXPECT_TRUE(levels.count(256)) << "no pixel wholly covered";
    }
}

// The outlines fill by their winding: a letter's inside wholly covered, the hole of an O empty, and a
// plain bar's coverage adds up to its area.
TEST(FontFace, OutlinesFillByTheirWinding)
{
    const gaugekit::FontFace& font = CarriedFont();
    const int64_t unit = gaugekit::kSubpixel;
    gaugekit::Coverage o(60, 60);
    font.Render("O", 40, 10 * unit, 45 * unit, &o);
    const gaugekit::InkBox ring = font.Measure("O", 40);
    const int middleX = int((10 * unit + (ring.left + ring.right) / 2) / unit);
    const int middleY = int((45 * unit + (ring.top + ring.bottom) / 2) / unit);
    EXPECT_EQ(o.cells[static_cast<size_t>(middleY) * o.width + middleX], 0) << "the O's hole is filled";
    int wholeOnTheRow = 0;
    for (int x = 0; x < o.width; ++x) wholeOnTheRow += o.cells[static_cast<size_t>(middleY) * o.width + x] == 256;
    EXPECT_GE(wholeOnTheRow, 4) << "the O's sides are not filled";

    // The capital I of this font is a plain upright bar.
    gaugekit::Coverage bar(40, 60);
    font.Render("I", 40, 10 * unit + 37, 45 * unit + 91, &bar);
    const gaugekit::InkBox box = font.Measure("I", 40);
    long total = 0;
    for (int share : bar.cells) total += share;
    const double area = double(box.right - box.left) / unit * double(box.bottom - box.top) / unit;
    EXPECT_NEAR(total / 256.0, area, 0.02 * area);
}

TEST(KindArt, EveryKindDrawsTheFilesItsResourcesNameInTheModulesForm)
{
    struct Case {
        const char* what;
        ArtOrder order;
        int width, height;
        std::vector<std::string> names;
    } cases[] = {
        {"switch3",
         {ModuleKind::Switch3, "", {}, {}, 0, 0},
         kSwitch3Width,
         kSwitch3Height,
         {"background.bmp", "blank.bmp", "lever_down.bmp", "lever_centre.bmp", "lever_up.bmp"}},
        {"selector of 2",
         Selector({"OFF", "ON"}),
         kSelectorWidth,
         kSelectorHeight,
         {"background.bmp", "blank.bmp", "knob0.bmp", "knob1.bmp"}},
        {"selector of 8",
         Selector({"OFF", "1", "2", "3", "4", "5", "6", "7"}),
         kSelectorWidth,
         kSelectorHeight,
         {"background.bmp", "blank.bmp", "knob0.bmp", "knob1.bmp", "knob2.bmp", "knob3.bmp", "knob4.bmp", "knob5.bmp",
          "knob6.bmp", "knob7.bmp"}},
        {"button, red by default",
         Button({"PITOT", "HEAT"}),
         kButtonWidth,
         kButtonHeight,
         {"background.bmp", "blank.bmp", "pressed.bmp", "lit.bmp"}},
        {"annunciator at its default size",
         Annunciator({"LOW", "FUEL"}, "amber"),
         kAnnunciatorWidth,
         kAnnunciatorHeight,
         {"background.bmp", "blank.bmp", "lit.bmp"}},
        {"annunciator at its least size",
         Annunciator({"AP"}, "blue", kAnnunciatorMinWidth, kAnnunciatorMinHeight),
         kAnnunciatorMinWidth,
         kAnnunciatorMinHeight,
         {"background.bmp", "blank.bmp", "lit.bmp"}},
        {"annunciator at its largest size",
         Annunciator({"MASTER", "CAUTION"}, "white", kAnnunciatorMaxWidth, kAnnunciatorMaxHeight),
         kAnnunciatorMaxWidth,
         kAnnunciatorMaxHeight,
         {"background.bmp", "blank.bmp", "lit.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn drawn = Draw(c.order, c.width, c.height);
        EXPECT_EQ(drawn.names, c.names);
        if (drawn.names != c.names) continue;
        // Each icon's first picture shows nothing: the host leaves index 0 undrawn.
        EXPECT_TRUE(WhollyBlack(drawn["blank.bmp"]));
        for (size_t i = 0; i < drawn.names.size(); ++i) {
            if (drawn.names[i] != "blank.bmp" &&
                (drawn.names[i] != "background.bmp" || c.order.kind != ModuleKind::Switch3)) {
                EXPECT_FALSE(WhollyBlack(drawn.pictures[i])) << drawn.names[i] << " shows nothing";
            }
        }
    }
}

TEST(KindArt, EveryLampColourLightsTheButtonAndTheAnnunciatorInItsOwnColour)
{
    struct Case {
        const char* colour;
        int channel;  // the channel the lit face is brightest in: 0 red, 1 green, 2 blue
    } cases[] = {{"", 0}, {"red", 0}, {"green", 1}, {"amber", 0}, {"blue", 2}, {"white", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("colour \"") + c.colour + "\"");
        for (const auto& [order, width, height] :
             {std::tuple{Button({"ON"}, c.colour), kButtonWidth, kButtonHeight},
              std::tuple{Annunciator({"ALT", "OFF"}, c.colour), kAnnunciatorWidth, kAnnunciatorHeight}}) {
            const Drawn drawn = Draw(order, width, height);
            const Bitmap& lit = drawn["lit.bmp"];
            const Bitmap& unlit = drawn["background.bmp"];
            // Where the light shows: brighter than unlit (each pixel's strongest channel, on average,
            // well above the unlit glass's), the colour's own channel the strongest.
            long sums[3] = {}, brightness[2] = {}, count = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (!lit.At(x, y)) continue;
                    const Rgb a = lit.table[lit.At(x, y)], b = unlit.table[unlit.At(x, y)];
                    sums[0] += a.red, sums[1] += a.green, sums[2] += a.blue;
                    brightness[0] += std::max({a.red, a.green, a.blue});
                    brightness[1] += std::max({b.red, b.green, b.blue});
                    ++count;
                }
            }
            ASSERT_GT(count, 0);
            EXPECT_GE(sums[c.channel], std::max({sums[0], sums[1], sums[2]}));
            EXPECT_GT(brightness[0] / count, brightness[1] / count + 50);
        }
    }
}

// A lit button or annunciator comes in every colour a lamp does.
TEST(KindArt, EveryLampColourGaugekitCarriesLightsAButton)
{
    int colours = 0;
    for (size_t i = 0; i < gaugekit::kEmbeddedFileCount; ++i) {
        const std::string name = gaugekit::kEmbeddedFiles[i].name;
        if (name.rfind("lamp/", 0) != 0 || name.size() < 13 || name.substr(name.size() - 8) != "/lit.bmp") continue;
        const std::string colour = name.substr(5, name.size() - 13);
        std::vector<ArtFile> files;
        std::string fault;
        EXPECT_TRUE(gaugekit::DrawKindArt(Button({"ON"}, colour), &files, &fault)) << colour << ": " << fault;
        ++colours;
    }
    EXPECT_GE(colours, 5);
}

TEST(KindArt, TheThreePositionSwitchHasTheTogglesLeversAndACentreBetweenThem)
{
    const Drawn drawn = Draw({ModuleKind::Switch3, "", {}, {}, 0, 0}, kSwitch3Width, kSwitch3Height);
    EXPECT_TRUE(WhollyBlack(drawn["background.bmp"]));
    for (const char* name : {"lever_down.bmp", "lever_up.bmp"}) {
        std::string delivered, error;
        Bitmap toggle;
        ASSERT_TRUE(gaugekit::ReadWholeFile(SourcePath(std::string("kinds/switch/resources/") + name), 1 << 20,
                                            &delivered, &error))
            << error;
        ASSERT_TRUE(gaugekit::ReadBitmap(delivered, kSwitchWidth, kSwitchHeight, &toggle, &error)) << error;
        EXPECT_EQ(drawn[name].pixels, toggle.pixels) << name << " is not the toggle's";
    }
    // Each lever lies in the half of the click area that moves it away from where it is: up in the
    // upper, down in the lower; the centre across the line between them.
    const int split = kSwitchClickTop + kSwitch3UpperHeight;
    const Box up = DrawnBox(drawn["lever_up.bmp"]), down = DrawnBox(drawn["lever_down.bmp"]);
    const Box centre = DrawnBox(drawn["lever_centre.bmp"]);
    EXPECT_LT(up.top, split - 30);
    EXPECT_GT(down.bottom, split + 30);
    EXPECT_LT(centre.top, split);
    EXPECT_GT(centre.bottom, split);
    EXPECT_GE(centre.left, kSwitchClickLeft);
    EXPECT_LE(centre.right, kSwitchClickLeft + kSwitchClickWidth - 1);
    EXPECT_NE(drawn["lever_centre.bmp"].pixels, drawn["lever_up.bmp"].pixels);
    EXPECT_NE(drawn["lever_centre.bmp"].pixels, drawn["lever_down.bmp"].pixels);
}

// The pointer's light pixels on knob k lie towards label k, and the labels' pixels (past the ticks)
// lie inside the plate, round each position.
TEST(KindArt, EachKnobPointsAtItsLabelAndEveryLabelLiesOnThePlate)
{
    for (const std::vector<std::string>& labels :
         {std::vector<std::string>{"OFF", "ON"}, std::vector<std::string>{"OFF", "R", "L", "BOTH"},
          std::vector<std::string>{"LEFT", "BOTH", "RIGHT"},
          std::vector<std::string>{"OFF", "1", "2", "3", "4", "5", "6", "7"}}) {
        const int n = static_cast<int>(labels.size());
        SCOPED_TRACE(std::to_string(n) + " positions");
        const Drawn drawn = Draw(Selector(labels), kSelectorWidth, kSelectorHeight);
        const std::vector<double> angles = PositionAngles(n);
        const double halfStep = (angles[1] - angles[0]) / 2;

        const Bitmap& plate = drawn["background.bmp"];
        std::vector<int> labelPixels(n, 0);
        for (int y = 0; y < kSelectorHeight; ++y) {
            for (int x = 0; x < kSelectorWidth; ++x) {
                const double dx = x + 0.5 - kSelectorCentreX, dy = y + 0.5 - kSelectorHeight / 2.0;
                // The plate's corner screws are light too.
                const int cornerX = x < kSelectorWidth / 2 ? x : kSelectorWidth - 1 - x;
                const int cornerY = y < kSelectorHeight / 2 ? y : kSelectorHeight - 1 - y;
                if (cornerX < 12 && cornerY < 12) continue;
                if (!plate.At(x, y) || Lightness(plate.table[plate.At(x, y)]) < 120 || dx * dx + dy * dy < 23 * 23)
                    continue;
                EXPECT_TRUE(x >= 2 && y >= 2 && x < kSelectorWidth - 2 && y < kSelectorHeight - 2)
                    << "a label's pixel at " << x << ", " << y << " lies on the plate's edge";
                const double angle = AngleFromKnob(x + 0.5, y + 0.5);
                for (int k = 0; k < n; ++k) labelPixels[k] += fabs(angle - angles[k]) < halfStep;
            }
        }
        for (int k = 0; k < n; ++k) EXPECT_GT(labelPixels[k], 4) << "no label round position " << k;

        for (int k = 0; k < n; ++k) {
            const Bitmap& knob = drawn["knob" + std::to_string(k) + ".bmp"];
            const Box box = DrawnBox(knob);
            EXPECT_GE(box.left, kSelectorClickLeft);
            EXPECT_GE(box.top, kSelectorClickTop);
            EXPECT_LE(box.right, kSelectorClickLeft + kSelectorClickWidth - 1);
            EXPECT_LE(box.bottom, kSelectorClickTop + kSelectorClickHeight - 1);
            double sumX = 0, sumY = 0;
            int count = 0;
            for (int y = 0; y < kSelectorHeight; ++y) {
                for (int x = 0; x < kSelectorWidth; ++x) {
                    if (knob.At(x, y) && Lightness(knob.table[knob.At(x, y)]) > 200) {
                        sumX += x + 0.5;
                        sumY += y + 0.5;
                        ++count;
                    }
                }
            }
            ASSERT_GT(count, 4) << "knob " << k << " shows no pointer";
            EXPECT_NEAR(AngleFromKnob(sumX / count, sumY / count), angles[k], 8.0) << "knob " << k;
        }
    }
}

// The host draws the lit face over the latched cap: wherever the latched picture draws on the face,
// the lit one draws too, so that a lit button shows its whole lit face; the latched cap's side, which
// the lit face leaves, still shows round it. Both keep to the button's click area.
TEST(KindArt, TheLitFaceCoversTheLatchedCapsFaceAndLeavesItsSide)
{
    const Drawn drawn = Draw(Button({"NAV"}, "green"), kButtonWidth, kButtonHeight);
    const Bitmap &pressed = drawn["pressed.bmp"], &lit = drawn["lit.bmp"], &button = drawn["background.bmp"];
    const Box face = DrawnBox(lit);
    int pressedPixels = 0, litPixels = 0, sidePixels = 0;
    for (int y = 0; y < kButtonHeight; ++y) {
        for (int x = 0; x < kButtonWidth; ++x) {
            const bool onFace = x >= face.left && x <= face.right && y >= face.top && y <= face.bottom;
            const bool inArea = x >= kButtonClickLeft && x < kButtonClickLeft + kButtonClickWidth &&
                                y >= kButtonClickTop && y < kButtonClickTop + kButtonClickHeight;
            if (pressed.At(x, y) || lit.At(x, y)) {
                EXPECT_TRUE(inArea && button.At(x, y)) << "an icon's pixel off the button at " << x << ", " << y;
            }
            if (pressed.At(x, y) && onFace && !lit.At(x, y))
                ADD_FAILURE() << "the latched cap shows through the lit face at " << x << ", " << y;
            pressedPixels += pressed.At(x, y) != 0;
            litPixels += lit.At(x, y) != 0;
            sidePixels += pressed.At(x, y) && !lit.At(x, y);
        }
    }
    EXPECT_GT(pressedPixels, 1000);
    EXPECT_GT(litPixels, 500);
    EXPECT_GT(sidePixels, 200) << "the latched cap's side is hidden under the lit face";
}

TEST(KindArt, TheLitAnnunciatorLiesWithinItsFrame)
{
    for (const auto& [width, height] : {std::pair{64, 32}, std::pair{40, 20}, std::pair{160, 64}}) {
        const Drawn drawn = Draw(Annunciator({"GEN"}, "red", width, height), width, height);
        const Bitmap &lit = drawn["lit.bmp"], &frame = drawn["background.bmp"];
        EXPECT_EQ(DrawnBox(frame).left, 0);
        EXPECT_EQ(DrawnBox(frame).right, width - 1);
        const Box box = DrawnBox(lit);
        EXPECT_GE(box.left, 2);
        EXPECT_GE(box.top, 2);
        EXPECT_LE(box.right, width - 3);
        EXPECT_LE(box.bottom, height - 3);
        EXPECT_GT((box.right - box.left) * (box.bottom - box.top), (width - 6) * (height - 6))
            << width << "x" << height;
    }
}

// On a red face the legend is what brings green into it: the green channel is the legend's coverage.
// The face's rim, `inset` pixels from the gauge's edge, is left out: it blends into the frame.
std::vector<int> LegendRows(const Bitmap& lit, int inset, std::set<int>* levels)
{
    std::vector<int> rows(lit.height, 0);
    for (int y = inset; y < lit.height - inset; ++y) {
        for (int x = inset; x < lit.width - inset; ++x) {
            if (!lit.At(x, y)) continue;
            const int green = lit.table[lit.At(x, y)].green;
            if (green > 16) ++rows[y];
            if (green > 16 && green < 224) levels->insert(green);
        }
    }
    return rows;
}

TEST(KindArt, LegendsAreAntiAliasedAndSetInOneOrTwoLines)
{
    for (const auto& [legend, bands] :
         {std::pair{std::vector<std::string>{"ALT OFF"}, 1}, std::pair{std::vector<std::string>{"LOW", "FUEL"}, 2}}) {
        for (const auto& [order, width, height, inset] :
             {std::tuple{Annunciator(legend, "red"), kAnnunciatorWidth, kAnnunciatorHeight, 3},
              std::tuple{Button(legend, "red"), kButtonWidth, kButtonHeight, 8}}) {
            SCOPED_TRACE(legend.size() == 1 ? "one line" : "two lines");
            std::set<int> levels;
            const std::vector<int> rows = LegendRows(Draw(order, width, height)["lit.bmp"], inset, &levels);
            EXPECT_GT(levels.size(), 6u) << "the legend's edges take few levels between the face and the text";
            int runs = 0;
            for (int y = 0; y < height; ++y) runs += rows[y] > 0 && (y == 0 || rows[y - 1] == 0);
            EXPECT_EQ(runs, bands);
        }
    }
}

TEST(KindArt, WhatCannotBeDrawnIsRefusedWithWhatItNeeds)
{
    struct Case {
        const char* what;
        ArtOrder order;
        std::string fault;
    } cases[] = {
        {"a button's legend too long", Button({"ALTERNATOR"}),
         "legend \"ALTERNATOR\" does not fit: it needs 46 x 6 pixels, the face has 30 x 30"},
        {"an annunciator's legend too long", Annunciator({"LOW VOLTAGE WARNING"}),
         "legend \"LOW VOLTAGE WARNING\" does not fit: it needs 85 x 6 pixels, the face has 56 x 26"},
        {"two lines too wide for the least annunciator", Annunciator({"FUEL PUMP", "PRESSURE"}, "", 40, 20),
         "legend \"FUEL PUMP|PRESSURE\" does not fit: it needs 40 x 14 pixels, the face has 32 x 14"},
        {"three lines", Button({"A", "B", "C"}), "a legend has one or two lines, not 3"},
        {"no legend", Annunciator({}), "a legend has one or two lines, not 0"},
        {"a legend of spaces", Annunciator({"   "}), "legend \"   \" shows nothing"},
        {"a letter the font lacks", Button({"ON \xE6\x97\xA5"}),
         "legend \"ON \xE6\x97\xA5\": the legend font has no letter \xE6\x97\xA5 (U+65E5)"},
        {"a label's letter the font lacks", Selector({"OFF", "\xE6\x97\xA5"}),
         "label \"\xE6\x97\xA5\": the legend font has no letter \xE6\x97\xA5 (U+65E5)"},
        {"a selector of 1", Selector({"OFF"}), "a selector has 2 to 8 positions, not 1"},
        {"a selector of 9", Selector({"1", "2", "3", "4", "5", "6", "7", "8", "9"}),
         "a selector has 2 to 8 positions, not 9"},
        // Of two labels whose inks meet, the wider is the one too long; a short neighbour is not blamed.
        {"a label too long beside short ones",
         Selector({"OFF", "LEFT", "RIGHT", "BOTH", "LANDINGLITE", "TAXI", "STRB", "NAV"}),
         "label \"LANDINGLITE\" does not fit: it needs 47 x 6 pixels, the space there is 12 x 6"},
        {"a label too long for the plate", Selector({"OFF", "WWWWWWWWWWWW"}),
         "label \"WWWWWWWWWWWW\" does not fit: it needs 84 x 6 pixels, the space there is 38 x 6"},
        // Two whose inks keep apart but closer than a word's space are named together.
        {"two labels too long to stand apart", Selector({"OFF", "LEFT TANK", "RIGHT TANK", "BOTH"}),
         "labels \"LEFT TANK\" and \"RIGHT TANK\" would run together: a selector keeps 3 pixels between "
         "neighbouring labels; shorten one of them"},
        // Each label that does not fit, a line each, in their order.
        {"two labels too long", Selector({"OFF", "WWWWWWWWW", "L", "WWWWWWWWX"}),
         "label \"WWWWWWWWW\" does not fit: it needs 63 x 6 pixels, the space there is 48 x 6\n"
         "label \"WWWWWWWWX\" does not fit: it needs 61 x 6 pixels, the space there is 24 x 6"},
        {"a colour there is none of", Button({"ON"}, "pink"),
         "no lamp colour \"pink\": the colours are red, green, amber, blue and white"},
        {"an annunciator too narrow", Annunciator({"X"}, "", 39, 32),
         "an annunciator is 40 to 160 pixels wide and 20 to 64 high, not 39 x 32"},
        {"an annunciator too high", Annunciator({"X"}, "", 64, 65),
         "an annunciator is 40 to 160 pixels wide and 20 to 64 high, not 64 x 65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ArtFile> files = {{"kept.bmp", "sentinel"}};
        std::string fault;
        EXPECT_FALSE(gaugekit::DrawKindArt(c.order, &files, &fault));
        EXPECT_EQ(fault, c.fault);
        ASSERT_EQ(files.size(), 1u) << "a refused order wrote pictures";
        EXPECT_EQ(files[0].name, "kept.bmp");
    }
}

// The space a refusal names is the space that fits: one pixel wider and the legend is drawn.
TEST(KindArt, TheSpaceARefusalNamesIsTheSpaceThatFits)
{
    const int frameAndMargins = 8;  // the frame and the legend's margin, each side
    std::string fault;
    std::vector<ArtFile> files;
    EXPECT_FALSE(gaugekit::DrawKindArt(Annunciator({"LOW VOLTAGE WARNING"}, "", 92, 32), &files, &fault));
    EXPECT_EQ(fault, "legend \"LOW VOLTAGE WARNING\" does not fit: it needs 85 x 6 pixels, the face has 84 x 26");
    EXPECT_TRUE(
        gaugekit::DrawKindArt(Annunciator({"LOW VOLTAGE WARNING"}, "", 85 + frameAndMargins, 32), &files, &fault))
        << fault;
}

}  // namespace
