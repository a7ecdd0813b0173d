// kit_kind_pictures_test.cpp - the kits' manual's pictures of the other kinds in docs/kinds/ are what the
// renderer draws from the cockpit kit's modules as made now, and each state's picture differs from
// the kind's others, so the manual never shows stale artwork nor two states alike.
#include <fstream>
#include <map>
#include <sstream>

#include "kind_pictures.h"
#include "kit_modules.h"
#include "png_file.h"
#include "test_support.h"

void PrintTo(const KindPicture& picture, std::ostream* out) { *out << "docs/" << picture.file; }

namespace {

int Differing(const Canvas& a, const Canvas& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += !(a.At(x, y) == b.At(x, y));
    return differing;
}

// Each picture drawn once for the program's run.
bool Draw(const KindPicture& picture, Canvas& canvas)
{
    static std::map<std::string, Canvas> drawn;
    auto found = drawn.find(picture.file);
    if (found != drawn.end()) {
        canvas = found->second;
        return true;
    }
    std::string error;
    const bool ok = RenderKindPicture(picture, KitFolder("cockpit") + "/" + picture.gauge + ".gau", canvas, &error);
    EXPECT_TRUE(ok) << error;
    if (ok) drawn[picture.file] = canvas;
    return ok;
}

class KindPictureTest : public testing::TestWithParam<KindPicture> {};

TEST_P(KindPictureTest, CommittedPictureIsWhatTheRendererDrawsNow)
{
    Canvas drawn, committed;
    ASSERT_TRUE(Draw(GetParam(), drawn));
    ASSERT_TRUE(ReadPng(SourcePath(std::string("docs/") + GetParam().file), committed))
        << "cannot read docs/" << GetParam().file << "; run make docs";
    EXPECT_EQ(Differing(drawn, committed), 0) << "docs/" << GetParam().file << " is stale; run make docs";
}

INSTANTIATE_TEST_SUITE_P(Docs, KindPictureTest, testing::ValuesIn(kKindPictures),
                         [](const auto& info) { return TestName(info.param.file); });

TEST(KindPicturesTest, EachStateOfAGaugeLooksUnlikeItsOthers)
{
    std::map<std::string, std::vector<std::pair<const KindPicture*, Canvas>>> byGauge;
    for (const KindPicture& picture : kKindPictures) {
        Canvas canvas;
        ASSERT_TRUE(Draw(picture, canvas));
        byGauge[picture.gauge].push_back({&picture, canvas});
    }
    for (const auto& [gauge, pictures] : byGauge) {
        EXPECT_GE(pictures.size(), 2u) << gauge << " is shown in one state only";
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_GT(Differing(pictures[i].second, pictures[j].second), 0)
                    << pictures[i].first->file << " and " << pictures[j].first->file << " look alike";
    }
}

// The kits' manual, where the kinds' table stands, shows every state of every kind, and every
// picture it shows is in docs/.
TEST(KindPicturesTest, TheManualShowsEachOneAndNothingThatIsNotThere)
{
    std::ifstream file(SourcePath("docs/kits.md"));
    std::stringstream text;
    text << file.rdbuf();
    const std::string manual = text.str();
    ASSERT_FALSE(manual.empty()) << "cannot read docs/kits.md";
    for (const KindPicture& picture : kKindPictures)
        EXPECT_NE(manual.find(std::string("](") + picture.file + ")"), std::string::npos)
            << "docs/kits.md does not show docs/" << picture.file;
    for (size_t at = manual.find("](kinds/"); at != std::string::npos; at = manual.find("](kinds/", at + 1)) {
        const std::string path = "docs/" + manual.substr(at + 2, manual.find(')', at) - at - 2);
        EXPECT_NE(GetFileAttributesA(SourcePath(path).c_str()), INVALID_FILE_ATTRIBUTES)
            << "docs/kits.md shows " << path << ", which is not there";
    }
}

}  // namespace
