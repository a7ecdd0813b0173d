// long_path_test.cpp - the switch clicks wherever Windows can load it from: copies of the module under
// paths of 254 to 259 characters, around the 255 its path buffer takes, each make the click from the
// module's own resource and play it. The sound device is a recording stand-in.
#include <algorithm>

#include "import_patch.h"
#include "pe_image.h"
#include "registry_fixture.h"
#include "sound_proxy.h"
#include "test_support.h"

namespace {

constexpr DWORD kSampleBytes = 1534;
constexpr DWORD kSamplesOffset = 56;  // where the "data" body starts in the shipped KLICK image

// A copy of the switch at a path of exactly `length` characters, in folders made for it under the
// test's work folder; the destructor removes the copy and the folders again.
class ModuleCopy {
public:
    explicit ModuleCopy(size_t length)
    {
        std::string folder = WorkPath("long-path");
        std::replace(folder.begin(), folder.end(), '/', '\\');
        const std::string file = "\\TAVR_TOGGLE.gau";
        if (folder.size() + file.size() + 2 > length) {
            error_ = "the work folder's path is too long already: " + folder;
            return;
        }
        if (!MakeFolder(folder)) return;
        for (size_t remaining = length - folder.size() - file.size(); remaining > 0;) {
            size_t take = std::min<size_t>(remaining, 101);  // "\" and up to 100 characters
            if (remaining - take == 1) --take;               // no single character may be left over
            folder += "\\" + std::string(take - 1, 'd');
            if (!MakeFolder(folder)) return;
            remaining -= take;
        }
        path_ = folder + file;
        if (!CopyFileA(ModulePath("TAVR_TOGGLE").c_str(), path_.c_str(), FALSE)) {
            error_ = "CopyFileA to " + path_ + " failed with " + std::to_string(GetLastError());
            path_.clear();
        }
    }
    ~ModuleCopy()
    {
        if (!path_.empty()) DeleteFileA(path_.c_str());
        for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) RemoveDirectoryA(folder->c_str());
    }
    ModuleCopy(const ModuleCopy&) = delete;
    ModuleCopy& operator=(const ModuleCopy&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    bool MakeFolder(const std::string& folder)
    {
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            folders_.push_back(folder);
            return true;
        }
        if (GetLastError() == ERROR_ALREADY_EXISTS) return true;
        error_ = "CreateDirectoryA(" + folder + ") failed with " + std::to_string(GetLastError());
        return false;
    }

    std::vector<std::string> folders_;
    std::string path_;
    std::string error_;
};

ProxyDevice* g_device = nullptr;
HRESULT WINAPI HandOutTheProxy(LPCGUID, LPDIRECTSOUND* out, LPUNKNOWN)
{
    *out = g_device;
    return DS_OK;
}

class LongPathTest : public testing::TestWithParam<size_t> {
protected:
    void TearDown() override { g_device = nullptr; }
    FreshSettings settings_;
};

TEST_P(LongPathTest, TheClickComesFromTheModulesOwnResource)
{
    const size_t length = GetParam();
    ModuleCopy copy(length);
    ASSERT_FALSE(copy.Path().empty()) << copy.Error();
    ASSERT_EQ(copy.Path().size(), length);
    GaugeHost host;
    ASSERT_TRUE(host.Load(copy.Path())) << host.Error();
    char loaded[MAX_PATH + 1] = {};
    ASSERT_EQ(GetModuleFileNameA(host.Module(), loaded, sizeof loaded), length) << loaded;

    ProxyBuffer buffer(kSampleBytes, host.Recorder());
    ProxyDevice device(host.Recorder());
    device.buffer = &buffer;
    g_device = &device;
    {
        ImportPatch sound(host.Module(), "dsound.dll", "DirectSoundCreate", &HandOutTheProxy);
        ASSERT_TRUE(sound.Applied());
        host.Install(0);
        host.Initialize();
        ServiceRecorder& recorder = host.Recorder();
        ASSERT_EQ(device.created, &buffer) << "no click buffer was made";
        EXPECT_EQ(device.descriptor.dwBufferBytes, kSampleBytes);
        EXPECT_TRUE(InsideImage(host.Module(), device.descriptor.lpwfxFormat, 16)) << "a format from another file";
        const uint8_t* image = ClickWaveImage(host.Module());
        ASSERT_NE(image, nullptr);
        const uint8_t* samples = image + kSamplesOffset;
        EXPECT_TRUE(std::equal(buffer.storage.begin(), buffer.storage.end(), samples)) << "not the module's samples";

        recorder.Clear();
        ASSERT_TRUE(host.Click());
        EXPECT_EQ(recorder.Sequence(),
                  (std::vector<std::string>{"buffer.SetCurrentPosition(0)", "buffer.Play(0, 0, 0)"}));
        host.Kill();
        EXPECT_EQ(buffer.references, 0);
        EXPECT_THAT(recorder.Faults(), testing::IsEmpty());
        recorder.Clear();
    }
    host.Unload();
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPathTest, testing::Values(200, 254, 255, 256, 258, 259),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
