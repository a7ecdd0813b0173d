// panelbench_module_test.cpp - panelbench.exe given a module it cannot use: copies of the delivered
// switch with one record or bitmap header made wild are refused with exit code 2 and what is wrong,
// before any of their routines runs, so a --live run leaves the stored position as it was; copies
// of the delivered lamp with a byte of their headers changed are refused before the system's
// loader sees them; a gauge's name aimed at bytes that are no text is printed escaped.
#include "bench_test_support.h"
#include "build_settings.h"
#include "byte_order.h"
#include "gauge_host.h"
#include "hex_text.h"
#include "pe_file.h"
#include "pe_image.h"
#include "registry_fixture.h"
#include "test_support.h"

namespace {

uint32_t Rva(const GaugeHost& host, const void* address)
{
    return static_cast<uint32_t>(static_cast<const uint8_t*>(address) -
                                 reinterpret_cast<const uint8_t*>(host.Module()));
}

// Where the byte at `rva` of the loaded image comes from in the module's file.
long FileOffset(HMODULE module, uint32_t rva)
{
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva >= section->VirtualAddress && rva - section->VirtualAddress < section->SizeOfRawData) {
            return static_cast<long>(section->PointerToRawData + (rva - section->VirtualAddress));
        }
    }
    ADD_FAILURE() << "no section of the file holds " << Hex(rva);
    return -1;
}

// A word of the switch's image to change in a copy of its file, and what the bench then says.
struct Wild {
    uint32_t rva;
    uint32_t value;
    std::string message;                  // after "panelbench: ", "{module}" standing for the copy's path
    uint32_t alsoRva = 0, alsoValue = 0;  // a second word to change, when alsoRva is not 0
};

const BITMAPINFOHEADER* Background(const GaugeHost& host)
{
    HRSRC found = FindResourceA(host.Module(), MAKEINTRESOURCEA(255), MAKEINTRESOURCEA(2));
    return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(host.Module(), found)));
}

struct ModuleCase {
    const char* name;
    bool list;  // --list the copy, else --render --live a panel of it
    Wild (*aim)(const GaugeHost& host);
};

const ModuleCase kModules[] = {
    {"ValueCallbackOutside", false,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &h.Icon()->valueCallback), 0xDEAD0000u,
                     "{panel}: line 1 (gauge00): {module}: element " + Offset(h, h.Icon()) +
                         "'s value callback at 0xDEAD0000 lies outside the module"};
     }},
    {"InstallIntoData", false,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &h.Header()->install), Word(h.Header()),
                     "{panel}: line 1 (gauge00): {module}: gauge TAVR_TOGGLE's install routine at " +
                         Offset(h, h.Header()) + " is not in the module's code"};
     }},
    {"GaugeOutside", true,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &h.Linkage()->gauges[0]), 0xDEAD0000u,
                     "{module}: Linkage's gauge 1's header at 0xDEAD0000 lies outside the module"};
     }},
    // 0x40000000 columns of 4 rows would be a gigabyte; counted in 32 bits it came to nothing.
    {"BackgroundWiderThanItsResource", false,
     [](const GaugeHost& h) {
         return Wild{Rva(h, &Background(h)->biWidth), 0x40000000u,
                     "{panel}: line 1 (gauge00): TAVR_TOGGLE bitmap 255 is shorter than its header says or has no "
                     "full colour table"};
     }},
};

void PrintTo(const ModuleCase& c, std::ostream* out) { *out << c.name; }

class WildModuleTest : public testing::TestWithParam<ModuleCase> {};

// A copy of the delivered switch in a folder of the work folder of its own, `aim` giving the word of
// its image to change; its path.
std::string WildCopy(const std::string& name, Wild (*aim)(const GaugeHost& host), Wild& wild)
{
    std::string folder = WorkPath("wild-" + name);
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string copy = folder + "/TAVR_TOGGLE.gau";
    EXPECT_TRUE(CopyFileA(ModulePath("TAVR_TOGGLE").c_str(), copy.c_str(), FALSE)) << GetLastError();
    GaugeHost original;  // the delivered file, loaded, to find where each record is
    EXPECT_TRUE(original.Load(ModulePath("TAVR_TOGGLE"))) << original.Error();
    wild = aim(original);
    long offset = FileOffset(original.Module(), wild.rva);
    EXPECT_GE(offset, 0);
    long also = wild.alsoRva ? FileOffset(original.Module(), wild.alsoRva) : -1;
    FILE* file = fopen(copy.c_str(), "r+b");
    EXPECT_NE(file, nullptr) << copy;
    if (file) {
        EXPECT_EQ(fseek(file, offset, SEEK_SET), 0);
        EXPECT_EQ(fwrite(&wild.value, sizeof wild.value, 1, file), 1u);
        if (also >= 0) {
            EXPECT_EQ(fseek(file, also, SEEK_SET), 0);
            EXPECT_EQ(fwrite(&wild.alsoValue, sizeof wild.alsoValue, 1, file), 1u);
        }
        fclose(file);
    }
    return copy;
}

TEST_P(WildModuleTest, IsRefusedBeforeAnyRoutineRuns)
{
    const ModuleCase& c = GetParam();
    Wild wild;
    const std::string copy = WildCopy(c.name, c.aim, wild);
    const std::string folder = copy.substr(0, copy.find_last_of('/'));
    FreshSettings settings;
    const StoredValue planted{REG_DWORD, {1, 0, 0, 0}};
    PlantValue(kToggleStateName, planted.type, planted.bytes);

    std::string panel = WriteWorkFile(std::string("wild-") + c.name + ".panel",
                                      "gauge00=" + folder + "/TAVR_TOGGLE!TAVR_TOGGLE, 0, 0\n");
    std::string output;
    DWORD code = c.list ? RunBench("--list " + Quoted(copy), output)
                        : RunBench(Quoted(panel) + " --render " + Quoted(folder + "/out.png") + " --live", output);
    EXPECT_EQ(code, 2u);
    std::string message = "panelbench: " + wild.message;
    for (const auto& [name, value] : {std::pair{"{panel}", panel}, std::pair{"{module}", copy}}) {
        size_t at = message.find(name);
        if (at != std::string::npos) message.replace(at, strlen(name), value);
    }
    EXPECT_EQ(output, message + "\r\n");
    EXPECT_EQ(ReadValue(kToggleStateName), planted) << "a routine of the module ran: its kill stored";
}

INSTANTIATE_TEST_SUITE_P(SwitchCopies, WildModuleTest, testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

// True when `output` is UTF-8 text whose only control characters are its line ends.
testing::AssertionResult IsTextOnly(const std::string& output)
{
    for (size_t i = 0; i < output.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(output[i]);
        if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F) {
            return testing::AssertionFailure() << "byte " << Hex(c) << " at " << i << " of\n" << output;
        }
    }
    if (!output.empty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, output.data(),
                                               static_cast<int>(output.size()), nullptr, 0) == 0) {
        return testing::AssertionFailure() << "not UTF-8:\n" << output;
    }
    return testing::AssertionSuccess();
}

// The switch's gauge name aimed at the reserved words of its Linkage record, the first of them made
// ESC [ 2 J, which clears a console's screen, the next still zero: the bench names the gauge in the
// listing and in the refusal of a panel that names TAVR_TOGGLE, the escape never raw.
TEST(WildNameTest, AGaugeNameOfBytesThatAreNoTextIsPrintedEscaped)
{
    Wild wild;
    const std::string copy = WildCopy(
        "name",
        [](const GaugeHost& h) {
            return Wild{Rva(h, &h.Header()->name), Word(h.Linkage()->reserved), "", Rva(h, h.Linkage()->reserved),
                        0x4A325B1Bu};
        },
        wild);
    const std::string escaped = "\\x1B[2J";

    std::string output;
    EXPECT_EQ(RunBench("--list " + Quoted(copy), output), 0u);
    EXPECT_TRUE(IsTextOnly(output));
    EXPECT_NE(output.find("\r\ngauge " + escaped + ", 53 x 95\r\n"), std::string::npos) << output;

    std::string panel =
        WriteWorkFile("wild-name.panel", "gauge00=" + copy.substr(0, copy.size() - 4) + "!TAVR_TOGGLE, 0, 0\n");
    EXPECT_EQ(RunBench(Quoted(panel) + " --render " + Quoted(WorkPath("wild-name.png")), output), 2u);
    EXPECT_TRUE(IsTextOnly(output));
    EXPECT_EQ(output, "panelbench: " + panel + ": line 1 (gauge00): " + copy +
                          " has no gauge TAVR_TOGGLE; its gauges: " + escaped + "\r\n");
}

// A copy of the delivered lamp with a byte or two of its file changed, each where the system's
// loader (or GetProcAddress, or FindResource) would follow it out of the image: refused, with
// what is wrong, before the loader sees the file, in --list and in a panel alike.
struct Broken {
    const char* name;
    // Changes `bytes`, the file `image` was read from; the fault the bench must name.
    std::string (*change)(const pe::File& image, std::string& bytes);
};

uint32_t At(const pe::File& image, uint32_t rva)
{
    for (const pe::Section& section : image.Sections()) {
        if (rva >= section.virtualAddress && rva - section.virtualAddress < section.data.size()) {
            return section.rawPointer + (rva - section.virtualAddress);
        }
    }
    ADD_FAILURE() << "no section of the file holds " << Hex(rva);
    return 0;
}

uint32_t Directory(unsigned index) { return pe::field::kDataDirectories + 8 * index; }
std::string Outside(const pe::File& image)
{
    return "lies outside the image (" + Hex(image.Header32(pe::field::kSizeOfImage)) + " bytes)";
}
// Sets the high byte of the 32-bit word at `offset` of the file to 0x40: a quarter of the address
// space away.
uint32_t Far(std::string& bytes, uint32_t offset)
{
    bytes[offset + 3] = 0x40;
    return pe::Get32(bytes, offset);
}

const Broken kBroken[] = {
    {"ImportDirectoryOutside",
     [](const pe::File& f, std::string& b) {
         uint32_t rva = Far(b, f.NtOffset() + Directory(pe::kImportDirectory));
         return "its import directory at " + Hex(rva) + " (" + std::to_string(f.Directory(pe::kImportDirectory).size) +
                " bytes) " + Outside(f);
     }},
    {"ExportDirectoryTooLong",
     [](const pe::File& f, std::string& b) {
         uint32_t size = Far(b, f.NtOffset() + Directory(pe::kExportDirectory) + 4);
         return "its export directory at " + Hex(f.Directory(pe::kExportDirectory).rva) + " (" + std::to_string(size) +
                " bytes) " + Outside(f);
     }},
    {"EntryPointInData",
     [](const pe::File& f, std::string& b) {
         uint32_t rdata = f.FindSection(".rdata")->virtualAddress;
         pe::Put32(&b, f.NtOffset() + pe::field::kAddressOfEntryPoint, rdata);
         return "its entry point at " + Hex(rdata) + " is not in its code";
     }},
    {"SectionOutside",
     [](const pe::File& f, std::string& b) {
         const pe::Section& reloc = *f.FindSection(".reloc");
         uint32_t table = f.NtOffset() + pe::field::kOptional + f.Header16(pe::field::kSizeOfOptionalHeader);
         uint32_t address = Far(b, table + 40 * static_cast<uint32_t>(&reloc - &f.Sections()[0]) + 12);
         return "section .reloc at " + Hex(address) + " (" +
                Hex(std::max<uint32_t>(reloc.virtualSize, static_cast<uint32_t>(reloc.data.size()))) +
                " bytes) overlaps another or " + Outside(f);
     }},
    {"RelocationOutside",
     [](const pe::File& f, std::string& b) {
         std::vector<uint32_t> targets;
         std::string error;
         EXPECT_TRUE(f.Relocations(&targets, &error)) << error;
         Far(b, At(f, f.Directory(pe::kRelocationDirectory).rva));  // the first block's page
         return "a relocation at " + Hex(targets.at(0) | 0x40000000u) + " " + Outside(f);
     }},
    {"ImportNameOutside",
     [](const pe::File& f, std::string& b) {
         std::string_view descriptor;
         EXPECT_TRUE(f.Read(f.Directory(pe::kImportDirectory).rva, 20, &descriptor));
         std::string dll;
         EXPECT_TRUE(f.ReadString(pe::Get32(descriptor, 12), &dll));
         Far(b, At(f, pe::Get32(descriptor, 0)));  // its first function's name
         return "its imports cannot be read: an import name of " + dll + " is unreadable";
     }},
    {"ResourceDataOutside",
     [](const pe::File& f, std::string& b) {
         // Type, name and language, each the first entry of its table, to the first data entry.
         uint32_t root = f.Directory(pe::kResourceDirectory).rva, table = 0, entry = 0;
         for (int level = 0; level < 3; ++level) {
             EXPECT_TRUE(f.Read32(root + table + 16 + 4, &entry));
             table = entry & 0x7FFFFFFF;
         }
         Far(b, At(f, root + table));
         return "the data of a resource " + Outside(f);
     }},
    {"CutShort",
     [](const pe::File&, std::string& b) {
         b.resize(b.size() - 16);  // as a download that did not finish
         return std::string("not a module: section .reloc's raw data overlaps another's or runs past the file");
     }},
};

void PrintTo(const Broken& c, std::ostream* out) { *out << c.name; }

class BrokenImageTest : public testing::TestWithParam<Broken> {};

TEST_P(BrokenImageTest, IsRefusedBeforeTheLoaderSeesIt)
{
    const Broken& c = GetParam();
    FILE* in = fopen(ModulePath("TAVR_BULB").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string bytes(1u << 20, '\0');
    bytes.resize(fread(bytes.data(), 1, bytes.size(), in));
    fclose(in);
    pe::File image;
    std::string error;
    ASSERT_TRUE(pe::File::Parse(bytes, &image, &error)) << error;
    std::string fault = c.change(image, bytes);
    const std::string module = WorkPath(std::string("broken-") + c.name + ".gau");
    FILE* out = fopen(module.c_str(), "wb");
    ASSERT_NE(out, nullptr) << module;
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    fclose(out);
    const std::string why = fault.starts_with("not a module") ? " is " + fault : " cannot be loaded safely: " + fault;

    std::string output;
    EXPECT_EQ(RunBench("--list " + Quoted(module), output), 2u);
    EXPECT_EQ(output, "panelbench: " + module + why + "\r\n");
    const std::string panel = WriteWorkFile(std::string("broken-") + c.name + ".panel",
                                            "gauge00=" + module.substr(0, module.size() - 4) + "!TAVR_BULB, 0, 0\n");
    const std::string png = WorkPath(std::string("broken-") + c.name + ".png");
    EXPECT_EQ(RunBench(Quoted(panel) + " --render " + Quoted(png), output), 2u);
    EXPECT_EQ(output, "panelbench: " + panel + ": line 1 (gauge00): " + module + why + "\r\n");
    EXPECT_EQ(GetFileAttributesA(png.c_str()), INVALID_FILE_ATTRIBUTES) << png << " was written";
    DeleteFileA(module.c_str());
}

INSTANTIATE_TEST_SUITE_P(LampCopies, BrokenImageTest, testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
