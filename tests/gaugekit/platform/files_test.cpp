// files_test.cpp - gaugekit's file layer on Windows: paths taken apart and joined as Windows spells
// them, files written whole through a temporary beside them and only when they change, folders made,
// listed and removed, names outside the ANSI code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "test_support.h"

namespace {

TEST(PathTest, ThePartsOfAPath)
{
    const struct {
        const char *path, *parent, *name;
    } cases[] = {
        {"a.kit", "", "a.kit"},
        {"kits/a.kit", "kits", "a.kit"},
        {"kits\\a.kit", "kits", "a.kit"},
        {"C:\\kits\\my kit.kit", "C:\\kits", "my kit.kit"},
        {"C:\\a.kit", "C:\\", "a.kit"},
        {"C:a.kit", "C:", "a.kit"},
        {"Z:/panels/kits//a.kit", "Z:/panels/kits", "a.kit"},
        {"kits/sub/", "kits", "sub"},
        {"/a.kit", "/", "a.kit"},
        {"\\\\server\\share\\a.kit", "\\\\server\\share", "a.kit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gaugekit::ParentPath(c.path), c.parent) << c.path;
        EXPECT_EQ(gaugekit::FileName(c.path), c.name) << c.path;
    }
}

TEST(PathTest, JoiningKeepsAnAbsoluteSecondPart)
{
    EXPECT_EQ(gaugekit::JoinPath("C:\\kits", "a.kit"), "C:\\kits\\a.kit");
    EXPECT_EQ(gaugekit::JoinPath("C:\\kits\\", "a.kit"), "C:\\kits\\a.kit");
    EXPECT_EQ(gaugekit::JoinPath("kits/", "a.kit"), "kits/a.kit");
    EXPECT_EQ(gaugekit::JoinPath("", "a.kit"), "a.kit");
    EXPECT_EQ(gaugekit::JoinPath("kits", ""), "kits");
    EXPECT_EQ(gaugekit::JoinPath("kits", "D:\\other"), "D:\\other");
    EXPECT_EQ(gaugekit::JoinPath("kits", "\\other"), "\\other");
    // The folder of "c:paths.kit" is drive C's current folder: what is beside the kit is there too.
    EXPECT_EQ(gaugekit::JoinPath(gaugekit::ParentPath("c:paths.kit"), "paths"), "c:paths");
    EXPECT_EQ(gaugekit::JoinPath("C:", "art/lamp"), "C:art/lamp");
    EXPECT_EQ(gaugekit::JoinPath("C:\\", "paths"), "C:\\paths");
    EXPECT_TRUE(gaugekit::IsWithin("C:\\kits\\a", "C:\\kits"));
    EXPECT_TRUE(gaugekit::IsWithin("C:\\kits", "C:\\kits"));
    EXPECT_FALSE(gaugekit::IsWithin("C:\\kitsother", "C:\\kits"));
    EXPECT_FALSE(gaugekit::IsWithin("C:\\", "C:\\kits"));
}

class FilesOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveTree(root_, &error)) << error;
        ASSERT_TRUE(gaugekit::MakeDirectories(gaugekit::JoinPath(root_, "made/below"), &error)) << error;
    }
    void TearDown() override
    {
        std::string error;
        EXPECT_TRUE(gaugekit::RemoveTree(root_, &error)) << error;
        EXPECT_EQ(gaugekit::KindOf(root_), gaugekit::FileKind::kMissing);
    }
    const std::string root_ = WorkPath("files_test");
};

TEST_F(FilesOnDisk, AFileIsWrittenWholeAndReadBack)
{
    // A name outside every ANSI code page: the wide functions reach it.
    const std::string path = gaugekit::JoinPath(root_, "\xE6\xB5\x8B \xC3\x84 \xE2\x9C\x88.bin");
    std::string bytes(200000, '\0'), error, read;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(gaugekit::WriteWholeFile(path, bytes, &error)) << error;
    uint64_t size = 0;
    EXPECT_EQ(gaugekit::KindOf(path, &size), gaugekit::FileKind::kRegular);
    EXPECT_EQ(size, bytes.size());
    ASSERT_TRUE(gaugekit::ReadWholeFile(path, bytes.size(), &read, &error)) << error;
    EXPECT_EQ(read, bytes);
    // The wide name is the file's own: the system lists it so.
    std::vector<std::string> names;
    ASSERT_TRUE(gaugekit::ListDirectory(root_, &names, &error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"made", "\xE6\xB5\x8B \xC3\x84 \xE2\x9C\x88.bin"}));
    // Past the limit: refused, with the size.
    EXPECT_FALSE(gaugekit::ReadWholeFile(path, bytes.size() - 1, &read, &error));
    EXPECT_EQ(error, "200000 bytes; at most 199999 are read");
    EXPECT_TRUE(read.empty());
}

TEST_F(FilesOnDisk, ARewriteReplacesTheFileAndLeavesNoTemporary)
{
    const std::string path = gaugekit::JoinPath(root_, "panel.cfg");
    std::string error, read;
    ASSERT_TRUE(gaugekit::WriteWholeFile(path, "a much longer first content", &error)) << error;
    ASSERT_TRUE(gaugekit::WriteWholeFile(path, "short", &error)) << error;
    ASSERT_TRUE(gaugekit::ReadWholeFile(path, 100, &read, &error)) << error;
    EXPECT_EQ(read, "short");
    std::vector<std::string> names;
    ASSERT_TRUE(gaugekit::ListDirectory(root_, &names, &error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"made", "panel.cfg"}));
}

TEST_F(FilesOnDisk, AFileOfTheSameBytesIsNotWrittenAgain)
{
    const std::string path = gaugekit::JoinPath(root_, "kit.cmake");
    std::string error;
    bool written = false;
    ASSERT_TRUE(gaugekit::WriteFileIfChanged(path, "content", &error, &written)) << error;
    EXPECT_TRUE(written);
    // An old time on the file shows whether it was written again.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME old = {0x12345678, 0x01B00000};
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &old));
    CloseHandle(file);
    ASSERT_TRUE(gaugekit::WriteFileIfChanged(path, "content", &error, &written)) << error;
    EXPECT_FALSE(written);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, old.dwLowDateTime);
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, old.dwHighDateTime);
    ASSERT_TRUE(gaugekit::WriteFileIfChanged(path, "contenT", &error, &written)) << error;
    EXPECT_TRUE(written);
}

// A kit's folder may lie deep: paths past MAX_PATH are made, written, read, listed and removed, in
// the "\\?\" form, which takes the path whole and as it stands (Wine has no such limit of its own).
TEST_F(FilesOnDisk, PathsLongerThanMaxPath)
{
    std::string folder = root_, error, read;
    for (int i = 0; i < 6; ++i) folder = gaugekit::JoinPath(folder, std::string(50, static_cast<char>('a' + i)));
    const std::string path = gaugekit::JoinPath(folder, "\xC3\x84 kit.zip");
    ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));
    ASSERT_TRUE(gaugekit::MakeDirectories(folder, &error)) << error;
    ASSERT_TRUE(gaugekit::WriteWholeFile(path, "zip", &error)) << error;
    EXPECT_EQ(gaugekit::KindOf(path), gaugekit::FileKind::kRegular);
    ASSERT_TRUE(gaugekit::ReadWholeFile(path, 10, &read, &error)) << error;
    EXPECT_EQ(read, "zip");
    std::vector<std::string> names;
    ASSERT_TRUE(gaugekit::ListDirectory(folder, &names, &error)) << error;
    EXPECT_EQ(names, std::vector<std::string>{"\xC3\x84 kit.zip"});
    ASSERT_TRUE(gaugekit::RemoveTree(gaugekit::JoinPath(root_, std::string(50, 'a')), &error)) << error;
    EXPECT_EQ(gaugekit::KindOf(path), gaugekit::FileKind::kMissing);
}

TEST_F(FilesOnDisk, WhatIsNotAFileIsNamedSo)
{
    std::string bytes, error;
    const std::string folder = gaugekit::JoinPath(root_, "made");
    EXPECT_EQ(gaugekit::KindOf(folder), gaugekit::FileKind::kDirectory);
    EXPECT_FALSE(gaugekit::ReadWholeFile(folder, 10, &bytes, &error));
    EXPECT_EQ(error, "a folder, not a file");
    EXPECT_FALSE(gaugekit::ReadWholeFile(gaugekit::JoinPath(root_, "none"), 10, &bytes, &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(gaugekit::PathExists(gaugekit::JoinPath(root_, "none")));
    EXPECT_TRUE(gaugekit::PathExists(folder));
    // A file where a folder must go.
    ASSERT_TRUE(gaugekit::WriteWholeFile(gaugekit::JoinPath(root_, "file"), "x", &error)) << error;
    EXPECT_FALSE(gaugekit::MakeDirectories(gaugekit::JoinPath(root_, "file/below"), &error));
    EXPECT_EQ(error, "cannot be made a folder: a file of that name is there");
    // Removing what is not there is no fault.
    EXPECT_TRUE(gaugekit::RemoveFile(gaugekit::JoinPath(root_, "none"), &error)) << error;
    EXPECT_TRUE(gaugekit::RemoveTree(gaugekit::JoinPath(root_, "none"), &error)) << error;
}

}  // namespace
