// kit_places_test.cpp - a kit file's gauges and places read from its text, and places written back
// changing nothing else: an at= replaced where it stands, one added after a line's last field
// before its spaces and comment, in files of every line end, a byte-order mark, tabs, legends
// holding "#" and ";", and the refusals.
#include <gtest/gtest.h>

#include "kit_places.h"

namespace {

using kit_places::Placement;

// One case: a whole kit text, the places to write and the whole text expected. The name ends up in
// the gtest test name, so it must be unique and hold only letters, digits and underscores.
struct Written {
    const char* name;
    std::string before;
    std::vector<Placement> places;
    std::string after;
};

// Each expected text is complete, so a changed space, tab or line end anywhere fails the row.
// Places need not come in the order of the lines: one row gives B before A. A hex escape runs on
// through every hex digit after it, so the text after the byte-order mark must not begin with a
// digit or a letter from a to f.
const Written kWritten[] = {
    {"AddedBeforeTheCommentAndItsSpaces", "switch BATTERY SWT00010    ; the main one\r\nlamp ON follows BATTERY\r\n",
     {{"BATTERY", 120, 40}}, "switch BATTERY SWT00010 at=120,40    ; the main one\r\nlamp ON follows BATTERY\r\n"},
    {"ReplacedWhereItStands", "lamp\tON\tfollows BATTERY at=1,2\tgreen # lit\n", {{"ON", 300, 0}},
     "lamp\tON\tfollows BATTERY at=300,0\tgreen # lit\n"},
    {"AddedAtTheEndOfALastLineWithoutItsEnd", "switch A SWT00010", {{"A", 0, 4080}}, "switch A SWT00010 at=0,4080"},
    {"LinesEndingInCrAloneAndAByteOrderMark", "\xEF\xBB\xBFswitch A SWT00010\rswitch B SWT00011 at=5,5\r",
     {{"B", 6, 7}, {"A", 8, 9}}, "\xEF\xBB\xBFswitch A SWT00010 at=8,9\rswitch B SWT00011 at=6,7\r"},
    // A legend's "#" and ";" are the legend's; a quoted label with spaces is one field.
    {"AfterALegendAndALabel", "button PUMP SWT00012 \"L # ; PUMP\" green label=\"FUEL PUMP\" ; on\n",
     {{"PUMP", 10, 20}}, "button PUMP SWT00012 \"L # ; PUMP\" green label=\"FUEL PUMP\" at=10,20 ; on\n"},
    {"OnlyTheLinesNamed", "# kit\nwindow \"Electrics\"\nswitch A SWT00010\nswitch B SWT00011\nlamptest A\n",
     {{"B", 1, 1}}, "# kit\nwindow \"Electrics\"\nswitch A SWT00010\nswitch B SWT00011 at=1,1\nlamptest A\n"},
    {"CommentsAndTextOfAnyLettersKept", "; Ελένη's kit, ä ö\nselector FUEL SWT00014 OFF,LEFT start=OFF  # ü\n",
     {{"FUEL", 40, 50}}, "; Ελένη's kit, ä ö\nselector FUEL SWT00014 OFF,LEFT start=OFF at=40,50  # ü\n"},
};

class WrittenTest : public testing::TestWithParam<Written> {};

TEST_P(WrittenTest, ChangesOnlyTheAtFieldsOfTheGaugesNamed)
{
    const Written& c = GetParam();
    // The preset text matches no expected result, so a WritePlaces that returned true without
    // setting its output would fail.
    std::string after = "untouched", error;
    ASSERT_TRUE(kit_places::WritePlaces(c.before, c.places, &after, &error)) << error;
    EXPECT_EQ(after, c.after);
    // And read back, each gauge named is placed where it was written.
    kit_places::KitText text;
    // Reading back shows that the new text counts as a field of its line and did not land in a
    // comment or a legend, where the reader would not see it.
    ASSERT_TRUE(kit_places::ReadKitText(after, &text, &error)) << error;
    for (const Placement& place : c.places) {
        // Without this flag a gauge missing from the text read back would pass unnoticed, as the
        // loop would simply check nothing.
        bool found = false;
        for (const kit_places::KitGauge& gauge : text.gauges) {
            if (gauge.name != place.name) continue;
            found = true;
            EXPECT_TRUE(gauge.placed) << place.name;
            // The reader keeps the whole field as text, such as "at=120,40", so it is compared
            // with the field built from the numbers.
            EXPECT_EQ(gauge.at, kit_places::AtField(place.x, place.y)) << place.name;
        }
        EXPECT_TRUE(found) << place.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kits, WrittenTest, testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KitTextTest, ReadsEachGaugeLineWithItsKindNameAndPlaceAndTheWindowItStandsIn)
{
    const std::string kit = "window into \"Main Panel\"\r\n"
                            "switch3 LANDING SWT00112 at=12,34\r\n"
                            "annunciator LOW \"LOW|FUEL\" when LANDING=up ; at=1,1 is a comment\r\n"
                            "gauge_lines later\r\n";
    kit_places::KitText text;
    std::string error;
    ASSERT_TRUE(kit_places::ReadKitText(kit, &text, &error)) << error;
    // Two of the four lines are gauges: the window line is not one, and neither is "gauge_lines
    // later", whose first word is no gauge kind.
    ASSERT_EQ(text.gauges.size(), 2u);
    EXPECT_EQ(text.gauges[0].line, 2u);
    EXPECT_EQ(text.gauges[0].kind, "switch3");
    EXPECT_EQ(text.gauges[0].name, "LANDING");
    EXPECT_EQ(text.gauges[0].at, "at=12,34");
    EXPECT_EQ(text.gauges[1].name, "LOW");
    // The only at= on this line stands after the ";" and so belongs to the comment.
    EXPECT_FALSE(text.gauges[1].placed);
    EXPECT_TRUE(text.into.given);
    EXPECT_EQ(text.into.title, "Main Panel");
    // A window is given by a quoted title or by a number. The same KitText is used again for the
    // second form.
    ASSERT_TRUE(kit_places::ReadKitText("window into 2\n", &text, &error)) << error;
    EXPECT_EQ(text.into.number, 2);
}

TEST(KitTextTest, RefusesWhatItCannotWriteInPlaceWritingNothing)
{
    struct Refusal {
        std::string text;
        std::string name;
        std::string error;
    };
    // The messages are compared in full, so a change of wording has to be made here as well. The
    // last two texts pass their lengths, 6 and 19 bytes, because a string built from a bare
    // literal would end at the first NUL. The UTF-16 text holds NULs too, yet must get its own
    // message, so its byte-order mark has to be recognised before NULs are refused.
    const Refusal refusals[] = {
        {"switch A SWT00010\n", "B", "B is no gauge line of the kit (any more)"},
        {"switch A SWT00010\nlamp A follows A\n", "A", "A stands on lines 1 and 2 of the kit: one gauge, one line"},
        {"switch A SWT00010 at=1,1 at=2,2\n", "A", "line 1: A gives at= twice"},
        {std::string("\xFF\xFEs\0w\0", 6), "A",
         "the kit file is UTF-16 (\"Unicode\" in Notepad): save it as UTF-8 or ANSI to have places written into it"},
        {std::string("switch A\0 SWT00010\n", 19), "A", "the kit file holds a NUL byte: it is no text file"},
    };
    for (const Refusal& refusal : refusals) {
        std::string after = "untouched", error;
        // The place 1,2 is the same in each row, so what is refused is the text or the name and
        // not the numbers.
        EXPECT_FALSE(kit_places::WritePlaces(refusal.text, {{refusal.name, 1, 2}}, &after, &error)) << refusal.error;
        EXPECT_EQ(error, refusal.error);
        // On refusal the output keeps what the caller had in it, with no half-written kit.
        EXPECT_EQ(after, "untouched");
    }
}

}  // namespace
