// kit_folders.h - what gaugekit's tests share: a folder's files by name, the difference of two
// such, gaugekit.exe run as Windows starts it, and a scratch folder of a case's own, gone after it.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "scratch_folder.h"
#include "test_support.h"
#include "wide_text.h"

using Files = std::map<std::string, std::string>;

inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// gaugekit's messages whole: it breaks a long one for an 80-column console, the lines after its
// first indented by two.
inline std::string Unwrapped(const std::string& output)
{
    std::string whole = output;
    for (size_t at = whole.find("\n  "); at != std::string::npos; at = whole.find("\n  ", at))
        whole.replace(at, 3, " ");
    return whole;
}

inline std::vector<std::string> Names(const Files& files)
{
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.first);
    return names;
}

// What differs between two folders' files, by name: "" when they hold the same files, byte for byte.
inline std::string Difference(const Files& got, const Files& expected)
{
    std::string text;
    for (const auto& file : got) {
        auto found = expected.find(file.first);
        if (found == expected.end())
            text += " " + file.first + " (not expected)";
        else if (found->second != file.second)
            text += " " + file.first + " (other bytes)";
    }
    for (const auto& file : expected) {
        if (!got.count(file.first)) text += " " + file.first + " (missing)";
    }
    return text;
}

// Runs gaugekit.exe with a wide command line, as Explorer or a console starts it with names
// outside the ANSI code page; returns its exit code, with what it printed in `output`.
inline DWORD RunGaugekit(const std::vector<std::string>& arguments, std::string* output, DWORD creation = 0)
{
    std::wstring line = L"\"" + Wide(FromEnvironment("GAUGEKIT_EXE")) + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + Wide(argument) + L"\"";
    // A console of its own that has a keyboard (Wine's, with a display) waits for a key: press one.
    RunOptions options;
    options.creation = creation;
    options.timeoutMs = 60000;
    if (creation & CREATE_NEW_CONSOLE) {
        options.patienceMs = 10000;
        options.stillRunning = PressAKeyIn;
    }
    return RunCapturing(line, *output, options);
}

// Each case works in a scratch folder of its own, gone after it.
class ScratchTest : public ScratchFolderTest {
protected:
    std::string Path(const std::string& relative) const { return gaugekit::JoinPath(root_, relative); }

    void Write(const std::string& relative, const std::string& bytes)
    {
        std::string error;
        ASSERT_TRUE(gaugekit::MakeDirectories(gaugekit::ParentPath(Path(relative)), &error)) << error;
        ASSERT_TRUE(gaugekit::WriteWholeFile(Path(relative), bytes, &error)) << error;
    }
    void Remove(const std::string& relative)
    {
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveFile(Path(relative), &error)) << error;
    }

    // Every file of a folder, by name; nothing when it is not there.
    Files Folder(const std::string& relative) const
    {
        Files files;
        std::vector<std::string> names;
        std::string error;
        if (gaugekit::KindOf(Path(relative)) != gaugekit::FileKind::kDirectory) return files;
        EXPECT_TRUE(gaugekit::ListDirectory(Path(relative), &names, &error)) << error;
        for (const std::string& name : names) {
            const std::string path = gaugekit::JoinPath(Path(relative), name);
            EXPECT_EQ(gaugekit::KindOf(path), gaugekit::FileKind::kRegular) << path;
            EXPECT_TRUE(gaugekit::ReadWholeFile(path, 1 << 24, &files[name], &error)) << path << ": " << error;
        }
        return files;
    }
};
