// bench_isolation_test.cpp - the bench's isolated runs in this process: the delivered switch and a
// lamp that follows it, loaded with their imports redirected, meet in a block of the run's own and
// store into a registry key of the run's own, while the real block and value stay as they were; the
// run's key is gone when the run ends, and those of ended runs are removed; which imports a run
// takes over or refuses; how a message box is answered.
#include "bench_test_support.h"
#include "build_settings.h"
#include "isolated_run.h"
#include "message_boxes.h"
#include "module_guards.h"
#include "registry_fixture.h"
#include "shared_block.h"
#include "test_support.h"

namespace {

// Leaves no key of the bench's runs behind, whatever a case planted.
class RunKeys : public testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kPrivateRegistryParent); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kPrivateRegistryParent); }
};

using IsolatedRunTest = RunKeys;

TEST_F(IsolatedRunTest, SwitchAndLampMeetInTheRunsOwnBlockAndStoreInTheRunsOwnKey)
{
    FreshSettings settings;
    const StoredValue live{REG_DWORD, {1, 0, 0, 0}};  // of another type than the switch stores
    PlantValue(kToggleStateName, live.type, live.bytes);
    SharedBlock block(kToggleStateName);  // the real block, as a running host would hold it
    ASSERT_TRUE(block.Ready());
    block.Write(7);

    std::string runKey;
    {
        IsolatedRun run;
        std::string error;
        ASSERT_TRUE(run.Begin(error)) << error;
        runKey = run.RegistryPath();
        EXPECT_TRUE(KeyExists(runKey));
        GaugeHost toggle, lamp;
        GuardedModules guarded({.isolation = &run, .boxes = nullptr});  // let go before the hosts unload
        ASSERT_TRUE(toggle.Load(ModulePath("TAVR_TOGGLE"))) << toggle.Error();
        ASSERT_TRUE(lamp.Load(VariantPath(kToggleStateName, "TAVR_BULB"))) << lamp.Error();
        ASSERT_TRUE(guarded.Guard(toggle.Module(), error)) << error;
        ASSERT_TRUE(guarded.Guard(lamp.Module(), error)) << error;

        toggle.Install(0);
        lamp.Install(0);
        lamp.Initialize();
        toggle.Initialize();
        // The run's registry starts empty: the lever down, not at the stored 1, nor at the block's 7.
        EXPECT_EQ(toggle.Value(), 0.0);
        EXPECT_EQ(lamp.Value(), 0.0);
        toggle.Click();
        EXPECT_EQ(toggle.Value(), 1.0);
        EXPECT_EQ(lamp.Value(), 1.0) << "the lamp does not follow the switch inside the run";
        EXPECT_EQ(block.Read(), 7) << "the run wrote the real block";
        toggle.Kill();
        lamp.Kill();
        EXPECT_EQ(ReadValue(kToggleStateName, runKey + "\\HKEY_CURRENT_USER\\SOFTWARE\\TAVR"),
                  (StoredValue{REG_BINARY, {1, 0, 0, 0}}))
            << "the kill did not store into the run's key";
        EXPECT_EQ(ReadValue(kToggleStateName), live);
    }
    EXPECT_FALSE(KeyExists(runKey)) << "the run left its key behind";
    EXPECT_FALSE(KeyExists(kPrivateRegistryParent)) << "the last run left the parent key behind";
    EXPECT_EQ(ReadValue(kToggleStateName), live);
    EXPECT_EQ(block.Read(), 7);
}

TEST_F(IsolatedRunTest, OneRunAtATime)
{
    IsolatedRun first, second;
    std::string error;
    ASSERT_TRUE(first.Begin(error)) << error;
    EXPECT_FALSE(second.Begin(error));
    EXPECT_EQ(error, "another isolated run of this process is going on");
}

void PlantKey(const std::string& name)
{
    HKEY key = nullptr;
    std::string path = std::string(kPrivateRegistryParent) + "\\" + name;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "left", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4);
    RegCloseKey(key);
}

TEST_F(IsolatedRunTest, TheKeysOfEndedRunsAreRemovedAndOthersLeftAlone)
{
    const std::string parent = kPrivateRegistryParent;
    // A process id no process has, this process's id with another start time, and a name that is
    // not a run's.
    const std::string ended = "4294967292-1d00000000000000";
    const std::string reused = std::to_string(GetCurrentProcessId()) + "-0";
    const std::string foreign = "not a run";
    for (const std::string& name : {ended, reused, foreign}) PlantKey(name);
    {
        IsolatedRun run;
        std::string error;
        ASSERT_TRUE(run.Begin(error)) << error;
        EXPECT_FALSE(KeyExists(parent + "\\" + ended));
        EXPECT_FALSE(KeyExists(parent + "\\" + reused));
        EXPECT_TRUE(KeyExists(parent + "\\" + foreign));
        EXPECT_TRUE(KeyExists(run.RegistryPath()));
    }
    // The parent stays while a key of another's is in it.
    EXPECT_TRUE(KeyExists(parent + "\\" + foreign));
}

struct ImportCase {
    const char* dll;
    const char* function;
    bool reaches;  // the registry or named mappings
};

const ImportCase kImports[] = {
    {.dll = "ADVAPI32.dll", .function = "RegCreateKeyExA", .reaches = true},
    {.dll = "advapi32.dll", .function = "RegDeleteValueA", .reaches = true},
    {.dll = "ADVAPI32.dll", .function = "RegOpenCurrentUser", .reaches = true},
    {.dll = "ADVAPI32.dll", .function = "RegisterEventSourceA", .reaches = false},
    {.dll = "KERNEL32.dll", .function = "RegGetValueA", .reaches = true},
    {.dll = "kernelbase.dll", .function = "RegSetKeyValueW", .reaches = true},
    {.dll = "api-ms-win-core-registry-l1-1-0.dll", .function = "RegQueryValueExW", .reaches = true},
    {.dll = "KERNEL32.dll", .function = "CreateFileMappingW", .reaches = true},
    {.dll = "KERNEL32.dll", .function = "OpenFileMappingA", .reaches = true},
    {.dll = "KERNEL32.dll", .function = "CreateFileMappingNumaA", .reaches = true},
    {.dll = "KERNEL32.dll", .function = "MapViewOfFile", .reaches = false},
    {.dll = "KERNEL32.dll", .function = "CreateFileA", .reaches = false},
    {.dll = "ntdll.dll", .function = "NtOpenKey", .reaches = true},
    {.dll = "ntdll.dll", .function = "NtCreateSection", .reaches = true},
    {.dll = "ntdll.dll", .function = "RtlWriteRegistryValue", .reaches = true},
    {.dll = "ntdll.dll", .function = "NtClose", .reaches = false},
    {.dll = "SHLWAPI.dll", .function = "SHGetValueA", .reaches = true},
    {.dll = "shlwapi.dll", .function = "SHDeleteKeyA", .reaches = true},
    {.dll = "shlwapi.dll", .function = "PathFindFileNameA", .reaches = false},
    {.dll = "USER32.dll", .function = "RegisterClassA", .reaches = false},
    {.dll = "USER32.dll", .function = "MessageBoxA", .reaches = false},
    {.dll = "dsound.dll", .function = "DirectSoundCreate", .reaches = false},
};

TEST(IsolatedImportTest, EveryFunctionThatReachesTheRegistryOrANamedMappingIsKnownAsSuch)
{
    for (const ImportCase& c : kImports) {
        EXPECT_EQ(ReachesRegistryOrBlocks(c.dll, c.function), c.reaches) << c.dll << " " << c.function;
    }
}

TEST_F(IsolatedRunTest, AModuleThatImportsARegistryFunctionTheRunDoesNotRedirectIsRefused)
{
    // Wine's shlwapi.dll imports the wide registry functions, which no delivered module does.
    HMODULE shlwapi = LoadLibraryA("shlwapi.dll");
    ASSERT_NE(shlwapi, nullptr);
    IsolatedRun run;
    std::string error;
    ASSERT_TRUE(run.Begin(error)) << error;
    {
        GuardedModules guarded({.isolation = &run, .boxes = nullptr});
        EXPECT_FALSE(guarded.Guard(shlwapi, error));
    }
    EXPECT_TRUE(error.starts_with("imports Reg")) << error;
    EXPECT_TRUE(error.ends_with(", which the bench does not redirect, so the run could not keep the registry and the "
                                "state blocks to itself"))
        << error;
    FreeLibrary(shlwapi);
}

struct BoxCase {
    UINT style;
    int answer;
    const char* button;
};

// A box is answered with its default button: the first unless MB_DEFBUTTON2 to 4 names another
// that the box has.
const BoxCase kBoxes[] = {
    {.style = MB_OK, .answer = IDOK, .button = "OK"},
    {.style = MB_OK | MB_ICONERROR, .answer = IDOK, .button = "OK"},
    {.style = MB_OKCANCEL, .answer = IDOK, .button = "OK"},
    {.style = MB_OKCANCEL | MB_DEFBUTTON2, .answer = IDCANCEL, .button = "Cancel"},
    {.style = MB_YESNO, .answer = IDYES, .button = "Yes"},
    {.style = MB_YESNO | MB_DEFBUTTON2, .answer = IDNO, .button = "No"},
    {.style = MB_YESNO | MB_DEFBUTTON3, .answer = IDYES, .button = "Yes"},
    {.style = MB_YESNOCANCEL | MB_DEFBUTTON3, .answer = IDCANCEL, .button = "Cancel"},
    {.style = MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, .answer = IDRETRY, .button = "Retry"},
    {.style = MB_RETRYCANCEL, .answer = IDRETRY, .button = "Retry"},
    {.style = MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, .answer = IDCONTINUE, .button = "Continue"},
    {.style = 7, .answer = IDOK, .button = "OK"},  // no such set of buttons
};

TEST(MessageBoxAnswerTest, IsTheDefaultButtonAndTheRecordSaysWhatTheBoxSaid)
{
    MessageBoxAnswers answers;
    for (const BoxCase& c : kBoxes) {
        EXPECT_EQ(answers.Record(nullptr, "text", "caption", c.style), c.answer) << "style " << Hex(c.style);
        EXPECT_EQ(answers.Take(), std::vector<std::string>{"message box \"text\" (caption \"caption\", owner none) "
                                                           "answered " +
                                                           std::string(c.button)})
            << "style " << Hex(c.style);
    }
    answers.Record(reinterpret_cast<HWND>(0x1002A), "a \"quote\"\r\n\ttab \\ \x01", "", MB_OK);
    answers.Record(nullptr, "second", "two", MB_OK);
    EXPECT_EQ(answers.Take(),
              (std::vector<std::string>{"message box \"a \\\"quote\\\"\\r\\n\\ttab \\\\ \\x01\" (caption \"\", owner "
                                        "window 0x0001002A) answered OK",
                                        "message box \"second\" (caption \"two\", owner none) answered OK"}));
    EXPECT_EQ(answers.Take(), std::vector<std::string>());
}

}  // namespace
