// art_check_test.cpp - a builder's own pictures and click, as gaugekit checks them before any module
// is made: each refusal names the file and says what is wrong; what it takes it writes in the one
// form the modules carry. The click is read by the switch's own wave reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/bmp.h"
#include "art/own_art.h"
#include "art_fixtures.h"
#include "kit/kit_file.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

using art_fixtures::BitmapBytes;
using art_fixtures::BitmapFields;
using art_fixtures::Lever;
using art_fixtures::WaveBytes;
using art_fixtures::WaveFields;
using gaugekit::ModuleArt;

// Feeds built pictures and clicks to the art checks and compares the messages word for word.
// BitmapTest calls ReadBitmap and BitmapFile directly; the ArtFolder tests write files into a
// scratch kit folder, parse a one-line kit and run ReadGaugeArt on it. Cases built from the
// fixtures start from their default fields and change the ones under test, so the expected message
// depends on that change alone. The last test needs a folder of links named by the environment and
// is skipped without it.
std::string Delivered(const std::string& relative)
{
    std::string bytes, error;
    EXPECT_TRUE(gaugekit::ReadWholeFile(SourcePath(relative), 1 << 20, &bytes, &error)) << relative << ": " << error;
    return bytes;
}

// The members are filled by position: background, first, second, click and one left empty. first
// is the lever down or the unlit lens, second the lever up or the lit lens, and a lamp has no
// click. The ArtFolder tests compare results by these names.
ModuleArt DeliveredArt(bool isSwitch)
{
    if (isSwitch)
        return {Delivered("kinds/switch/resources/background.bmp"),
                Delivered("kinds/switch/resources/lever_down.bmp"),
                Delivered("kinds/switch/resources/lever_up.bmp"),
                Delivered("kinds/control/resources/klick.wav"),
                {}};
    return {Delivered("kinds/lamp/resources/background.bmp"),
            Delivered("kinds/lamp/resources/unlit.bmp"),
            Delivered("kinds/lamp/resources/lit.bmp"),
            "",
            {}};
}

// Applies one change to the default fields. The parameter is a plain function pointer, so only
// lambdas without captures can be passed; a case that needs outside values has to build its fields
// itself.
BitmapFields Fields(void (*change)(BitmapFields&))
{
    BitmapFields fields;
    change(fields);
    return fields;
}

// width and height are the size the gauge asks for, not the file's own size, so a valid switch
// picture can be refused for a lamp.
struct BitmapCase {
    const char* what;
    std::string file;
    int width, height;
    std::string message;  // "" when it is read
};

// The numbers in the messages follow from the file's layout. A full picture has a 14-byte file
// header, a 40-byte header, 1024 bytes of colour table and 95 rows of 56 bytes: 14 + 40 + 1024 +
// 5320 = 6398, so cutting one byte leaves the 6397 that the message names. A refusal carries a
// single message, which makes the order of the reader's checks part of what is tested where a file
// has more than one flaw.
std::vector<BitmapCase> BitmapCases()
{
    // Keeps only the 14-byte file header of a valid bitmap, so that the 12-byte header size put
    // after it is the first thing wrong.
    std::string os2 = BitmapBytes({}).substr(0, 14);
    art_fixtures::Put(&os2, 12, 4);
    os2.append(60, '\0');
    std::vector<gaugekit::Rgb> allBlack(300, gaugekit::Rgb{});
    return {
        {"the delivered lever", Delivered("kinds/switch/resources/lever_down.bmp"), 53, 95, ""},
        {"the delivered lit lens", Delivered("kinds/lamp/resources/lit.bmp"), 29, 29, ""},
        {"top-down, a later header, a short table", BitmapBytes(Fields([](BitmapFields& f) {
             f.topDown = true;
             f.header = 124;
             f.colours = 16;
         })),
         53, 95, ""},
        {"not a bitmap", "GIF89a" + std::string(100, '\0'), 53, 95,
         "not a Windows bitmap: it does not start with \"BM\""},
        {"too short to say", "BM", 53, 95, "not a Windows bitmap: it does not start with \"BM\""},
        {"an OS/2 header", os2, 53, 95,
         "a bitmap header of 12 bytes; a picture has a BITMAPINFOHEADER of 40 bytes (or a later one of 52, 56, 108, "
         "124)"},
        {"cut inside its header", BitmapBytes({}).substr(0, 30), 53, 95, "ends inside its header, after 30 bytes"},
        {"24 bits", BitmapBytes(Fields([](BitmapFields& f) { f.bits = 24; })), 53, 95,
         "24 bits per pixel; a picture has 8, each an index into its colour table"},
        {"4 bits", BitmapBytes(Fields([](BitmapFields& f) { f.bits = 4; })), 53, 95,
         "4 bits per pixel; a picture has 8, each an index into its colour table"},
        {"run-length coded", BitmapBytes(Fields([](BitmapFields& f) { f.compression = 1; })), 53, 95,
         "compressed (method 1); a picture is uncompressed (BI_RGB)"},
        {"two planes", BitmapBytes(Fields([](BitmapFields& f) { f.planes = 2; })), 53, 95, "2 planes; a bitmap has 1"},
        {"a column short", BitmapBytes(Fields([](BitmapFields& f) { f.width = 52; })), 53, 95,
         "52 x 95 pixels; this gauge's pictures are 53 x 95"},
        {"a switch's size for a lamp", BitmapBytes({}), 29, 29, "53 x 95 pixels; this gauge's pictures are 29 x 29"},
        {"too many colours", BitmapBytes(Fields([](BitmapFields& f) {
             f.colours = 300;
             f.table.assign(300, gaugekit::Rgb{});
         })),
         53, 95, "a colour table of 300 entries; an 8-bit picture has at most 256"},
        {"a table into its pixels", BitmapBytes(Fields([](BitmapFields& f) { f.offset = 14 + 40 + 100; })), 53, 95,
         "its colour table of 256 entries runs into its pixels or past its end"},
        {"cut in its pixels", BitmapBytes(Fields([](BitmapFields& f) { f.cut = 1; })), 53, 95,
         "ends before its pixels do: 6397 bytes, the pixels need 6398"},
        {"an index past the table", BitmapBytes(Fields([](BitmapFields& f) {
             f.colours = 4;
             f.pixels = Lever(40, 50, 10, 40, 7);
         })),
         53, 95, "pixels use index 7, past the end of its 4 colours"},
        {"colour 0 not black", BitmapBytes(Fields([](BitmapFields& f) {
             f.table.assign(256, gaugekit::Rgb{9, 9, 9});
             // One step of red is enough: colour 0 has to be exactly (0, 0, 0).
             f.table[0] = {1, 0, 0};
         })),
         53, 95, "colour 0 is (1, 0, 0), not black: index 0 is the empty colour the host leaves undrawn"},
        {"black at another index", BitmapBytes(Fields([](BitmapFields& f) {
             f.table.assign(256, gaugekit::Rgb{});
             // Rows 40 and 41, columns 10 to 39: the ends are exclusive, so 2 * 30 = 60 pixels,
             // the count in the message.
             f.pixels = Lever(40, 42, 10, 40, 9);
         })),
         53, 95, "60 pixels use black at index 9: black is index 0 only, the empty colour"},
    };
}

TEST(BitmapTest, EachBitmapIsReadOrRefusedWithItsMessage)
{
    for (const BitmapCase& c : BitmapCases()) {
        gaugekit::Bitmap bitmap;
        std::string error;
        const bool read = gaugekit::ReadBitmap(c.file, c.width, c.height, &bitmap, &error);
        // Non-fatal checks let the remaining cases run after a mismatch. The error is compared on
        // success as well, so ReadBitmap must leave it empty for a picture it takes.
        EXPECT_EQ(read, c.message.empty()) << c.what << ": " << error;
        EXPECT_EQ(error, c.message) << c.what;
    }
}

TEST(BitmapTest, AnAcceptedPictureIsWrittenInTheModulesForm)
{
    for (const char* name :
         {"kinds/switch/resources/lever_up.bmp", "kinds/lamp/resources/background.bmp", "kinds/lamp/resources/lit.bmp"}) {
        const bool lamp = std::string(name).find("kinds/lamp/") == 0;
        gaugekit::Bitmap bitmap;
        std::string error, file = Delivered(name);
        ASSERT_TRUE(gaugekit::ReadBitmap(file, lamp ? 29 : 53, lamp ? 29 : 95, &bitmap, &error)) << name << error;
        // The delivered files are already in the written form, so reading and writing must give
        // back the same bytes.
        EXPECT_EQ(gaugekit::BitmapFile(bitmap), file) << name;
    }
    // Top-down, a V5 header and 16 colours: the same picture, bottom row first, a 40-byte header, 256 colours.
    BitmapFields painted;
    painted.table = {{0, 0, 0}};
    // Entries 1 to 15 differ in red, from (10, 200, 30) to (150, 200, 30), so a mixed-up index
    // shows in the colours and none but entry 0 is black.
    for (int i = 1; i < 16; ++i) painted.table.push_back({uint8_t(10 * i), 200, 30});
    painted.pixels = Lever(3, 60, 10, 40, 15);
    painted.pixels[3][10] = 2;
    painted.topDown = true;
    painted.header = 124;
    painted.colours = 16;
    // Copied after the pixels are painted, so both files show the same picture and differ only in
    // form. Zero colours stands for the full 256, hence the table is filled up with black, which
    // is allowed because no pixel uses those entries.
    BitmapFields expected = painted;
    expected.topDown = false;
    expected.header = 40;
    expected.colours = 0;
    expected.table.resize(256, gaugekit::Rgb{});
    gaugekit::Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(gaugekit::ReadBitmap(BitmapBytes(painted), 53, 95, &bitmap, &error)) << error;
    EXPECT_EQ(gaugekit::BitmapFile(bitmap), BitmapBytes(expected));
}

// A kit's folder in the test's scratch folder, made anew for each case.
class ArtFolder : public ::testing::Test {
protected:
    // Clearing before as well as after removes what an interrupted run left behind. RemoveTree
    // therefore has to succeed when the folder does not exist, as on a first run.
    void SetUp() override { Clear(); }
    void TearDown() override
    {
        std::string error;
        EXPECT_TRUE(gaugekit::RemoveTree(root_, &error)) << error;
    }
    // Also called between the rows of the table tests. Its assertions, like those in Write, return
    // only from the helper: in SetUp they keep the test from running, but in a test body the body
    // carries on.
    void Clear()
    {
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveTree(root_, &error)) << error;
        ASSERT_TRUE(gaugekit::MakeDirectories(root_, &error)) << error;
    }
    // Makes the parent folders of the path first, so a row can also create a folder where a file
    // is expected: writing "a/lit.bmp/x" makes lit.bmp a folder.
    void Write(const std::string& relative, const std::string& bytes)
    {
        std::string path = gaugekit::JoinPath(root_, relative), error;
        ASSERT_TRUE(gaugekit::MakeDirectories(gaugekit::ParentPath(path), &error)) << error;
        ASSERT_TRUE(gaugekit::WriteWholeFile(path, bytes, &error)) << error;
    }
    gaugekit::KitGauge Gauge(const std::string& line)
    {
        gaugekit::Kit kit;
        std::vector<std::string> faults;
        EXPECT_TRUE(gaugekit::ParseKit(line + "\n", "t.kit", "t", &kit, &faults)) << line;
        // A line that fails to parse has already been reported; the default gauge avoids indexing
        // an empty list.
        return kit.gauges.empty() ? gaugekit::KitGauge() : kit.gauges[0];
    }
    // The faults of the gauge's art, with the delivered art as the generated one; `art` gets what
    // the module carries.
    std::vector<std::string> Faults(const std::string& line, ModuleArt* art = nullptr)
    {
        gaugekit::KitGauge gauge = Gauge(line);
        ModuleArt carried;
        std::vector<std::string> faults;
        bool read = gaugekit::ReadGaugeArt(gauge, root_, DeliveredArt(gauge.kind == ModuleKind::Switch),
                                           &carried, &faults);
        // Holds for each call: ReadGaugeArt returns true exactly when it adds no fault.
        EXPECT_EQ(read, faults.empty()) << line;
        if (art) *art = carried;
        return faults;
    }
    const std::string root_ = WorkPath("art_check_test");
};

TEST_F(ArtFolder, OwnPicturesAndClickGoIntoTheModuleInItsForm)
{
    // A picture in another accepted form, so the test can tell the file as written in the folder
    // from the form the module carries: top-down with 8 colours goes in, BitmapFile's form comes
    // out. The lever uses index 3, which is (200, 90, 0).
    BitmapFields up;
    up.topDown = true;
    up.colours = 8;
    up.table = {{0, 0, 0}};
    for (int i = 1; i < 8; ++i) up.table.push_back({200, uint8_t(30 * i), 0});
    up.pixels = Lever(5, 60, 10, 40, 3);
    WaveFields stereo = art_fixtures::DefaultWave();
    stereo.channels = 2;
    stereo.bits = 8;
    stereo.rate = 22050;
    const std::string click = WaveBytes(stereo);
    Write("own/lever_up.bmp", BitmapBytes(up));
    Write("own/klick.wav", click);
    // Neither a picture nor a click by its name, so it causes no fault, unlike a misspelt .bmp
    // file.
    Write("own/notes.txt", "other files are left alone");
    ModuleArt art;
    EXPECT_EQ(Faults("switch OWN SWT00001 art=own", &art), std::vector<std::string>{});
    gaugekit::Bitmap read;
    std::string error;
    ASSERT_TRUE(gaugekit::ReadBitmap(BitmapBytes(up), 53, 95, &read, &error));
    const ModuleArt delivered = DeliveredArt(true);
    // The picture is carried rewritten, the click byte for byte; the other parts come from the art
    // passed in as generated.
    EXPECT_EQ(art.second, gaugekit::BitmapFile(read));
    EXPECT_EQ(art.click, click);
    EXPECT_EQ(art.background, delivered.background);
    EXPECT_EQ(art.first, delivered.first);

    // Only what the folder gives is the builder's own.
    ModuleArt own;
    std::vector<std::string> faults;
    // ReadOwnArt does not fill the gaps: a part without a file stays empty, where ReadGaugeArt
    // gives the generated one. The picture it returns is already in the module's form.
    ASSERT_TRUE(gaugekit::ReadOwnArt(Gauge("switch OWN SWT00001 art=own"), root_, delivered, &own, &faults));
    EXPECT_EQ(own.background, "");
    EXPECT_EQ(own.first, "");
    EXPECT_EQ(own.second, art.second);
    EXPECT_EQ(own.click, click);

    // A gauge without art= carries the generated art.
    EXPECT_EQ(Faults("switch OTHER SWT00001", &art), std::vector<std::string>{});
    EXPECT_EQ(art.background, delivered.background);
    EXPECT_EQ(art.second, delivered.second);
    EXPECT_EQ(art.click, delivered.click);
}

TEST_F(ArtFolder, EachClickIsTakenOrRefusedWithItsMessage)
{
    const std::string noChunks = "the switch's wave reader finds no \"fmt \" and \"data\" chunks in it: not RIFF WAVE, "
                                 "or a chunk runs past the end";
    auto wave = [](void (*change)(WaveFields&)) {
        WaveFields fields = art_fixtures::DefaultWave();
        change(fields);
        return WaveBytes(fields);
    };
    // The size limit applies to the whole file: 2 * 65536 = 131072 bytes of samples alone would
    // just fit, but the 44 bytes in front of them make 131116. In the alignment and byte rate
    // cases the default is 16-bit mono at 11025 per second, so a frame is 2 bytes and a second
    // 22050.
    const struct {
        const char* what;
        std::string file, message;
    } cases[] = {
        {"the delivered click", Delivered("kinds/control/resources/klick.wav"), ""},
        {"stereo, 8 bits, 22050 per second", wave([](WaveFields& f) {
             f.channels = 2;
             f.bits = 8;
             f.rate = 22050;
         }),
         ""},
        {"big-endian RIFX", wave([](WaveFields& f) { f.riff = "RIFX"; }), noChunks},
        {"a data chunk past the end", wave([](WaveFields&) {}).substr(0, 143), noChunks},
        {"a short format", wave([](WaveFields& f) { f.formatSize = 14; }),
         "its \"fmt \" chunk is 14 bytes; PCM needs 16"},
        {"floating point", wave([](WaveFields& f) { f.tag = 3; }), "its format is 3, not PCM (1)"},
        {"three channels", wave([](WaveFields& f) { f.channels = 3; }), "3 channels; a click is mono or stereo"},
        {"24 bits", wave([](WaveFields& f) {
             f.bits = 24;
             // Thirty bytes are 10 whole frames of 3 bytes, so the bit depth is the one thing to
             // refuse.
             f.data.assign(30, '\0');
         }),
         "24 bits per sample; a click has 8 or 16"},
        {"too slow", wave([](WaveFields& f) { f.rate = 4000; }), "4000 samples per second; a click has 8000 to 48000"},
        {"too fast", wave([](WaveFields& f) { f.rate = 96000; }),
         "96000 samples per second; a click has 8000 to 48000"},
        {"a wrong alignment", wave([](WaveFields& f) { f.align = 4; }),
         "block alignment 4, not 2 (channels times bytes per sample)"},
        {"a wrong rate of bytes", wave([](WaveFields& f) { f.perSecond = 11025; }),
         "11025 bytes per second, not 22050 (samples per second times block alignment)"},
        {"no samples", wave([](WaveFields& f) { f.data.clear(); }), "its \"data\" chunk holds no samples"},
        {"half a frame", wave([](WaveFields& f) { f.data = "\x01\x02\x03"; }),
         "its \"data\" chunk of 3 bytes is not whole frames of 2 bytes"},
        {"too long", wave([](WaveFields& f) { f.data.assign(2 * 65536, '\0'); }),
         "131116 bytes; a click is at most 131072 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        Write("own/klick.wav", c.file);
        EXPECT_EQ(Faults("switch OWN SWT00001 art=own"), c.message.empty()
                                                             ? std::vector<std::string>{}
                                                             : std::vector<std::string>{"own/klick.wav: " + c.message});
    }
}

TEST_F(ArtFolder, PicturesThatDoNotFitTheGaugeAreRefusedNamingTheFile)
{
    auto bitmap = [](void (*change)(BitmapFields&)) {
        BitmapFields fields;
        change(fields);
        return BitmapBytes(fields);
    };
    auto lamp = [](void (*change)(BitmapFields&)) {
        BitmapFields fields;
        fields.width = fields.height = 29;
        change(fields);
        return BitmapBytes(fields);
    };
    // The rows pin more than the wording. The lever drawn in rows 88 to 94 and columns 0 to 52 has
    // 7 * 53 = 371 pixels, of which only 3 * 50 = 150 fall in the click area. An own background
    // ten rows high leaves the generated lens uncovered from row 10 on, so the fault names the
    // folder, not a file that the builder never supplied. Two bad files give two faults, so
    // checking goes on after the first. File names must match in case.
    const struct {
        std::string line;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> faults;
    } cases[] = {
        {"switch S SWT00001 art=a",
         {{"a/lever_down.bmp", bitmap([](BitmapFields&) {})}},
         {"a/lever_down.bmp: the lever is not drawn: every pixel is index 0"}},
        {"switch S SWT00001 art=a",
         {{"a/lever_up.bmp", bitmap([](BitmapFields& f) { f.pixels = Lever(88, 95, 0, 53); })}},
         {"a/lever_up.bmp: the lever lies in columns 0 to 52, rows 88 to 94, mostly outside the click area (columns 1 "
          "to 50, rows 1 to 90): a click on it would miss"}},
        // Other indices, the same colours: the same picture to the eye.
        {"switch S SWT00001 art=a",
         {{"a/lever_down.bmp", bitmap([](BitmapFields& f) { f.pixels = Lever(10, 50, 10, 40, 4); })},
          {"a/lever_up.bmp", bitmap([](BitmapFields& f) {
               f.pixels = Lever(10, 50, 10, 40, 5);
               // The table gives index 5 the colour that index 4 has in the other file, since
               // levers are compared by colour and not by index.
               f.table.assign(256, gaugekit::Rgb{4, 4, 4});
               f.table[0] = {0, 0, 0};
           })}},
         {"a/lever_up.bmp: shows the same lever as lever_down.bmp: a click would show no change"}},
        {"lamp L SWT00001 art=a",
         {{"a/lit.bmp", lamp([](BitmapFields&) {})}},
         {"a/lit.bmp: the lit lens is not drawn: every pixel is index 0"}},
        {"lamp L SWT00001 art=a",
         {{"a/lit.bmp", lamp([](BitmapFields& f) { f.pixels = Lever(0, 3, 0, 3, 5, 29, 29); })}},
         {"a/lit.bmp: 9 pixels of the lit lens, the first at column 0, row 0, lie where background.bmp is index 0: "
          "over the panel, not over the lamp"}},
        {"lamp L SWT00001 art=a",
         {{"a/background.bmp", lamp([](BitmapFields& f) { f.pixels = Lever(0, 10, 0, 29, 1, 29, 29); })}},
         {"a, with the generated lit.bmp: 254 pixels of the lit lens, the first at column 5, row 10, lie where "
          "background.bmp is index 0: over the panel, not over the lamp"}},
        {"switch S SWT00001 art=a",
         {{"a/lever_dwn.bmp", bitmap([](BitmapFields&) {})},
          {"a/lever_up.bmp", bitmap([](BitmapFields& f) { f.bits = 24; })}},
         {"a/lever_dwn.bmp: not a file of a switch's art; that is background.bmp, lever_down.bmp, lever_up.bmp, "
          "klick.wav",
          "a/lever_up.bmp: 24 bits per pixel; a picture has 8, each an index into its colour table"}},
        {"lamp L SWT00001 art=a",
         {{"a/klick.wav", Delivered("kinds/control/resources/klick.wav")}},
         {"a/klick.wav: not a file of a lamp's art; that is background.bmp, unlit.bmp, lit.bmp"}},
        {"lamp L SWT00001 art=a",
         {{"a/LIT.BMP", lamp([](BitmapFields&) {})}},
         {"a/LIT.BMP: not a file of a lamp's art; that is background.bmp, unlit.bmp, lit.bmp"}},
        {"lamp L SWT00001 art=a",
         {{"a/readme.txt", "no pictures"}},
         {"a: holds none of background.bmp, unlit.bmp, lit.bmp"}},
        {"lamp L SWT00001 art=b", {{"a/lit.bmp", ""}}, {"art folder \"b\" is not a folder: b"}},
        {"lamp L SWT00001 art=b", {{"b", "a file"}}, {"art folder \"b\" is not a folder: b"}},
        {"lamp L SWT00001 art=a",
         {{"a/lit.bmp", std::string(1024 * 1024 + 1, '\0')}},
         {"a/lit.bmp: 1048577 bytes; a picture is at most 1048576"}},
        {"lamp L SWT00001 art=a", {{"a/lit.bmp/x", ""}}, {"a/lit.bmp: not a plain file in the art folder"}},
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE("row " + std::to_string(row) + ": " + cases[row].line);
        // Rows share the folder name "a", so a file left from one row would change the next; in
        // the last row lit.bmp must be a folder, where the row before it wrote a file.
        Clear();
        for (const auto& [path, bytes] : cases[row].files) Write(path, bytes);
        EXPECT_EQ(Faults(cases[row].line), cases[row].faults);
    }
}

TEST_F(ArtFolder, TheDeliveredArtPassesEveryCheck)
{
    const ModuleArt switchArt = DeliveredArt(true), lampArt = DeliveredArt(false);
    Write("s/background.bmp", switchArt.background);
    Write("s/lever_down.bmp", switchArt.first);
    Write("s/lever_up.bmp", switchArt.second);
    Write("s/klick.wav", switchArt.click);
    Write("l/background.bmp", lampArt.background);
    Write("l/unlit.bmp", lampArt.first);
    Write("l/lit.bmp", lampArt.second);
    ModuleArt art;
    // The two folders lie side by side, and only the one named by art= is looked at: klick.wav in
    // the switch's folder is no fault for the lamp.
    EXPECT_EQ(Faults("switch S SWT00001 art=s", &art), std::vector<std::string>{});
    EXPECT_EQ(art.first, switchArt.first);
    EXPECT_EQ(art.click, switchArt.click);
    EXPECT_EQ(Faults("lamp L SWT00001 art=l", &art), std::vector<std::string>{});
    EXPECT_EQ(art.second, lampArt.second);
}

// A kit folder the build made with links (GAUGEKIT_TEST_LINKS): "linked" a link to a folder beside
// the kit's, "a/lit.bmp" a link to a file there. Neither is read.
TEST(ArtLinkTest, NoArtLeadsOutOfTheKitsFolder)
{
    const char* links = getenv("GAUGEKIT_TEST_LINKS");
    if (!links) GTEST_SKIP() << "GAUGEKIT_TEST_LINKS names no folder of links";
    const std::string kitDir = gaugekit::JoinPath(links, "kit");
    const ModuleArt lamp = DeliveredArt(false);
    const struct {
        const char* line;
        std::string fault;
    } cases[] = {
        {"lamp L SWT00001 art=linked", "art folder \"linked\" leads out of the kit file's folder"},
        {"lamp L SWT00001 art=a", "a/lit.bmp: not a plain file in the art folder"},
    };
    for (const auto& c : cases) {
        gaugekit::Kit kit;
        std::vector<std::string> faults;
        // The line parses without complaint, so a link is caught only when the art is read; faults
        // is then still empty and must end up with the one entry.
        ASSERT_TRUE(gaugekit::ParseKit(std::string(c.line) + "\n", "t.kit", "t", &kit, &faults));
        ModuleArt art;
        EXPECT_FALSE(gaugekit::ReadGaugeArt(kit.gauges[0], kitDir, lamp, &art, &faults)) << c.line;
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    }
}

}  // namespace
