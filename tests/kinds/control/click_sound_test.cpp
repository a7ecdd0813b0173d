// click_sound_test.cpp - the switch's click in the loaded module: what initialise builds and in which
// order, what a click and a kill do, the one sound device, and every way building the click fails.
// The module's DirectSound is a recording proxy handed back by its patched DirectSoundCreate; its
// resource and path calls are recorded on their way to the platform.
#include <algorithm>
#include <functional>

#include "click_sound.h"
#include "patched_switch.h"
#include "pe_image.h"

namespace {

const HWND kOwner = reinterpret_cast<HWND>(0x00C0FFEE);
const std::vector<std::string> kRewindAndPlay = {"buffer.SetCurrentPosition(0)", "buffer.Play(0, 0, 0)"};

std::string ResourceName(LPCSTR name)
{
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name);
}

std::string FileOf(HMODULE module)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}

// What the patched imports answer and what they saw.
struct Platform {
    HRESULT createResult = DS_OK;  // of DirectSoundCreate; DS_OK hands out the proxy device
    bool realDevice = false;       // ask the real DirectSoundCreate instead of the proxy
    HRESULT realResult = S_OK;     // what the real one answered
    bool findFails = false;        // FindResourceA finds nothing
    HWND activeWindow = kOwner;
    std::string fillPath;                  // when set, GetModuleFileNameA answers with this path
    std::vector<HMODULE> pathHandles;      // handles GetModuleFileNameA was asked about
    std::vector<std::string> handleNames;  // names GetModuleHandleA was asked about
    HRSRC found = nullptr;
    HGLOBAL loaded = nullptr;
};

class ClickTest : public PatchedSwitchTest<ClickTest> {
protected:
    void SetUp() override
    {
        PatchedSwitchTest::SetUp();
        if (HasFatalFailure()) return;
        host.Install(0);  // the click area is known from install on
        recorder.Clear();
    }

    // Everything initialise does when nothing fails, owned by `owner`.
    std::vector<std::string> FullBuild(HWND owner = kOwner) const
    {
        return {"slot 26",
                "GetActiveWindow",
                "GetModuleFileNameA(module, 255)",
                "DirectSoundCreate(null, out, null)",
                "device.SetCooperativeLevel(" + Hex(owner) + ", 1)",
                "GetModuleHandleA(" + FileOf(host.Module()) + ")",
                "FindResourceA(module, KLICK, WAV)",
                "LoadResource(module, found)",
                "LockResource(loaded)",
                "SizeofResource(module, found)",
                "device.CreateSoundBuffer(descriptor, out, null)",
                "buffer.Lock(0, 1534, flags 0)",
                "buffer.Unlock(first, 1534, null, 0)",
                "device.SetSpeakerConfig(4)",
                "buffer.GetCaps(size 20)"};
    }
    // The first calls of FullBuild, up to and including the one that starts with `last`.
    std::vector<std::string> BuildUpTo(const std::string& last) const
    {
        std::vector<std::string> all = FullBuild();
        auto end = std::find_if(all.begin(), all.end(), [&](const std::string& s) { return s.rfind(last, 0) == 0; });
        EXPECT_NE(end, all.end()) << last;
        return {all.begin(), end == all.end() ? end : end + 1};
    }
    std::vector<std::string> Sequence() const { return recorder.Sequence(); }
    size_t Count(const std::string& prefix) const
    {
        return std::count_if(recorder.Sequence().begin(), recorder.Sequence().end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    int32_t Click()
    {
        int32_t result = -1;
        EXPECT_TRUE(host.Click(0, 0, &result));
        return result;
    }
    std::string Name(HMODULE module) const { return module == host.Module() ? "module" : Hex(module); }

    static HRESULT WINAPI DirectSoundCreateHook(LPCGUID guid, LPDIRECTSOUND* out, LPUNKNOWN outer)
    {
        recorder_().Note("DirectSoundCreate(" + std::string(guid ? Hex(guid) : "null") + ", " + (out ? "out" : "null") +
                         ", " + (outer ? Hex(outer) : "null") + ")");
        Platform& p = Current().platform;
        if (p.realDevice) {
            p.realResult = Current().create_.OriginalAs<decltype(&DirectSoundCreate)>()(guid, out, outer);
            return p.realResult;
        }
        if (FAILED(p.createResult)) {
            if (out) *out = nullptr;
            return p.createResult;
        }
        *out = &Current().device;
        return p.createResult;
    }
    static HWND WINAPI GetActiveWindowHook()
    {
        recorder_().Note("GetActiveWindow");
        return Current().platform.activeWindow;
    }
    static DWORD WINAPI GetModuleFileNameAHook(HMODULE module, LPSTR path, DWORD size)
    {
        recorder_().Note("GetModuleFileNameA(" + Current().Name(module) + ", " + std::to_string(size) + ")");
        Platform& p = Current().platform;
        p.pathHandles.push_back(module);
        if (!p.fillPath.empty()) {
            // As the platform of the host's era: a path that fits is terminated, a longer one is cut
            // to the size given, unterminated, and the size comes back.
            const DWORD length = static_cast<DWORD>(p.fillPath.size());
            const DWORD written = std::min(size, length);
            std::copy_n(p.fillPath.begin(), written, path);
            if (length < size) path[length] = '\0';
            return written;
        }
        // The path of the loaded module, whatever handle was passed: the handle is checked apart.
        return Current().fileName_.OriginalAs<decltype(&GetModuleFileNameA)>()(Current().host.Module(), path, size);
    }
    static HMODULE WINAPI GetModuleHandleAHook(LPCSTR name)
    {
        recorder_().Note("GetModuleHandleA(" + std::string(name ? name : "null") + ")");
        Current().platform.handleNames.push_back(name ? name : "null");
        return Current().moduleHandle_.OriginalAs<decltype(&GetModuleHandleA)>()(name);
    }
    static HRSRC WINAPI FindResourceAHook(HMODULE module, LPCSTR name, LPCSTR type)
    {
        recorder_().Note("FindResourceA(" + Current().Name(module) + ", " + ResourceName(name) + ", " +
                         ResourceName(type) + ")");
        if (Current().platform.findFails) return nullptr;
        Current().platform.found = Current().find_.OriginalAs<decltype(&FindResourceA)>()(module, name, type);
        return Current().platform.found;
    }
    static HGLOBAL WINAPI LoadResourceHook(HMODULE module, HRSRC resource)
    {
        recorder_().Note("LoadResource(" + Current().Name(module) + ", " +
                         (resource == Current().platform.found ? "found" : Hex(resource)) + ")");
        Current().platform.loaded = Current().load_.OriginalAs<decltype(&LoadResource)>()(module, resource);
        return Current().platform.loaded;
    }
    static LPVOID WINAPI LockResourceHook(HGLOBAL loaded)
    {
        recorder_().Note("LockResource(" + std::string(loaded == Current().platform.loaded ? "loaded" : Hex(loaded)) +
                         ")");
        return Current().lock_.OriginalAs<decltype(&LockResource)>()(loaded);
    }
    static DWORD WINAPI SizeofResourceHook(HMODULE module, HRSRC resource)
    {
        recorder_().Note("SizeofResource(" + Current().Name(module) + ", " +
                         (resource == Current().platform.found ? "found" : Hex(resource)) + ")");
        return Current().size_.OriginalAs<decltype(&SizeofResource)>()(module, resource);
    }
    static LPVOID WINAPI HeapAllocHook(HANDLE heap, DWORD flags, SIZE_T bytes)
    {
        recorder_().Note("HeapAlloc");
        return Current().heapAlloc_.OriginalAs<decltype(&HeapAlloc)>()(heap, flags, bytes);
    }
    static BOOL WINAPI HeapFreeHook(HANDLE heap, DWORD flags, LPVOID block)
    {
        recorder_().Note("HeapFree");
        return Current().heapFree_.OriginalAs<decltype(&HeapFree)>()(heap, flags, block);
    }
    static ServiceRecorder& recorder_() { return Current().recorder; }

    Platform platform;

private:
    const ImportPatch& create_ = Patch("dsound.dll", "DirectSoundCreate", &DirectSoundCreateHook);
    const ImportPatch& active_ = Patch("user32.dll", "GetActiveWindow", &GetActiveWindowHook);
    const ImportPatch& fileName_ = Patch("kernel32.dll", "GetModuleFileNameA", &GetModuleFileNameAHook);
    const ImportPatch& moduleHandle_ = Patch("kernel32.dll", "GetModuleHandleA", &GetModuleHandleAHook);
    const ImportPatch& find_ = Patch("kernel32.dll", "FindResourceA", &FindResourceAHook);
    const ImportPatch& load_ = Patch("kernel32.dll", "LoadResource", &LoadResourceHook);
    const ImportPatch& lock_ = Patch("kernel32.dll", "LockResource", &LockResourceHook);
    const ImportPatch& size_ = Patch("kernel32.dll", "SizeofResource", &SizeofResourceHook);
    const ImportPatch& heapAlloc_ = Patch("kernel32.dll", "HeapAlloc", &HeapAllocHook);
    const ImportPatch& heapFree_ = Patch("kernel32.dll", "HeapFree", &HeapFreeHook);
};

TEST_F(ClickTest, InitialiseBuildsTheClickInOrder)
{
    host.Initialize();
    EXPECT_EQ(Sequence(), FullBuild());
    EXPECT_EQ(platform.pathHandles, std::vector<HMODULE>{host.Module()}) << "the instance handle DllMain stored";
    EXPECT_EQ(buffer.references, 1) << "the module keeps the one reference it was handed";
    EXPECT_EQ(device.references, 1);
    EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
}

TEST_F(ClickTest, DescribesTheBufferByTheResourceInPlace)
{
    DWORD imageSize = 0;
    const uint8_t* image = ClickWaveImage(host.Module(), &imageSize);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(imageSize, 1590u);

    host.Initialize();
    const DSBUFFERDESC1& d = device.descriptor;
    EXPECT_EQ(d.dwSize, 20u);
    EXPECT_EQ(d.dwFlags, 0x000100E2u);
    EXPECT_EQ(d.dwBufferBytes, kClickSampleBytes);
    EXPECT_EQ(d.dwReserved, 0u);
    // The "fmt " body inside the module's own resource image, not a copy.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(d.lpwfxFormat), image + 20) << "image at " << Hex(image);
    EXPECT_TRUE(InsideImage(host.Module(), d.lpwfxFormat, 16));
    EXPECT_EQ(buffer.capsSize, 20u);
}

TEST_F(ClickTest, CopiesTheSamplesIntoThePartsLockHandsOut)
{
    const uint8_t* samples = ClickWaveImage(host.Module()) + 56;
    struct LockCase {
        const char* name;
        DWORD firstPart, secondStart, secondPart;  // as in ProxyBuffer; firstPart 0 means the whole buffer
    };
    const LockCase cases[] = {
        {.name = "the whole buffer as one part", .firstPart = 0, .secondStart = 0, .secondPart = 0},
        {.name = "two parts", .firstPart = 1000, .secondStart = 1000, .secondPart = 534},
        {.name = "a one-byte second part", .firstPart = 1533, .secondStart = 1533, .secondPart = 1},
        {.name = "a second part elsewhere", .firstPart = 600, .secondStart = 900, .secondPart = 634},
        {.name = "a first part shorter than asked for, no second", .firstPart = 600, .secondStart = 0, .secondPart = 0},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        buffer = ProxyBuffer(kClickSampleBytes, recorder);
        buffer.firstPart = c.firstPart;
        buffer.secondStart = c.secondStart;
        buffer.secondPart = c.secondPart;
        recorder.Clear();
        host.Initialize();

        const DWORD first = c.firstPart ? c.firstPart : kClickSampleBytes;
        std::vector<uint8_t> expected(kClickSampleBytes, 0xBD);
        std::copy_n(samples, first, expected.begin());
        std::copy_n(samples + first, c.secondPart, expected.begin() + c.secondStart);
        EXPECT_EQ(buffer.storage, expected);
        const std::string unlock = "buffer.Unlock(first, " + std::to_string(first) + ", " +
                                   (c.secondPart ? "second" : "null") + ", " + std::to_string(c.secondPart) + ")";
        EXPECT_EQ(Count(unlock), 1u) << unlock;
        host.Kill();
    }
}

// A click costs one rewind and one Play on the buffer: no device call, no resource lookup, no
// copy and no heap call (the module's heap imports are watched too): any would show in the sequence.
TEST_F(ClickTest, AClickRewindsAndPlaysAndDoesNothingElse)
{
    host.Initialize();
    for (int click = 0; click < 3; ++click) {
        recorder.Clear();
        EXPECT_EQ(Click(), 0);
        EXPECT_EQ(Sequence(), kRewindAndPlay) << "click " << click;
    }
    EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
}

TEST_F(ClickTest, KillReleasesTheBufferAndLaterClicksAreSilent)
{
    host.Initialize();
    recorder.Clear();
    host.Kill();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"buffer.Release", "slot 34", "slot 31"}));
    EXPECT_EQ(buffer.references, 0);

    recorder.Clear();
    EXPECT_EQ(Click(), 0);
    host.Kill();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"slot 34", "slot 31"})) << "a released buffer is never used again";
}

TEST_F(ClickTest, AClickBeforeInitialiseFlipsSilently)
{
    EXPECT_EQ(Click(), 0);
    EXPECT_THAT(Sequence(), testing::IsEmpty());
    EXPECT_EQ(host.Value(), 1.0);
}

// One device serves every initialise of the loaded module; each cycle still makes its own buffer
// and tells the device its owner window, also when there is none.
TEST_F(ClickTest, KeepsOneDeviceAcrossCycles)
{
    const HWND windows[] = {kOwner, nullptr, reinterpret_cast<HWND>(0x00010020)};
    for (HWND window : windows) {
        SCOPED_TRACE(Hex(window));
        buffer.references = 1;
        platform.activeWindow = window;
        recorder.Clear();
        host.Initialize();
        EXPECT_EQ(Count("device.SetCooperativeLevel(" + Hex(window) + ", 1)"), 1u);
        EXPECT_EQ(Count("device.CreateSoundBuffer"), 1u);
        EXPECT_EQ(Count("DirectSoundCreate"), window == kOwner ? 1u : 0u);
        EXPECT_EQ(Click(), 0);
        host.Kill();
        EXPECT_EQ(buffer.references, 0);
    }
    EXPECT_EQ(device.references, 1) << "the device is never released";
}

TEST_F(ClickTest, AsksForADeviceAgainAfterOneFailed)
{
    platform.createResult = E_INVALIDARG;
    host.Initialize();
    EXPECT_EQ(Sequence(), BuildUpTo("DirectSoundCreate"));
    host.Kill();

    platform.createResult = DS_OK;
    recorder.Clear();
    host.Initialize();
    EXPECT_EQ(Sequence(), FullBuild());
}

// DllMain's handle is the one initialise asks the module's file name for.
TEST_F(ClickTest, NamesItsFileByTheHandleDllMainStored)
{
    HMODULE module = host.Module();
    const uint8_t* entry =
        reinterpret_cast<const uint8_t*>(module) + NtHeaders(module)->OptionalHeader.AddressOfEntryPoint;
    const uint32_t fake = 0x12340000;
    EXPECT_EQ(CallStdcall(entry, {fake, DLL_THREAD_ATTACH, 0}).value, 1u);
    host.Initialize();
    host.Kill();
    EXPECT_EQ(CallStdcall(entry, {Word(module), DLL_THREAD_ATTACH, 0}).value, 1u);
    host.Initialize();
    EXPECT_EQ(platform.pathHandles, (std::vector<HMODULE>{reinterpret_cast<HMODULE>(fake), module}));
}

// The module's path buffer, found by the path a first initialise put into its writable data.
char* ModulePathBuffer(HMODULE module)
{
    const std::string path = FileOf(module);
    const IMAGE_NT_HEADERS32* nt = NtHeaders(module);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (!(section->Characteristics & IMAGE_SCN_MEM_WRITE)) continue;
        char* begin = reinterpret_cast<char*>(module) + section->VirtualAddress;
        char* end = begin + section->Misc.VirtualSize;
        char* found = std::search(begin, end, path.c_str(), path.c_str() + path.size() + 1);
        if (found != end) return found;
    }
    return nullptr;
}

// A path that fits the 255 characters finds the module by that path, as always; one that fills
// them may have been cut short, so the module's own handle finds the click instead, and the buffer
// stays terminated whatever the byte after it held. The paths here name no loaded module, so a
// lookup by path searches the host's own file, which has no click.
TEST_F(ClickTest, APathThatFitsFindsTheModuleByItAndALongerOneByItsOwnHandle)
{
    host.Initialize();
    host.Kill();
    char* modulePath = ModulePathBuffer(host.Module());
    ASSERT_NE(modulePath, nullptr);
    struct PathCase {
        size_t length;
        bool byPath;
    };
    for (const PathCase& c : {PathCase{254, true}, PathCase{255, false}, PathCase{256, false}, PathCase{300, false}}) {
        SCOPED_TRACE("a path of " + std::to_string(c.length));
        modulePath[255] = 'B';
        platform.handleNames.clear();
        platform.fillPath = std::string(c.length, 'A');
        host.Install(0);
        recorder.Clear();
        host.Initialize();
        EXPECT_EQ(modulePath[255], '\0');
        std::vector<std::string> expected = FullBuild();
        expected.erase(std::find(expected.begin(), expected.end(), "DirectSoundCreate(null, out, null)"));
        auto lookup = std::find(expected.begin(), expected.end(), "GetModuleHandleA(" + FileOf(host.Module()) + ")");
        if (c.byPath) {
            *lookup = "GetModuleHandleA(" + platform.fillPath + ")";
            expected.erase(lookup + 2, expected.end());
            expected.back() = "FindResourceA(" + Hex(nullptr) + ", KLICK, WAV)";
        } else {
            expected.erase(lookup);
        }
        EXPECT_EQ(Sequence(), expected);
        recorder.Clear();
        EXPECT_EQ(Click(), 0);
        EXPECT_EQ(Sequence(), c.byPath ? std::vector<std::string>{} : kRewindAndPlay);
        host.Kill();
    }
}

// A second initialise without a kill gives back the first one's buffer before it asks for its own,
// so that the module never holds two; the kill then gives back the second, and only that.
TEST_F(ClickTest, ARepeatedInitialiseGivesBackTheEarlierClickFirst)
{
    host.Initialize();
    ProxyBuffer second(kClickSampleBytes, recorder);
    device.buffer = &second;
    recorder.Clear();
    host.Initialize();
    std::vector<std::string> expected = FullBuild();
    expected.erase(std::find(expected.begin(), expected.end(), "DirectSoundCreate(null, out, null)"));
    expected.insert(expected.begin() + 1, "buffer.Release");
    EXPECT_EQ(Sequence(), expected);
    EXPECT_EQ(buffer.references, 0) << "the first buffer was not given back";
    EXPECT_EQ(second.references, 1);
    host.Kill();
    EXPECT_EQ(buffer.references, 0) << "the first buffer was given back twice";
    EXPECT_EQ(second.references, 0);
    EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
}

// The platform's own DirectSoundCreate, with no sound device in this test run: the switch works
// and is silent.
TEST_F(ClickTest, WithoutASoundDeviceTheSwitchIsSilent)
{
    platform.realDevice = true;
    host.Initialize();
    if (SUCCEEDED(platform.realResult)) {
        host.Kill();
        GTEST_SKIP() << "this machine has a sound device; the silent path cannot be seen here";
    }
    EXPECT_EQ(Sequence(), BuildUpTo("DirectSoundCreate")) << "DirectSoundCreate gave " << Hex(platform.realResult);
    recorder.Clear();
    EXPECT_EQ(Click(), 0);
    EXPECT_EQ(Click(), 0);
    host.Kill();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"slot 34", "slot 31"}));
    EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
}

struct FaultCase {
    const char* name;
    std::function<void(ProxyDevice&, ProxyBuffer&, Platform&)> arrange;
    const char* lastBuildStep;            // where initialise stops; null: it builds everything
    std::vector<std::string> afterBuild;  // what it does after that step
    bool clicks;                          // a buffer is left to click with
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaults[] = {
    {"no sound device",
     [](ProxyDevice&, ProxyBuffer&, Platform& p) { p.createResult = E_INVALIDARG; },
     "DirectSoundCreate",
     {},
     false},
    {"no KLICK resource",
     [](ProxyDevice&, ProxyBuffer&, Platform& p) { p.findFails = true; },
     "FindResourceA",
     {},
     false},
    {"buffer refused",
     [](ProxyDevice& d, ProxyBuffer&, Platform&) { d.results["CreateSoundBuffer"] = E_OUTOFMEMORY; },
     "device.CreateSoundBuffer",
     {},
     false},
    {"Lock fails",
     [](ProxyDevice&, ProxyBuffer& b, Platform&) { b.results["Lock"] = DSERR_INVALIDPARAM; },
     "buffer.Lock",
     {"buffer.Release"},
     false},
    {"ignored results fail",
     [](ProxyDevice& d, ProxyBuffer& b, Platform&) {
         d.results["SetCooperativeLevel"] = DSERR_INVALIDPARAM;
         d.results["SetSpeakerConfig"] = DSERR_UNSUPPORTED;
         b.results["Unlock"] = DSERR_INVALIDPARAM;
         b.results["GetCaps"] = DSERR_INVALIDPARAM;
         b.results["SetCurrentPosition"] = DSERR_INVALIDCALL;
     },
     nullptr,
     {},
     true},
    {"Play fails",
     [](ProxyDevice&, ProxyBuffer& b, Platform&) { b.results["Play"] = DSERR_BUFFERLOST; },
     nullptr,
     {},
     true},
    {"Play answers S_FALSE",
     [](ProxyDevice&, ProxyBuffer& b, Platform&) { b.results["Play"] = S_FALSE; },
     nullptr,
     {},
     true},
};

class ClickFaultTest : public ClickTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(ClickFaultTest, BuildsWhatItCanAndStaysQuietOtherwise)
{
    const FaultCase& c = GetParam();
    c.arrange(device, buffer, platform);
    host.Initialize();
    std::vector<std::string> expected = c.lastBuildStep ? BuildUpTo(c.lastBuildStep) : FullBuild();
    expected.insert(expected.end(), c.afterBuild.begin(), c.afterBuild.end());
    EXPECT_EQ(Sequence(), expected);

    // A click plays once and never retries, whatever Play answered; without a buffer it is silent.
    for (int click = 0; click < 2; ++click) {
        recorder.Clear();
        EXPECT_EQ(Click(), 0);
        EXPECT_EQ(Sequence(), c.clicks ? kRewindAndPlay : std::vector<std::string>{}) << "click " << click;
    }

    recorder.Clear();
    host.Kill();
    std::vector<std::string> kill = {"slot 34", "slot 31"};
    if (c.clicks) kill.insert(kill.begin(), "buffer.Release");
    EXPECT_EQ(Sequence(), kill);
    // Every reference handed out is given back exactly once; the device is kept.
    EXPECT_EQ(buffer.references, device.created ? 0 : 1);
    EXPECT_EQ(device.references, 1);
    EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, ClickFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return TestName(info.param.name); });

// The routines' own answers, which the switch ignores: the same source, built into this program.
TEST(ClickRoutinesTest, PlayClickIsOneExactlyWhenPlayAnswersDsOk)
{
    struct PlayCase {
        HRESULT play;
        uint32_t flags;
        int expected;
    };
    const PlayCase cases[] = {
        {.play = DS_OK, .flags = 0, .expected = 1},   {.play = DS_OK, .flags = DSBPLAY_LOOPING, .expected = 1},
        {.play = S_FALSE, .flags = 0, .expected = 0}, {.play = DSERR_BUFFERLOST, .flags = 0, .expected = 0},
        {.play = E_FAIL, .flags = 0, .expected = 0},
    };
    ServiceRecorder recorder;
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(Hex(static_cast<uint32_t>(c.play)));
        ProxyBuffer buffer(16, recorder);
        buffer.results["Play"] = c.play;
        recorder.Clear();
        EXPECT_EQ(PlayClick(&buffer, c.flags), c.expected);
        EXPECT_EQ(recorder.Sequence(),
                  (std::vector<std::string>{"buffer.SetCurrentPosition(0)",
                                            "buffer.Play(0, 0, " + std::to_string(c.flags) + ")"}));
    }
    EXPECT_EQ(PlayClick(nullptr, 0), 0);
}

TEST(ClickRoutinesTest, FillSoundBufferRefusesWhatItCannotCopy)
{
    ServiceRecorder recorder;
    const uint8_t samples[4] = {1, 2, 3, 4};
    ProxyBuffer buffer(4, recorder);
    recorder.Clear();
    EXPECT_EQ(FillSoundBuffer(nullptr, samples, 4), 0);
    EXPECT_EQ(FillSoundBuffer(&buffer, nullptr, 4), 0);
    EXPECT_EQ(FillSoundBuffer(&buffer, samples, 0), 0);
    EXPECT_THAT(recorder.Sequence(), testing::IsEmpty()) << "no Lock for nothing to copy";

    buffer.results["Lock"] = DSERR_INVALIDCALL;
    EXPECT_EQ(FillSoundBuffer(&buffer, samples, 4), 0);
    EXPECT_EQ(recorder.Sequence(), std::vector<std::string>{"buffer.Lock(0, 4, flags 0)"})
        << "no Unlock after a failed Lock";
    EXPECT_EQ(buffer.storage, std::vector<uint8_t>(4, 0xBD));

    buffer.results.clear();
    EXPECT_EQ(FillSoundBuffer(&buffer, samples, 4), 1);
    EXPECT_EQ(buffer.storage, (std::vector<uint8_t>{1, 2, 3, 4}));

    recorder.Clear();
    ReleaseClick(nullptr);
    ReleaseClick(&buffer);
    EXPECT_EQ(recorder.Sequence(), std::vector<std::string>{"buffer.Release"});
    recorder.Clear();
}

}  // namespace
