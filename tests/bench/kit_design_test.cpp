// kit_design_test.cpp - the designer's moves and saves in this process: the places of a kit's
// gauges on a panel of the delivered modules written into the kit as at=X,Y, every other byte kept,
// a numbered backup before each save; the layout's gauges pinned once a move would move them;
// undo; nothing written when nothing moved or the kit cannot be replaced; and the gauges of a kit
// that will stand in an aircraft's window added to it from the kit's folder.
#include "bench_test_support.h"
#include "kit_design.h"
#include "panel_driver.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace {

// A panel of the delivered pair, the kit that names them (as a kit of two gauges of those names).
class KitDesignTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        for (char& c : root_) c = c == '/' ? '\\' : c;  // as the bench's full paths spell it
        std::string error;
        ASSERT_TRUE(driver_.Load(Panel("gauge00=TAVR_TOGGLE!TAVR_TOGGLE, 16, 16\ngauge01=TAVR_BULB!TAVR_BULB, 88, 49\n"),
                                 DistDir(), error))
            << error;
    }

    static std::vector<PanelGauge> Panel(const std::string& text)
    {
        std::vector<PanelGauge> gauges;
        std::string error;
        EXPECT_TRUE(ParsePanel(text, gauges, error)) << error;
        return gauges;
    }
    std::string Path(const std::string& name) const { return root_ + "\\" + name; }
    void Write(const std::string& name, const std::string& bytes)
    {
        std::string error;
        ASSERT_TRUE(gaugekit::MakeDirectories(gaugekit::ParentPath(Path(name)), &error)) << error;
        ASSERT_TRUE(gaugekit::WriteWholeFile(Path(name), bytes, &error)) << error;
    }
    std::string Read(const std::string& name) const
    {
        std::string bytes, error;
        EXPECT_TRUE(gaugekit::ReadWholeFile(Path(name), 1 << 20, &bytes, &error)) << error;
        return bytes;
    }
    bool Exists(const std::string& name) const { return gaugekit::PathExists(Path(name)); }

    // Moves place `index` to x, y as the window does.
    void Move(KitDesign& design, size_t index, int x, int y)
    {
        const PanelGauge& place = driver_.Places()[index].place;
        const int fromX = place.x, fromY = place.y;
        driver_.MovePlace(index, x, y);
        design.Moved(index, fromX, fromY);
    }

    PanelDriver driver_;
};

const std::string kKit = "# the pair as a kit\r\n"
                         "switch TAVR_TOGGLE SWT00002    ; moved by hand\r\n"
                         "lamp   TAVR_BULB   follows TAVR_TOGGLE at=88,49\r\n";

TEST_F(KitDesignTest, SavesEachMovedPlaceKeepingEveryOtherByteAndABackupOfEachEarlierFile)
{
    Write("pair.kit", kKit);
    KitDesign design;
    std::string error, said;
    ASSERT_TRUE(design.Open(Path("pair.kit"), driver_, error)) << error;
    EXPECT_TRUE(design.Movable(0) && design.Movable(1));
    EXPECT_FALSE(design.Unsaved(driver_));
    Move(design, 0, 120, 30);
    EXPECT_TRUE(design.Unsaved(driver_));
    ASSERT_TRUE(design.Save(driver_, said, error)) << error;
    const std::string first = "# the pair as a kit\r\n"
                              "switch TAVR_TOGGLE SWT00002 at=120,30    ; moved by hand\r\n"
                              "lamp   TAVR_BULB   follows TAVR_TOGGLE at=88,49\r\n";
    EXPECT_EQ(Read("pair.kit"), first);
    EXPECT_EQ(Read("pair.kit.bak1"), kKit);
    EXPECT_EQ(said, "saved into pair.kit: TAVR_TOGGLE at=120,30; the earlier kit is pair.kit.bak1. Run gaugekit on the "
                    "kit (or install it) to carry the places into the window.");
    EXPECT_FALSE(design.Unsaved(driver_));

    // A second save replaces an at= in place and keeps the first save as the next backup.
    Move(design, 1, 200, 100);
    ASSERT_TRUE(design.Save(driver_, said, error)) << error;
    EXPECT_EQ(Read("pair.kit"), "# the pair as a kit\r\n"
                                "switch TAVR_TOGGLE SWT00002 at=120,30    ; moved by hand\r\n"
                                "lamp   TAVR_BULB   follows TAVR_TOGGLE at=200,100\r\n");
    EXPECT_EQ(Read("pair.kit.bak2"), first);
    EXPECT_FALSE(Exists("pair.kit.saving1"));
}

// gaugekit lays the gauges the kit does not place around those it does: once one is moved, each of
// those stays where the panel shows it by an at= of its own.
TEST_F(KitDesignTest, PinsTheLayoutsGaugesOnceAMoveWouldMoveThem)
{
    Write("pair.kit", "switch TAVR_TOGGLE SWT00002\nlamp TAVR_BULB follows TAVR_TOGGLE\n");
    KitDesign design;
    std::string error, said;
    ASSERT_TRUE(design.Open(Path("pair.kit"), driver_, error)) << error;
    Move(design, 1, 150, 60);
    ASSERT_TRUE(design.Save(driver_, said, error)) << error;
    EXPECT_EQ(Read("pair.kit"), "switch TAVR_TOGGLE SWT00002 at=16,16\nlamp TAVR_BULB follows TAVR_TOGGLE at=150,60\n");
    EXPECT_NE(said.find("TAVR_BULB at=150,60; kept where the layout put them, which it would move: TAVR_TOGGLE at=16,16"),
              std::string::npos)
        << said;
}

TEST_F(KitDesignTest, UndoTakesBackTheMovesInTurnAndNothingIsWrittenWithoutAMove)
{
    Write("pair.kit", kKit);
    KitDesign design;
    std::string error, said;
    ASSERT_TRUE(design.Open(Path("pair.kit"), driver_, error)) << error;
    Move(design, 0, 20, 16);
    Move(design, 0, 21, 16);
    Move(design, 1, 90, 50);
    size_t place = 99;
    ASSERT_TRUE(design.Undo(driver_, place));
    EXPECT_EQ(place, 1u);
    EXPECT_EQ(driver_.Places()[1].place.x, 88);
    ASSERT_TRUE(design.Undo(driver_, place));
    EXPECT_EQ(driver_.Places()[0].place.x, 20);
    ASSERT_TRUE(design.Undo(driver_, place));
    EXPECT_EQ(driver_.Places()[0].place.x, 16);
    EXPECT_FALSE(design.Undo(driver_, place));
    EXPECT_FALSE(design.Unsaved(driver_));
    ASSERT_TRUE(design.Save(driver_, said, error)) << error;
    EXPECT_EQ(said, "nothing to save: every gauge of pair.kit stands where the kit has it");
    EXPECT_EQ(Read("pair.kit"), kKit);
    EXPECT_FALSE(Exists("pair.kit.bak1"));
}

// A kit marked read-only, or held open by a program that lets nobody replace it: the save says why
// and the kit stays as it was, its moves unsaved, with nothing left beside it.
TEST_F(KitDesignTest, AKitThatCannotBeReplacedStaysAsItWasWithNothingBesideIt)
{
    struct Case {
        const char* what;
        bool readOnly;
        const char* reason;  // after "cannot replace KIT: "; "" for the system's words
    };
    const Case cases[] = {
        {"read-only", true, "it is marked read-only; clear the mark to save into it"},
        {"held open", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("pair.kit", kKit);
        KitDesign design;
        std::string error, said;
        ASSERT_TRUE(design.Open(Path("pair.kit"), driver_, error)) << error;
        Move(design, 0, 120, 30);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesW(Wide(Path("pair.kit")).c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            held = CreateFileW(Wide(Path("pair.kit")).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        EXPECT_FALSE(design.Save(driver_, said, error));
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        SetFileAttributesW(Wide(Path("pair.kit")).c_str(), FILE_ATTRIBUTE_NORMAL);
        const std::string start = "cannot replace " + Path("pair.kit") + ": ";
        if (*c.reason)
            EXPECT_EQ(error, start + c.reason);
        else
            EXPECT_TRUE(SaysInWords(error, start)) << error;
        EXPECT_EQ(Read("pair.kit"), kKit);
        std::vector<std::string> names;
        ASSERT_TRUE(gaugekit::ListDirectory(root_, &names, &error)) << error;
        EXPECT_EQ(names, std::vector<std::string>{"pair.kit"});
        EXPECT_TRUE(design.Unsaved(driver_));
        driver_.MovePlace(0, 16, 16);
    }
}

TEST_F(KitDesignTest, RefusesAKitNoneOfWhoseGaugesIsOnThePanel)
{
    Write("other.kit", "switch BATTERY SWT00010\n");
    KitDesign design;
    std::string error;
    EXPECT_FALSE(design.Open(Path("other.kit"), driver_, error));
    EXPECT_EQ(error, "no gauge of other.kit is on this panel: open the kit with the panel it stands in");
}

// A kit whose window line names a window of the aircraft's: its gauges join that window from the
// panel file gaugekit wrote for it, numbered after the window's own, until it is installed there.
TEST_F(KitDesignTest, AKitToComeJoinsTheWindowItNamesFromItsFolder)
{
    Write("Panel\\panel.cfg", "[Window Titles]\r\nwindow00=Main\r\n[Window00]\r\ngauge00=OTHER, 0, 0\r\ngauge07=MORE, 9, 9\r\n");
    Write("cockpit.kit", "window into \"main\"\nswitch DSG SWT00501\n");
    Write("cockpit\\cockpit.panel", "gauge00=DSG!DSG, 40, 50\n");
    BenchPanel panel;
    std::string error, note;
    ASSERT_TRUE(ReadBenchPanel(Path("Panel\\panel.cfg"), panel, error)) << error;
    ASSERT_TRUE(AddKitToCome(panel, Path("cockpit.kit"), note, error)) << error;
    ASSERT_EQ(panel.windows[0].gauges.size(), 3u);
    const PanelGauge& added = panel.windows[0].gauges[2];
    EXPECT_EQ(added.key, "gauge08");
    EXPECT_EQ(added.file, Path("cockpit") + "\\DSG");
    EXPECT_EQ(added.x, 40);
    EXPECT_EQ(added.y, 50);
    EXPECT_EQ(note, "the gauges of cockpit.kit are added to window 00 Main from " + Path("cockpit\\cockpit.panel") +
                        ", where its install will put them");
    // Installed (a line of the window names its module), it is the window's already.
    ASSERT_TRUE(AddKitToCome(panel, Path("cockpit.kit"), note, error)) << error;
    EXPECT_EQ(panel.windows[0].gauges.size(), 3u);
    EXPECT_EQ(note, "");
    // Not made yet: said so.
    BenchPanel fresh;
    ASSERT_TRUE(ReadBenchPanel(Path("Panel\\panel.cfg"), fresh, error)) << error;
    ASSERT_TRUE(gaugekit::RemoveFile(Path("cockpit\\cockpit.panel"), &error)) << error;
    EXPECT_FALSE(AddKitToCome(fresh, Path("cockpit.kit"), note, error));
    EXPECT_NE(error.find("(make the kit with gaugekit first: its gauges come from the folder it makes)"), std::string::npos)
        << error;
}

}  // namespace
