// program_resources_test.cpp - the resources of the programs that ship, gaugekit.exe and
// panelbench.exe, read back from the built files by the PE library and by the platform: each carries
// the committed icon at 16, 32 and 48 pixels, a version block with the project's version (the file
// VERSION) and its own names, and the one manifest of them all (run as the invoking user, DPI-aware,
// the Windows versions it supports, trust information in the form Windows XP reads); and each runs
// under Wine and says that version.
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pe_file.h"
#include "test_support.h"

namespace {

struct Program {
    const char* name;      // its file name without .exe
    const char* variable;  // the environment variable CTest gives its Windows path in
};
const Program kPrograms[] = {{"gaugekit", "GAUGEKIT_EXE"}, {"panelbench", "PANELBENCH_EXE"}};
void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

constexpr uint16_t kIcon = 3, kGroupIcon = 14, kVersion = 16, kManifest = 24;

std::string ProjectVersion()
{
    std::string version = ReadAll(SourcePath("VERSION"));
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
    return version;
}

// The program's resources, by type and number, as the PE library reads them from its file.
std::map<std::pair<uint16_t, uint16_t>, pe::Resource> ResourcesOf(const std::string& path)
{
    std::map<std::pair<uint16_t, uint16_t>, pe::Resource> found;
    const std::string bytes = ReadAll(path);
    pe::File file;
    std::string error;
    std::vector<pe::Resource> resources;
    EXPECT_TRUE(pe::File::Parse(bytes, &file, &error)) << path << ": " << error;
    EXPECT_TRUE(file.Resources(&resources, &error)) << path << ": " << error;
    for (const pe::Resource& resource : resources) {
        EXPECT_FALSE(resource.type.named || resource.name.named) << path << ": a named resource";
        EXPECT_EQ(resource.language, 1033) << path << ": a resource of language " << resource.language;
        found[{resource.type.id, resource.name.id}] = resource;
    }
    return found;
}

uint16_t U16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
uint32_t U32(const std::string& bytes, size_t at)
{
    return U16(bytes, at) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

class ProgramResources : public testing::TestWithParam<Program> {
protected:
    std::string Path() const { return FromEnvironment(GetParam().variable); }
};

// The icon group lists the committed icon's pictures, each an icon resource of the very bytes of
// that picture in the .ico file: 16, 32 and 48 pixels, 32 bits with alpha, edges part transparent.
TEST_P(ProgramResources, TheIconIsTheCommittedOneAtEachSize)
{
    const auto resources = ResourcesOf(Path());
    ASSERT_TRUE(resources.count({kGroupIcon, 1})) << "no icon group 1";
    const std::string group = resources.at({kGroupIcon, 1}).data;
    const std::string ico = ReadAll(SourcePath("cmake/programs/resources/program.ico"));
    ASSERT_GE(group.size(), 6u);
    EXPECT_EQ(U16(group, 2), 1) << "not an icon group";
    const uint16_t count = U16(group, 4);
    ASSERT_EQ(count, U16(ico, 4)) << "the group lists other pictures than the icon file";
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<int> sizes;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 14 * i, fileEntry = 6 + 16 * i;
        const int size = static_cast<uint8_t>(group[entry]);
        sizes.push_back(size);
        SCOPED_TRACE("the " + std::to_string(size) + "-pixel picture");
        EXPECT_EQ(static_cast<uint8_t>(group[entry + 1]), size) << "not square";
        EXPECT_EQ(U16(group, entry + 6), 32) << "bits a pixel";
        const uint16_t id = U16(group, entry + 12);
        ASSERT_TRUE(resources.count({kIcon, id})) << "no icon resource " << id;
        const std::string picture = resources.at({kIcon, id}).data;
        EXPECT_EQ(U32(group, entry + 8), picture.size());
        EXPECT_EQ(picture, ico.substr(U32(ico, fileEntry + 12), U32(ico, fileEntry + 8)))
            << "not the committed icon's picture";
        ASSERT_GE(picture.size(), 40u + 4u * size * size);
        EXPECT_EQ(static_cast<int>(U32(picture, 4)), size);
        EXPECT_EQ(static_cast<int>(U32(picture, 8)), 2 * size) << "a picture's height counts its mask too";
        EXPECT_EQ(U16(picture, 14), 32);
        int opaque = 0, between = 0;
        for (int pixel = 0; pixel < size * size; ++pixel) {
            const uint8_t alpha = static_cast<uint8_t>(picture[40 + 4 * pixel + 3]);
            opaque += alpha == 255;
            between += alpha > 0 && alpha < 255;
        }
        EXPECT_GT(opaque, size * size / 2) << "the icon hardly shows";
        EXPECT_GT(between, 0) << "no edge blends into the desktop";
        for (const int corner : {0, size - 1, size * (size - 1), size * size - 1})
            EXPECT_LT(static_cast<uint8_t>(picture[40 + 4 * corner + 3]), 128) << "a square corner at " << corner;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

// The version block as the platform reads it from the file: the project's version in its numbers
// and its strings, the program's own names, an application for Windows NT.
TEST_P(ProgramResources, TheVersionBlockHoldsTheProjectsVersionAndTheProgramsNames)
{
    const std::string path = Path(), version = ProjectVersion();
    DWORD handle = 0xdeadbeef;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_GT(size, 0u) << "error " << GetLastError();
    std::vector<uint8_t> block(size, 0xbd);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    std::smatch numbers;
    ASSERT_TRUE(std::regex_match(version, numbers, std::regex(R"((\d+)\.(\d+)\.(\d+))"))) << version;
    const DWORD ms = std::stoul(numbers[1]) << 16 | std::stoul(numbers[2]), ls = std::stoul(numbers[3]) << 16;
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, ms);
    EXPECT_EQ(fixed->dwFileVersionLS, ls);
    EXPECT_EQ(fixed->dwProductVersionMS, ms);
    EXPECT_EQ(fixed->dwProductVersionLS, ls);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    const std::string name = GetParam().name;
    const std::pair<const char*, std::string> strings[] = {
        {"CompanyName", "TAVR Gauges Project"}, {"FileVersion", version},       {"InternalName", name},
        {"OriginalFilename", name + ".exe"},    {"ProductName", "TAVR gauges"}, {"ProductVersion", version},
    };
    for (const auto& [key, expected] : strings) {
        char* value = nullptr;
        ASSERT_TRUE(VerQueryValueA(block.data(), (std::string("\\StringFileInfo\\040904b0\\") + key).c_str(),
                                   reinterpret_cast<void**>(&value), &length))
            << key;
        EXPECT_EQ(std::string(value), expected) << key;
    }
    char* description = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\FileDescription",
                               reinterpret_cast<void**>(&description), &length));
    EXPECT_EQ(std::string(description).rfind(name + ", ", 0), 0u) << description;
}

// Every element of the manifest closes where it opened: XML the loader can read.
void ExpectWellFormed(const std::string& xml)
{
    std::vector<std::string> open;
    const std::regex tag(R"(<(/?)([A-Za-z][\w.:]*)[^>]*?(/?)>)");
    const std::string body = std::regex_replace(xml, std::regex(R"(<\?[^?]*\?>|<!--(?:[^-]|-[^-])*-->)"), "");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1] == "/") {
            ASSERT_FALSE(open.empty()) << "</" << m[2] << "> closes nothing";
            EXPECT_EQ(open.back(), m[2].str()) << "</" << m[2] << "> closes <" << open.back() << ">";
            open.pop_back();
        } else if (m[3] != "/") {
            open.push_back(m[2]);
        }
    }
    EXPECT_TRUE(open.empty()) << open.size() << " elements left open";
}

// The manifest: the invoking user's rights, in the asm.v2 trust information Windows XP's loader
// takes (it is reported to mishandle the asm.v3 form); DPI-aware, which Vista and later read; and
// each Windows from Vista to 11 as supported (XP SP3 has no such entry: the section came later).
TEST_P(ProgramResources, TheManifestRunsAsTheUserDpiAwareOnEveryWindowsFromXp)
{
    const auto resources = ResourcesOf(Path());
    ASSERT_TRUE(resources.count({kManifest, 1})) << "no manifest 1";
    const std::string manifest = resources.at({kManifest, 1}).data;
    ExpectWellFormed(manifest);
    const auto has = [&](const std::string& pattern) { return std::regex_search(manifest, std::regex(pattern)); };
    EXPECT_TRUE(has(R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)"));
    EXPECT_TRUE(has(R"(<assemblyIdentity type="win32" name="[\w.]+" version=")" + ProjectVersion() +
                    R"(\.0" processorArchitecture="x86"/>)"))
        << "the assembly's identity, which XP requires, with the project's version";
    EXPECT_TRUE(has(R"(<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">\s*<security>\s*<requestedPrivileges>\s*)"
                    R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"));
    EXPECT_FALSE(has("asm.v3\">\\s*<security>")) << "trust information in the form XP mishandles";
    EXPECT_TRUE(has(R"(<application xmlns="urn:schemas-microsoft-com:asm.v3">\s*<windowsSettings>\s*)"
                    R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>)"));
    const char* const windows[][2] = {{"Vista", "e2011457-1546-43c5-a5fe-008deee3d3f0"},
                                      {"7", "35138b9a-5d96-4fbd-8e2d-a2440225f93a"},
                                      {"8", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"},
                                      {"8.1", "1f676c76-80e1-4239-95bb-83d0f6d0da78"},
                                      {"10 and 11", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}};
    for (const auto& [version, id] : windows)
        EXPECT_TRUE(has(std::string(R"(<supportedOS Id="\{)") + id + R"(\}"/>)")) << "Windows " << version;
}

// Each program runs under Wine with its resources and says the project's version.
TEST_P(ProgramResources, TheProgramRunsAndSaysItsVersion)
{
    std::string output;
    EXPECT_EQ(RunProgramCapturing("\"" + Path() + "\" --version", output), 0u) << output;
    output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());  // a console's line end or not
    EXPECT_EQ(output, std::string(GetParam().name) + " " + ProjectVersion() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProgramResources, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// One manifest for all: the bench declares what gaugekit.exe does, DPI awareness among it.
TEST(ProgramResources, BothProgramsCarryTheOneManifest)
{
    const auto gaugekit = ResourcesOf(FromEnvironment("GAUGEKIT_EXE"));
    const auto bench = ResourcesOf(FromEnvironment("PANELBENCH_EXE"));
    ASSERT_TRUE(gaugekit.count({kManifest, 1}) && bench.count({kManifest, 1}));
    EXPECT_EQ(gaugekit.at({kManifest, 1}).data, bench.at({kManifest, 1}).data);
    EXPECT_NE(gaugekit.at({kVersion, 1}).data, bench.at({kVersion, 1}).data) << "one program's names in both";
}

}  // namespace
