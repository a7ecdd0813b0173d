// docs_pictures_test.cpp - the pictures of the gauges in docs/ are what the renderer draws from the
// modules as built now, so the README and the manuals never show stale artwork.
#include "doc_pictures.h"
#include "png_file.h"
#include "test_support.h"

void PrintTo(const DocPicture& picture, std::ostream* out) { *out << "docs/" << picture.file; }

namespace {

class DocPictureTest : public testing::TestWithParam<DocPicture> {};

TEST_P(DocPictureTest, CommittedPictureIsWhatTheRendererDrawsNow)
{
    const DocPicture& picture = GetParam();
    Canvas drawn, committed;
    std::string error;
    ASSERT_TRUE(RenderDocPicture(picture, ModulePath(picture.gauge), drawn, &error)) << error;
    ASSERT_TRUE(ReadPng(SourcePath(std::string("docs/") + picture.file), committed))
        << "cannot read docs/" << picture.file;
    ASSERT_EQ(committed.Width(), drawn.Width());
    ASSERT_EQ(committed.Height(), drawn.Height());
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            if (committed.At(x, y) == drawn.At(x, y)) continue;
            if (!differing++) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differing, 0) << "docs/" << picture.file << " is stale from pixel " << firstX << "," << firstY
                            << " on; run make docs";
}

INSTANTIATE_TEST_SUITE_P(Docs, DocPictureTest, testing::ValuesIn(kDocPictures),
                         [](const auto& info) { return TestName(info.param.file); });

}  // namespace
