// switch_order_test.cpp - the switch's own steps among the host calls of install and kill, with
// the exact arguments of each registry call: every call is watched on its way to the platform.
#include <sstream>

#include "build_settings.h"
#include "mapping_calls.h"
#include "patched_switch.h"

namespace {

// The registry calls a switch makes, written out with their arguments. The key the module was
// handed is "key"; HKEY_CURRENT_USER is "HKCU".
class SwitchOrderTest : public PatchedSwitchTest<SwitchOrderTest> {
protected:
    void SetUp() override
    {
        // The base is a template given this class as its argument, which is how Current() can hand
        // the static hooks a SwitchOrderTest with its key_ and patches.
        PatchedSwitchTest::SetUp();
        ASSERT_TRUE(mappings_.Applied());
    }

    // Handle values differ from run to run, so the key last created or opened is written as "key"
    // and the expected sequences can be fixed text. Any other handle shows up as its hex value and
    // fails the comparison.
    static std::string Key(HKEY key)
    {
        if (key == HKEY_CURRENT_USER) return "HKCU";
        return key == Current().key_ ? "key" : Hex(key);
    }
    static std::string Text(const char* s) { return s ? s : "null"; }
    // Only whether a pointer was passed is noted, since the address itself differs between runs.
    static std::string Out(const void* p) { return p ? "out" : "null"; }
    // The hooks go into the import table as plain function pointers and so must be static; they
    // reach the recorder and the patches through the running test.
    static ServiceRecorder& Recorder() { return Current().recorder; }

    static LONG WINAPI CreateHook(HKEY parent, LPCSTR subkey, DWORD reserved, LPSTR cls, DWORD options, REGSAM access,
                                  LPSECURITY_ATTRIBUTES security, PHKEY key, LPDWORD disposition)
    {
        std::ostringstream note;
        note << "RegCreateKeyExA(" << Key(parent) << ", " << Text(subkey) << ", " << reserved << ", " << Text(cls)
             << ", " << options << ", " << Hex(access) << ", " << Out(security) << ", " << Out(key) << ", "
             << Out(disposition) << ")";
        // The note is made before the call is passed on, so the sequence keeps the order in which
        // the module made its calls.
        Recorder().Note(note.str());
        LONG result = Current().create_.OriginalAs<decltype(&RegCreateKeyExA)>()(parent, subkey, reserved, cls, options,
                                                                                 access, security, key, disposition);
        // Taken only after the real call has filled it in; from here on Key() writes this handle
        // as "key" in the query and close notes.
        Current().key_ = *key;
        return result;
    }
    static LONG WINAPI OpenHook(HKEY parent, LPCSTR subkey, DWORD options, REGSAM access, PHKEY key)
    {
        Recorder().Note("RegOpenKeyExA(" + Key(parent) + ", " + Text(subkey) + ", " + std::to_string(options) + ", " +
                        std::to_string(access) + ", " + Out(key) + ")");
        LONG result = Current().open_.OriginalAs<decltype(&RegOpenKeyExA)>()(parent, subkey, options, access, key);
        Current().key_ = *key;
        return result;
    }
    static LONG WINAPI QueryHook(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
    {
        // The size must be noted before forwarding, because the real query overwrites it. For a
        // stored value of five bytes the first query is noted with 0 and the second, which passes
        // a buffer, with 5.
        Recorder().Note("RegQueryValueExA(" + Key(key) + ", " + Text(name) + ", " + Out(reserved) + ", " + Out(type) +
                        ", " + (data ? "data" : "null") + ", " + (size ? std::to_string(*size) : "null") + ")");
        return Current().query_.OriginalAs<decltype(&RegQueryValueExA)>()(key, name, reserved, type, data, size);
    }
    static LONG WINAPI SetHook(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
    {
        std::ostringstream bytes;
        // Without the cast a BYTE would be streamed as a character; with it the bytes 1, 0, 0, 0
        // become "1 0 0 0".
        for (DWORD i = 0; i < size; ++i) bytes << (i ? " " : "") << static_cast<int>(data[i]);
        Recorder().Note("RegSetValueExA(" + Key(key) + ", " + Text(name) + ", " + std::to_string(reserved) + ", " +
                        std::to_string(type) + ", [" + bytes.str() + "], " + std::to_string(size) + ")");
        return Current().set_.OriginalAs<decltype(&RegSetValueExA)>()(key, name, reserved, type, data, size);
    }
    static LONG WINAPI CloseHook(HKEY key)
    {
        Recorder().Note("RegCloseKey(" + Key(key) + ")");
        return Current().close_.OriginalAs<decltype(&RegCloseKey)>()(key);
    }
    // Nothing is noted or forwarded here: the switch gets the fixture's own device, so no sound
    // hardware is needed and the creation adds no line to the sequence.
    static HRESULT WINAPI SoundHook(LPCGUID, LPDIRECTSOUND* out, LPUNKNOWN)
    {
        *out = &Current().device;
        return DS_OK;
    }

    HKEY key_ = nullptr;

private:
    // These references are kept so that each hook can call the function it replaced through
    // OriginalAs.
    const ImportPatch& create_ = Patch("advapi32.dll", "RegCreateKeyExA", &CreateHook);
    const ImportPatch& open_ = Patch("advapi32.dll", "RegOpenKeyExA", &OpenHook);
    const ImportPatch& query_ = Patch("advapi32.dll", "RegQueryValueExA", &QueryHook);
    const ImportPatch& set_ = Patch("advapi32.dll", "RegSetValueExA", &SetHook);
    const ImportPatch& close_ = Patch("advapi32.dll", "RegCloseKey", &CloseHook);
    const ImportPatch& sound_ = Patch("dsound.dll", "DirectSoundCreate", &SoundHook);

protected:
    MappingCalls mappings_{host};
};

TEST_F(SwitchOrderTest, InstallReadsTheRegistryThenMapsTheBlockAfterTheHostCalls)
{
    // Five bytes rather than four make the second query's size show that it came from the first
    // one's answer. The position still reads as 1, so the trailing 9 has no effect on it.
    PlantValue(kToggleStateName, REG_BINARY, {1, 0, 0, 0, 9});
    host.Install(0);
    EXPECT_EQ(recorder.Sequence(),
              (std::vector<std::string>{
                  "slot 25",
                  "slot 32",
                  "slot 33",
                  "RegCreateKeyExA(HKCU, SOFTWARE\\TAVR, 0, null, 0, 0x000F003F, null, out, null)",
                  "RegQueryValueExA(key, " + std::string(kToggleStateName) + ", null, out, null, 0)",
                  "RegQueryValueExA(key, " + std::string(kToggleStateName) + ", null, out, data, 5)",
                  "RegCloseKey(key)",
                  "CreateFileMappingA",
                  "MapViewOfFile",
              }));
    ASSERT_EQ(mappings_.creates.size(), 1u);
    const CreateMappingCall& create = mappings_.creates[0];
    // With this handle the mapping is backed by the paging file instead of a file on disk, and its
    // name is what lets others open the same block.
    EXPECT_EQ(create.file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(create.security, nullptr);
    EXPECT_EQ(create.protection, static_cast<DWORD>(PAGE_READWRITE));
    EXPECT_EQ(create.sizeHigh, 0u);
    EXPECT_EQ(create.sizeLow, 4096u);
    EXPECT_EQ(create.name, kToggleStateName);
    ASSERT_EQ(mappings_.maps.size(), 1u);
    EXPECT_EQ(mappings_.maps[0].mapping, create.result);
    EXPECT_EQ(mappings_.maps[0].access, static_cast<DWORD>(FILE_MAP_WRITE));
    // Zero bytes asks for a view that reaches to the end of the mapping.
    EXPECT_EQ(mappings_.maps[0].bytes, 0u);
    EXPECT_EQ(host.Value(), 1.0);
    host.Kill();
}

TEST_F(SwitchOrderTest, KillStoresReleasesAndUnmapsBeforeTheHostCalls)
{
    host.Install(0);
    host.Initialize();
    host.Click();
    // Drops the notes of install, initialise and click, including the playing of the sound, so
    // that the list below holds the steps of kill alone.
    recorder.Clear();
    host.Kill();
    // The settings start without a stored value, so the lever is down and one click takes it to 1,
    // stored as the four bytes 1 0 0 0 with type 3, REG_BINARY. The position is written before the
    // view of the block is unmapped.
    EXPECT_EQ(recorder.Sequence(), (std::vector<std::string>{
                                       "RegOpenKeyExA(HKCU, SOFTWARE\\TAVR, 0, 2, out)",
                                       "RegSetValueExA(key, " + std::string(kToggleStateName) + ", 0, 3, [1 0 0 0], 4)",
                                       "RegCloseKey(key)",
                                       "buffer.Release",
                                       "UnmapViewOfFile",
                                       "slot 34",
                                       "slot 31",
                                   }));
    ASSERT_EQ(mappings_.unmaps.size(), 1u);
    // The address given back must be the very one that install mapped.
    EXPECT_EQ(mappings_.unmaps[0], mappings_.maps.at(0).result);
}

TEST_F(SwitchOrderTest, ARepeatedInstallReusesTheBlockHandle)
{
    for (int i = 0; i < 3; ++i) {
        host.Install(0);
        host.Kill();
    }
    // The mapping handle outlives kill, while each install maps a view of its own and each kill
    // unmaps it: three cycles give one create, three maps and three unmaps.
    EXPECT_EQ(mappings_.creates.size(), 1u);
    EXPECT_EQ(mappings_.maps.size(), 3u);
    EXPECT_EQ(mappings_.unmaps.size(), 3u);
}

TEST_F(SwitchOrderTest, AClickAfterKillAndANewInstallNeverPlaysTheReleasedBuffer)
{
    host.Install(0);
    host.Initialize();
    host.Kill();
    // The rest of the test only means something once kill has let go of the buffer.
    ASSERT_EQ(buffer.references, 0);
    // Initialise is left out on purpose: install alone makes no new click buffer, so a click now
    // could only reach the released one.
    host.Install(0);
    recorder.Clear();
    host.Click();
    // The first kill stored the lever down, the second install read that 0 back, and the click
    // turns it to 1.
    EXPECT_EQ(host.Value(), 1.0) << "the lever flips all the same";
    EXPECT_THAT(recorder.Sequence(), testing::IsEmpty());
    host.Kill();
}

}  // namespace
