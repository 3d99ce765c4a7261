// The plug-in's entry: selector dispatch, the globals kept in the host's
// handle, revertInfo, and the result word.
#include <chrono>
#include <cstring>
#include <thread>

#include "PluginWorld.h"
#include "tools/editor-host/HostHandles.h"
#include "ui/DisplayChoice.h"
#include "ui/MemoryDisplay.h"
#include "ui/WindowSystem.h"

namespace PluginTests {
namespace {

using namespace PluginHost;
using EditorHost::HostHandleProcs;
using EditorHost::HostSession;
using EditorHost::LiveHandleCount;
using EditorHost::LockedHandleCount;

// Adds nothing to PluginWorld; it only gives these tests their own suite name.
class Globals : public PluginWorld {};

// Sets the format, mip mode, mip levels, ETC1 quality, TGA compression, colour mapping and
// progress flag to fixed values, so a test can check whether the globals kept this choice. The
// encoder, path and source keep whatever a default-constructed ImageOptions holds.
ImageLib::ImageOptions ChosenOptions() {
    ImageLib::ImageOptions options;
    options.format = ImageLib::ETC1_A4;
    options.mipMode = ImageLib::GenerateMipMap;
    options.mipLevels = 4;
    options.etcQuality = ImageLib::Slow;
    options.tgaCompression = 1;
    options.colorCorrection = ImageLib::VOQ_BTM;
    options.showProgress = 1;
    return options;
}

// Compares these ten fields one at a time, so a failure names the field that differs, including
// the encoder pointer and the path and source members.
void ExpectOptionsEqual(const ImageLib::ImageOptions& actual, const ImageLib::ImageOptions& expected) {
    EXPECT_EQ(actual.format, expected.format);
    EXPECT_EQ(actual.mipMode, expected.mipMode);
    EXPECT_EQ(actual.mipLevels, expected.mipLevels);
    EXPECT_EQ(actual.etcQuality, expected.etcQuality);
    EXPECT_EQ(actual.etcEncoder, expected.etcEncoder);
    EXPECT_EQ(actual.tgaCompression, expected.tgaCompression);
    EXPECT_EQ(actual.colorCorrection, expected.colorCorrection);
    EXPECT_EQ(actual.showProgress, expected.showProgress);
    EXPECT_EQ(actual.path, expected.path);
    EXPECT_EQ(actual.source, expected.source);
}

// About runs without ever creating the globals. Afterwards the data word is still zero and no host
// handle remains live.
TEST_F(Globals, AboutNeedsNoGlobalsAndLeavesTheDataWordAlone) {
    // The About box is modal: a person closes it from outside the host's thread.
    ASSERT_TRUE(WindowSystem::UseMemoryDisplay());
    // Polls up to 500 times, 10 ms apart (about five seconds in all), for a visible window
    // captioned About. It presses Escape on it and stops once the key press reports success.
    std::thread person([] {
        for (int i = 0; i < 500; ++i) {
            WindowSystem::HWND box = WindowSystem::MemoryDisplay::FindWindowByCaption("About");
            if (box != nullptr && WindowSystem::IsWindowVisible(box) &&
                WindowSystem::MemoryDisplay::PressKey(WindowSystem::VK_ESCAPE))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    HostSession session(CallPlugin, nullptr);
    session.About();
    // About() returns only once the box has closed, so the join waits for a thread that has
    // already pressed its key.
    person.join();
    EXPECT_EQ(session.DataWord(), 0);
    EXPECT_EQ(LiveHandleCount(), 0);
}

// The first ReadPrepare allocates a handle exactly the size of PluginGlobals and fills it with
// defaults. A later call reuses that same handle, so one handle stays live, and keeps the options
// set in between.
TEST_F(Globals, FirstCallCreatesDefaultsAndLaterCallsKeepTheChosenOptions) {
    HostSession session(CallPlugin, nullptr);
    EXPECT_EQ(session.Call(formatSelectorReadPrepare), noErr);
    const Handle handle = session.DataWord();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(HostHandleProcs().getSizeProc(handle), static_cast<int32_t>(sizeof(FormatPlugin::PluginGlobals)));
    // The globals are unlocked before the call returns to the host.
    EXPECT_EQ(LockedHandleCount(), 0);

    // The plug-in's defaults differ from a default-constructed ImageOptions only in format and
    // ETC1 quality.
    ImageLib::ImageOptions defaults;
    defaults.format = ImageLib::RGB8;
    defaults.etcQuality = ImageLib::MediumPerceptual;
    const FormatPlugin::PluginGlobals first = GlobalsOf(session);
    EXPECT_EQ(first.image, nullptr);
    ExpectOptionsEqual(first.options, defaults);

    // SetOptions writes into the globals held in the handle. EstimatePrepare must then leave them
    // as written rather than reset them to defaults.
    SetOptions(session, ChosenOptions());
    EXPECT_EQ(session.Call(formatSelectorEstimatePrepare), noErr);
    EXPECT_EQ(session.DataWord(), handle);
    EXPECT_EQ(LiveHandleCount(), 1);
    EXPECT_EQ(LockedHandleCount(), 0);
    ExpectOptionsEqual(GlobalsOf(session).options, ChosenOptions());
}

// When the record's revertInfo holds saved globals, ReadPrepare copies their options into the new
// globals in place of DefaultGlobals.
TEST_F(Globals, RevertInfoIsCopiedInsteadOfTheDefaults) {
    FormatPlugin::PluginGlobals saved = FormatPlugin::DefaultGlobals();
    saved.options = ChosenOptions();
    HostSession session(CallPlugin, nullptr);
    session.Record().revertInfo = EditorHost::NewHandleWithBytes(&saved, sizeof saved);
    EXPECT_EQ(session.Call(formatSelectorReadPrepare), noErr);
    ExpectOptionsEqual(GlobalsOf(session).options, ChosenOptions());
    EXPECT_EQ(LockedHandleCount(), 0);
}

// Saved globals from another session hold an image pointer and an encoder that mean nothing in
// this one, plus values outside the accepted ranges and strings set in the path and source fields.
TEST_F(Globals, RevertInfoFromAnotherSessionLosesItsPointersAndValuesOutOfRange) {
    FormatPlugin::PluginGlobals saved = FormatPlugin::DefaultGlobals();
    // Static, so the pointers made from it are stable, non-null addresses that are not an image or
    // an encoder.
    static int foreign = 0;
    saved.image = reinterpret_cast<ImageLib::CImage*>(&foreign);
    saved.options = ChosenOptions();
    saved.options.format = ImageLib::ETC1_AUTO;  // no name the converter's command takes
    saved.options.etcQuality = static_cast<ImageLib::EtcQuality>(6);
    saved.options.colorCorrection = static_cast<ImageLib::ColorCorrection>(-1);
    saved.options.mipLevels = 11;
    saved.options.path = "left over";
    saved.options.source = "left over";
    saved.options.etcEncoder = reinterpret_cast<ImageLib::EtcEncoderFunc>(&foreign);
    HostSession session(CallPlugin, nullptr);
    session.Record().revertInfo = EditorHost::NewHandleWithBytes(&saved, sizeof saved);
    ASSERT_EQ(session.Call(formatSelectorReadPrepare), noErr);

    // The expected result is the chosen options with these changes: format and ETC1 quality back
    // at their defaults, colour mapping NONE, and 11 mip levels brought to 0. The encoder, path
    // and source are expected to equal ChosenOptions, which leaves them at ImageOptions' defaults.
    ImageLib::ImageOptions expected = ChosenOptions();
    expected.format = ImageLib::RGB8;
    expected.etcQuality = ImageLib::MediumPerceptual;
    expected.colorCorrection = ImageLib::NONE;
    expected.mipLevels = 0;
    const FormatPlugin::PluginGlobals globals = GlobalsOf(session);
    EXPECT_EQ(globals.image, nullptr);
    ExpectOptionsEqual(globals.options, expected);
}

// A revertInfo one byte shorter than PluginGlobals is ignored. The format therefore stays at the
// default RGB8 rather than the saved ETC1_A4.
TEST_F(Globals, RevertInfoShorterThanTheGlobalsIsNotRead) {
    FormatPlugin::PluginGlobals saved = FormatPlugin::DefaultGlobals();
    saved.options = ChosenOptions();
    HostSession session(CallPlugin, nullptr);
    session.Record().revertInfo = EditorHost::NewHandleWithBytes(&saved, sizeof saved - 1);
    ASSERT_EQ(session.Call(formatSelectorReadPrepare), noErr);
    EXPECT_EQ(GlobalsOf(session).options.format, ImageLib::RGB8);
}

// Handle procedures of the host with one of them failing.
HandleProcs g_failingProcs;
// Replacement host procedures that always fail: allocation gives handle 0, and locking gives a
// null pointer.
Handle NoHandle(int32_t) { return 0; }
void* NoLock(Handle, bool) { return nullptr; }

// One failing procedure per case; name becomes the test's suffix.
struct FailureCase {
    const char* name;
    bool lockFails;  // else the allocation fails
};

// Lets gtest print a case by its name.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class GlobalsUnavailable : public PluginWorld, public testing::WithParamInterface<FailureCase> {};

// Either failure must give memFullErr, leave the data word at zero and leave no handle alive.
TEST_P(GlobalsUnavailable, GiveMemFullAndKeepNoHandle) {
    // Starts from the real procedures on each run, because the global table still holds the
    // previous case's swap.
    g_failingProcs = HostHandleProcs();
    if (GetParam().lockFails) g_failingProcs.lockProc = NoLock;
    else g_failingProcs.newProc = NoHandle;
    HostSession session(CallPlugin, nullptr);
    session.Record().handleProcs = &g_failingProcs;
    EXPECT_EQ(session.Call(formatSelectorReadPrepare), memFullErr);
    EXPECT_EQ(session.DataWord(), 0);
    EXPECT_EQ(LiveHandleCount(), 0);  // a handle that could not be locked was disposed
}

INSTANTIATE_TEST_SUITE_P(Plugin, GlobalsUnavailable,
                         testing::Values(FailureCase{"LockFails", true}, FailureCase{"AllocationFails", false}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Selectors 18, -1 and 1000 each return formatBadParameters. The globals are still created, so the
// data word is non-zero, and they are still unlocked.
TEST_F(Globals, UnknownSelectorsAreBadParametersAndStillUnlock) {
    HostSession session(CallPlugin, nullptr);
    for (int16_t selector : {int16_t{18}, int16_t{-1}, int16_t{1000}}) {
        EXPECT_EQ(session.Call(selector), formatBadParameters) << "selector " << selector;
        EXPECT_NE(session.DataWord(), 0);
        EXPECT_EQ(LockedHandleCount(), 0);
    }
}

struct GuardedCase {
    const char* name;
    int16_t selector;
};

void PrintTo(const GuardedCase& c, std::ostream* out) { *out << c.name; }

// When the host's result word is already non-zero on entry, these four selectors must do nothing.
class NonZeroResultWord : public PluginWorld, public testing::WithParamInterface<GuardedCase> {};

TEST_P(NonZeroResultWord, LeavesRecordAndGlobalsUnchanged) {
    HostSession session(CallPlugin, nullptr);
    ASSERT_EQ(session.Call(formatSelectorReadPrepare), noErr);
    SetOptions(session, ChosenOptions());
    FormatRecord& record = session.Record();
    record.imageMode = plugInModeRGBColor;
    record.imageSize = HostPoint{8, 8};
    record.planes = 3;
    // A byte copy of the whole record, compared with memcmp after the call to show that no field
    // changed.
    const FormatRecord before = record;

    intptr_t data = session.DataWord();
    // Any non-zero value will do; the guarded selectors must hand it back unchanged.
    int16_t result = -7;
    CallPlugin(GetParam().selector, &record, &data, &result);
    EXPECT_EQ(result, -7);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    ExpectOptionsEqual(GlobalsOf(session).options, ChosenOptions());
    EXPECT_EQ(LockedHandleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Plugin, NonZeroResultWord,
                         testing::Values(GuardedCase{"ReadStart", formatSelectorReadStart},
                                         GuardedCase{"ReadContinue", formatSelectorReadContinue},
                                         GuardedCase{"OptionsStart", formatSelectorOptionsStart},
                                         GuardedCase{"WriteStart", formatSelectorWriteStart}),
                         [](const testing::TestParamInfo<GuardedCase>& info) { return info.param.name; });

// Unlike the guarded selectors, both prepares and EstimateStart act even when the result word is
// non-zero. Each prepare sets maxData to 0.
TEST_F(Globals, PrepareSelectorsAndTheEstimateWorkWhateverTheResultWordHolds) {
    HostSession session(CallPlugin, nullptr);
    ASSERT_EQ(session.Call(formatSelectorReadPrepare), noErr);
    FormatRecord& record = session.Record();
    intptr_t data = session.DataWord();
    for (int16_t selector : {formatSelectorReadPrepare, formatSelectorWritePrepare}) {
        record.maxData = 12345;
        int16_t result = -7;
        CallPlugin(selector, &record, &data, &result);
        EXPECT_EQ(record.maxData, 0) << "selector " << selector;
    }
    // The estimate is taken from imageSize, which is set only here, after the prepares.
    record.imageSize = HostPoint{50, 100};
    int16_t result = -7;
    CallPlugin(formatSelectorEstimateStart, &record, &data, &result);
    EXPECT_EQ(record.maxDataBytes, 15054);
}

}  // namespace
}  // namespace PluginTests
