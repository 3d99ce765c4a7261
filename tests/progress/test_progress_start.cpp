// A "-n" run's window starts while the run goes on: what the run says before
// the window's fate is known waits, then goes to the window, or to the console
// after the conversion line when no window could be made. A message box's
// message waits for the fate itself. The window here is a stand-in whose fate
// the test settles.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "converter/CommandLine.h"
#include "converter/ReportMessage.h"
#include "converter/progress/ProgressWindowCalls.h"
#include "image/ImageOptions.h"
#include "progress/XServerTools.h"

using namespace Converter;
using ProgressTests::WaitUntil;

namespace {

// Long enough for a loaded machine and a sanitizer build; a passing test never waits it out.
constexpr double kPatience = 60.0;

// The stand-in window: its fate settles when the test opens the gate.
struct StandInWindow {
    std::mutex lock;
    std::condition_variable gateOpened;
    // What StandInStart answers; false stands for a window whose thread could not be made.
    bool threadMade = true;
    bool gateOpen = false;
    // Read as the fate once the gate is open, true for Shown and false for NotMade; while it is
    // false StandInShow keeps nothing and answers false.
    bool shows = false;
    std::string caption;
    std::vector<std::pair<MessageLevel, std::string>> shown;
    // How many times ShowWaiting was called.
    int toldOfWaitingLines = 0;
};

// The calls are plain functions with no context argument, so they reach the fixture's window
// through this pointer, which is set only while a test runs.
StandInWindow* g_standIn = nullptr;

bool StandInStart(const char* caption) {
    std::lock_guard<std::mutex> guard(g_standIn->lock);
    g_standIn->caption = caption;
    return g_standIn->threadMade;
}

// Callers hold the lock. Until the gate opens the fate is Unsettled, whatever shows says.
WindowFate FateLocked() {
    if (!g_standIn->gateOpen) return WindowFate::Unsettled;
    return g_standIn->shows ? WindowFate::Shown : WindowFate::NotMade;
}

WindowFate StandInFate() {
    std::lock_guard<std::mutex> guard(g_standIn->lock);
    return FateLocked();
}

// Blocks until OpenGate; the predicate form of wait also returns at once for a gate that is
// already open and sleeps again after a spurious wakeup.
WindowFate StandInAwaitFate() {
    std::unique_lock<std::mutex> guard(g_standIn->lock);
    g_standIn->gateOpened.wait(guard, [] { return g_standIn->gateOpen; });
    return FateLocked();
}

bool StandInShow(MessageLevel level, MessageText& text) {
    std::lock_guard<std::mutex> guard(g_standIn->lock);
    if (!g_standIn->shows) return false;
    g_standIn->shown.emplace_back(level, text);
    return true;
}

void StandInShowWaiting() {
    std::lock_guard<std::mutex> guard(g_standIn->lock);
    ++g_standIn->toldOfWaitingLines;
}

bool StandInIsOpen() {
    std::lock_guard<std::mutex> guard(g_standIn->lock);
    return g_standIn->shows;
}

void StandInClose() {}

// Aggregate initialization fills ProgressWindowCalls' members in their declaration order, so the
// functions are listed in that order.
const ProgressWindowCalls kStandInCalls = {StandInStart,       StandInFate,   StandInAwaitFate, StandInShow,
                                           StandInShowWaiting, StandInIsOpen, StandInClose};

class ProgressStart : public testing::Test {
protected:
    void SetUp() override {
        g_standIn = &window_;
        linked_ = std::exchange(g_progressWindowCalls, &kStandInCalls);
        line_.inputPath = "in/photo.tga";
        line_.outputPath = "out/photo.voq";
        line_.options.format = ImageLib::ETC1;
        // "-n" with ETC1 is the setting under which BeginProgressWindow tries a window; each
        // ConsoleRunAtOnce case changes one thing from here.
        line_.options.showProgress = 1;
        // Stdout is captured in every test; TearDown releases the capture when the test did not
        // read it.
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        OpenGate(window_.shows);
        SettleProgressWindow();
        // gtest's capture is ended once only, and Console may already have ended it.
        if (!captured_) testing::internal::GetCapturedStdout();
        g_progressWindowCalls = linked_;
        g_standIn = nullptr;
    }

    void OpenGate(bool shows) {
        std::lock_guard<std::mutex> guard(window_.lock);
        window_.shows = shows;
        window_.gateOpen = true;
        window_.gateOpened.notify_all();
    }
    std::string Console() {
        captured_ = true;
        return testing::internal::GetCapturedStdout();
    }
    std::vector<std::pair<MessageLevel, std::string>> Shown() {
        std::lock_guard<std::mutex> guard(window_.lock);
        return window_.shown;
    }

    StandInWindow window_;
    const ProgressWindowCalls* linked_ = nullptr;
    CommandLine line_;
    bool captured_ = false;
};

TEST_F(ProgressStart, WithoutAWindowTheHeldLinesFollowTheConversionLine) {
    BeginProgressWindow(line_);
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks.\b\b", 1, 4);
    ReportMessage(MessageLevel::Status, "Saving\n");
    OpenGate(false);
    SettleProgressWindow();
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks.\b\b", 4, 4);
    // The conversion line comes first, then the two held lines in the order reported, then the
    // line reported after the fate; the backspaces reach the console unchanged.
    EXPECT_EQ(Console(),
              "in/photo.tga -> out/photo.voq \nCompressed 1 of 4 blocks.\b\bSaving\nCompressed 4 of 4 blocks.\b\b");
    // With a fate of NotMade, showProgress in the command line is turned off.
    EXPECT_EQ(line_.options.showProgress, 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ProgressStart, TheShownWindowGetsTheCaptionThenTheHeldLinesInOrder) {
    BeginProgressWindow(line_);
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks.", 1, 4);
    ReportMessage(MessageLevel::Status, "Saving");
    OpenGate(true);
    SettleProgressWindow();
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks.", 4, 4);
    const std::vector<std::pair<MessageLevel, std::string>> expected = {
        {MessageLevel::Progress, "Compressed 1 of 4 blocks."},
        {MessageLevel::Status, "Saving"},
        {MessageLevel::Progress, "Compressed 4 of 4 blocks."}};
    EXPECT_EQ(Shown(), expected);
    // The caption is the conversion line itself, with its trailing space and newline.
    EXPECT_EQ(window_.caption, "in/photo.tga -> out/photo.voq \n");
    // With a shown window nothing reaches the console, the held lines included.
    EXPECT_EQ(Console(), "");
    EXPECT_EQ(line_.options.showProgress, 1);
}

TEST_F(ProgressStart, AnErrorWaitsForTheWindowsFateAndComesAfterTheHeldLines) {
    BeginProgressWindow(line_);
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks.", 1, 4);
    std::atomic<bool> reported = false;
    // The error is reported on another thread because the report is held until the fate is
    // settled; 0.2 seconds without a return shows it is held.
    std::thread reporter([&] {
        ReportMessage(MessageLevel::Error, "not support (%s)\n", "out/photo.voq");
        reported = true;
    });
    EXPECT_FALSE(WaitUntil([&] { return reported.load(); }, 0.2)) << "the error went on before the window's fate";
    OpenGate(true);
    // Joined only after the gate opens; joining before would wait on the held report forever.
    reporter.join();
    const std::vector<std::pair<MessageLevel, std::string>> expected = {
        {MessageLevel::Progress, "Compressed 1 of 4 blocks."}, {MessageLevel::Error, "not support (out/photo.voq)\n"}};
    EXPECT_EQ(Shown(), expected);
}

TEST_F(ProgressStart, BeforeTheEncodersOwnLineTheFateIsSettledAndAWaitingLineTold) {
    BeginProgressWindow(line_);
    // BeforeEncoderConsoleWrite waits on the fate here, so the gate is opened from another thread.
    std::thread opener([&] { OpenGate(true); });
    BeforeEncoderConsoleWrite();
    opener.join();
    EXPECT_EQ(window_.caption, "in/photo.tga -> out/photo.voq \n");
    // ShowWaiting is called once, though no line was reported.
    EXPECT_EQ(window_.toldOfWaitingLines, 1);
}

struct AtOnceCase {
    const char* name;
    int32_t showProgress;
    ImageLib::TextureFormat format;
    bool threadMade;
};

// gtest prints a parameter with PrintTo, so a failing case is named rather than shown as bytes.
void PrintTo(const AtOnceCase& c, std::ostream* out) { *out << c.name; }

class ConsoleRunAtOnce : public ProgressStart, public testing::WithParamInterface<AtOnceCase> {};

// In each case the window never starts: the conversion line is printed at once, the progress line
// follows it without waiting, and showProgress ends at 0.
TEST_P(ConsoleRunAtOnce, AnnouncesItselfAndPrintsEveryLine) {
    line_.options.showProgress = GetParam().showProgress;
    line_.options.format = GetParam().format;
    window_.threadMade = GetParam().threadMade;
    BeginProgressWindow(line_);
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks.", 1, 4);
    EXPECT_EQ(Console(), "in/photo.tga -> out/photo.voq \nCompressed 1 of 4 blocks.");
    EXPECT_EQ(line_.options.showProgress, 0);
}

INSTANTIATE_TEST_SUITE_P(ProgressStart, ConsoleRunAtOnce,
                         testing::Values(AtOnceCase{"WithoutDashN", 0, ImageLib::ETC1, true},
                                         AtOnceCase{"NotETC1", 1, ImageLib::RGBA8, true},
                                         AtOnceCase{"NoThreadForTheWindow", 1, ImageLib::ETC1, false}),
                         [](const testing::TestParamInfo<AtOnceCase>& info) { return std::string(info.param.name); });

}  // namespace
