// The progress window on the memory display: what the dialog shows, the
// message sink by level with and without the window, message boxes that hold
// the reporting thread, and the close.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

#include "converter/Conversion.h"
#include "converter/ReportMessage.h"
#include "converter/progress/ProgressWindow.h"
#include "progress/XServerTools.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"
#include "support/TgaBuilder.h"
#include "ui/DisplayChoice.h"
#include "ui/MemoryDisplay.h"
#include "ui/WindowSystem.h"

using namespace Converter;
using namespace WindowSystem;

using ProgressTests::WaitUntil;

namespace {

// Long enough for a loaded machine and a sanitizer build; a passing test never waits it out.
constexpr double kPatience = 60.0;

// Room for 2047 characters, more than the 1023 that the dialog shows of a long line.
std::string DialogText(HWND dialog) {
    char text[2048] = "";
    GetDlgItemText(dialog, kProgressTextId, text, sizeof text);
    return text;
}

int BarPosition(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, kProgressBarId, PBM_GETPOS, 0, 0)); }

// The conversion line as the converter forms it, trailing space and newline included.
constexpr const char kCaption[] = "in.tga -> out.voq \n";

// Starts a window and waits until it is shown; its hidden window, or null.
HWND StartShownWindow() {
    // AwaitProgressWindowFate is asked only when StartProgressWindow made the thread; the answer
    // is the hidden window in g_progressWindow, not the dialog.
    if (!StartProgressWindow(kCaption) || AwaitProgressWindowFate() != WindowFate::Shown) return nullptr;
    return g_progressWindow.load();
}

class ProgressWindow : public testing::Test {
protected:
    void SetUp() override {
        // Chosen before the window starts, so both windows live on the memory display.
        UseMemoryDisplay();
        window_ = StartShownWindow();
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(g_progressDialog.load(), nullptr);
        dialog_ = g_progressDialog.load()->GetSafeHwnd();
    }
    void TearDown() override {
        // Closes only a window still recorded in g_progressWindow.
        if (g_progressWindow.load() != nullptr) CloseProgressWindow();
    }

    HWND window_ = nullptr;
    HWND dialog_ = nullptr;
};

TEST_F(ProgressWindow, OnlyTheDialogShowsWithTheCaptionNoTextAndAnEmptyBar) {
    // The hidden window stays hidden; only the dialog is seen.
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_TRUE(IsWindowVisible(dialog_));
    char caption[64] = "";
    GetWindowText(dialog_, caption, sizeof caption);
    EXPECT_STREQ(caption, kCaption);
    EXPECT_EQ(DialogText(dialog_), "");
    EXPECT_EQ(BarPosition(dialog_), 0);
}

TEST_F(ProgressWindow, CloseTakesBothWindowsAwayAndEndsTheThreadWithZero) {
    // 0 is what the window's thread ended with.
    EXPECT_EQ(CloseProgressWindow(), 0);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_FALSE(IsWindow(dialog_));
}

TEST_F(ProgressWindow, AWindowCanBeStartedAgainAfterTheFirstIsClosed) {
    ASSERT_EQ(CloseProgressWindow(), 0);
    HWND again = StartShownWindow();
    ASSERT_NE(again, nullptr);
    // A second start makes a new window rather than reusing the closed one's handle.
    EXPECT_NE(again, window_);
}

TEST_F(ProgressWindow, StatusSetsTheText) {
    ReportMessage(MessageLevel::Status, "Loading %s", "in.tga");
    // Status text is set before ReportMessage returns, so it is read here without waiting, unlike
    // progress lines.
    EXPECT_EQ(DialogText(dialog_), "Loading in.tga");
    EXPECT_EQ(BarPosition(dialog_), 0);
}

TEST_F(ProgressWindow, StatusForADialogThatIsGoneIsPrinted) {
    ASSERT_EQ(CloseProgressWindow(), 0);
    // As a lost display leaves it: the handle read a moment before the dialog closed.
    g_progressWindowState.dialogWindow = dialog_;
    testing::internal::CaptureStdout();
    ReportMessage(MessageLevel::Status, "Saving %s\n", "out.voq");
    // Cleared before the checks, so a failing expectation cannot leave the dead handle behind for
    // later tests.
    g_progressWindowState.dialogWindow = nullptr;
    // The dialog that is gone gets nothing, and the text is printed as formatted, newline
    // included.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Saving out.voq\n");
}

struct ProgressCase {
    const char* name;
    double percentage;
    const char* shown;
    int position;
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.name; }

class ProgressLevel : public ProgressWindow, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressLevel, ShowsTheLineWithoutBackspacesAndMovesTheBar) {
    const ProgressCase& c = GetParam();
    // The window shows the line without its six backspaces, and the bar takes the percentage
    // rounded to a whole number with half up: 12.5 gives 13, 12.4 gives 12, 100.0 gives 100.
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks, %.1f%% finished.\b\b\b\b\b\b", 7, 56,
                  c.percentage);
    // The line reaches the window soon after the report returns.
    EXPECT_TRUE(WaitUntil([&] { return DialogText(dialog_) == c.shown; }, kPatience))
        << "the text reads \"" << DialogText(dialog_) << '"';
    EXPECT_TRUE(WaitUntil([&] { return BarPosition(dialog_) == c.position; }, kPatience))
        << "the bar stands at " << BarPosition(dialog_);
}

INSTANTIATE_TEST_SUITE_P(
    ProgressWindow, ProgressLevel,
    testing::Values(ProgressCase{"HalfRoundsUp", 12.5, "Compressed 7 of 56 blocks, 12.5% finished.", 13},
                    ProgressCase{"BelowHalfRoundsDown", 12.4, "Compressed 7 of 56 blocks, 12.4% finished.", 12},
                    ProgressCase{"Finished", 100.0, "Compressed 7 of 56 blocks, 100.0% finished.", 100}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// A line and then the end of its level, as the encoder reports them: lines
// that come close together wait for a later one or for the level's end.
void ReportLineEndingALevel(const char* line) {
    // "%s" keeps any percent sign in the line from being read as a format.
    ReportMessage(MessageLevel::Progress, "%s", line);
    BeforeEncoderConsoleWrite();
}

TEST_F(ProgressWindow, ProgressTextOutsideThePatternLeavesTheBar) {
    ReportLineEndingALevel("Compressed 7 of 56 blocks, 40.0% finished.");
    ASSERT_TRUE(WaitUntil([&] { return BarPosition(dialog_) == 40; }, kPatience));
    // Backspaces are stripped from a line outside the pattern too.
    ReportLineEndingALevel("Saving\b\b");
    EXPECT_TRUE(WaitUntil([&] { return DialogText(dialog_) == "Saving"; }, kPatience));
    // A later position shows that nothing moved the bar in between.
    ReportLineEndingALevel("Compressed 8 of 56 blocks, 41.0% finished.");
    ASSERT_TRUE(WaitUntil([&] { return BarPosition(dialog_) == 41; }, kPatience));
}

TEST_F(ProgressWindow, ManyLinesAtOnceEndWithTheNewestShownAtTheLevelsEnd) {
    // The burst of lines replaces one another in the mailbox; the test asks only that the newest
    // one shows.
    for (int done = 1; done <= 500; ++done) {
        ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks, %.1f%% finished.", done, 500,
                      done * 100.0 / 500);
    }
    // Ends the level, so a newest line still waiting untold in the mailbox reaches the window.
    BeforeEncoderConsoleWrite();
    EXPECT_TRUE(WaitUntil([&] { return DialogText(dialog_) == "Compressed 500 of 500 blocks, 100.0% finished."; },
                          kPatience));
    EXPECT_TRUE(WaitUntil([&] { return BarPosition(dialog_) == 100; }, kPatience));
}

TEST_F(ProgressWindow, StatusAfterProgressStaysShown) {
    ReportMessage(MessageLevel::Progress, "Compressed %d of %d blocks, %.1f%% finished.", 7, 56, 12.5);
    ReportMessage(MessageLevel::Status, "Saving");
    // Status text replaces the progress text at once.
    EXPECT_EQ(DialogText(dialog_), "Saving");
    EXPECT_TRUE(WaitUntil([&] { return BarPosition(dialog_) == 13; }, kPatience));
    // The progress position reaches the bar later, and its arrival leaves the status text in
    // place.
    EXPECT_EQ(DialogText(dialog_), "Saving");
}

TEST_F(ProgressWindow, LongTextShowsItsFirst1023Characters) {
    std::string line(2000, 'x');
    // Letters a to z over and over, so a cut at the wrong length shows in the text as well as in
    // its size.
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('a' + i % 26);
    ReportMessage(MessageLevel::Status, "%s", line.c_str());
    EXPECT_EQ(DialogText(dialog_), line.substr(0, 1023));
}

class UnknownLevel : public ProgressWindow, public testing::WithParamInterface<int32_t> {};

TEST_P(UnknownLevel, ShowsNothingAndPrintsNothing) {
    // A known text first, so an unknown level that changed the text would show.
    ReportMessage(MessageLevel::Status, "before");
    size_t windows = WindowSystem::MemoryDisplay::TopLevelWindows().size();
    testing::internal::CaptureStdout();
    // "%%" formats as one percent sign; 4 and -1 lie outside the levels 0 to 3 used below.
    ReportMessage(static_cast<MessageLevel>(GetParam()), "Compressed 7 of 56 blocks, 50.0%% finished.");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(DialogText(dialog_), "before");
    // No box was opened for the unknown level.
    EXPECT_EQ(WindowSystem::MemoryDisplay::TopLevelWindows().size(), windows);
    // Posted messages keep their order: once this text shows, any position
    // that the report could have posted has been handled.
    static const char kAfter[] = "after";
    PostMessage(dialog_, WM_PROGRESS_SETTEXT, reinterpret_cast<WPARAM>(kAfter), 0);
    ASSERT_TRUE(WaitUntil([&] { return DialogText(dialog_) == kAfter; }, kPatience));
    // The bar still stands at 0: the report's 50% was taken as no position.
    EXPECT_EQ(BarPosition(dialog_), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgressWindow, UnknownLevel, testing::Values(4, -1),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             // gtest names hold only letters, digits and underscores, so -1 is
                             // spelled out.
                             return info.param < 0 ? std::string("Minus1") : std::to_string(info.param);
                         });

struct BoxCase {
    MessageLevel level;
    const char* caption;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.caption; }

class MessageBoxLevel : public ProgressWindow, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxLevel, OpensABoxOverTheDialogAndHoldsTheReporterUntilItIsClosed) {
    std::atomic<bool> returned = false;
    // Reported on another thread because the report is held until the box is closed.
    std::thread reporter([&] {
        ReportMessage(GetParam().level, "not support (%s)\n", "out.voq");
        returned = true;
    });
    // A box that never shows leaves the reporter blocked or returned: either
    // way the test ends (a thread left unjoined ends the program).
    HWND box = nullptr;
    // The box exists a moment before it shows: wait for what a person would see.
    ASSERT_TRUE(WaitUntil(
        [&] {
            // A report that returns before any box shows ends the wait at once, so the failure
            // shows without waiting out kPatience.
            if (returned) return true;
            box = WindowSystem::MemoryDisplay::FindWindowByCaption(GetParam().caption);
            return box != nullptr && IsWindowVisible(box);
        },
        kPatience));
    ASSERT_NE(box, nullptr) << "the report returned without a box";
    // The box is owned by the dialog, not by the hidden window.
    EXPECT_EQ(GetParent(box), dialog_);
    EXPECT_TRUE(IsWindowVisible(box));
    // 0.3 seconds without a return shows that the reporter is held by its box.
    EXPECT_FALSE(WaitUntil([&] { return returned.load(); }, 0.3)) << "the report returned with its box open";
    // Clicking OK, as a person would, closes the box and releases the reporter.
    ASSERT_TRUE(WindowSystem::MemoryDisplay::ClickWindow(GetDlgItem(box, IDOK)));
    reporter.join();
    EXPECT_TRUE(returned);
    // No window with the box's caption is left after the click.
    EXPECT_EQ(WindowSystem::MemoryDisplay::FindWindowByCaption(GetParam().caption), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ProgressWindow, MessageBoxLevel,
                         testing::Values(BoxCase{MessageLevel::Information, "Information"},
                                         BoxCase{MessageLevel::Error, "Error"}),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.caption);
                         });

struct ConsoleCase {
    const char* name;
    int32_t level;
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class WithoutWindow : public testing::TestWithParam<ConsoleCase> {};

TEST_P(WithoutWindow, EveryLevelIsPrintedAsItStands) {
    // No fixture starts a window here, so the converter has no dialog to send to.
    ASSERT_EQ(g_progressDialog.load(), nullptr);
    testing::internal::CaptureStdout();
    ReportMessage(static_cast<MessageLevel>(GetParam().level), "Compressed %d of %d blocks, %.1f%% finished.\b\b", 7,
                  56, 12.5);
    // Every level, unknown ones included, prints the text as formatted, backspaces kept.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Compressed 7 of 56 blocks, 12.5% finished.\b\b");
}

INSTANTIATE_TEST_SUITE_P(ProgressWindow, WithoutWindow,
                         testing::Values(ConsoleCase{"Status", 0}, ConsoleCase{"Information", 1},
                                         ConsoleCase{"Error", 2}, ConsoleCase{"Progress", 3}, ConsoleCase{"Four", 4},
                                         ConsoleCase{"Minus1", -1}),
                         [](const testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

// A whole "-n" run in this process whose save fails: the dialog carries the
// conversion line, the error box holds the run, and the run closes the window.
TEST(ProgressConversion, FailedSaveWaitsForItsErrorBoxThenClosesTheWindow) {
    UseMemoryDisplay();
    TestSupport::TempFolder folder;
    TestSupport::ScopedEnvironment environment;
    environment.Set("APPDATA", folder.Path());
    TgaFile tga;
    tga.width = 8;
    tga.height = 8;
    // 8 × 8 pixels at three bytes each, all of value 0x80.
    tga.data.assign(8 * 8 * 3, 0x80);
    std::string input = folder.File("in.tga");
    // The folder "missing" is never made, so the save fails.
    std::string output = folder.File("missing/out.voq");
    TestSupport::WriteBytes(input, tga.Bytes());

    std::string words[] = {"BW-VOQ-Orvik", "-i", input, "-o", output, "-f", "ETC1", "-n"};
    char* argv[std::size(words)];
    // data() gives a writable char* to each string, and words outlives argv, as ScanCommandLine
    // needs.
    for (size_t i = 0; i < std::size(words); ++i) argv[i] = words[i].data();
    CommandLine line = ScanCommandLine(static_cast<int>(std::size(words)), argv);

    testing::internal::CaptureStdout();
    // 1000 marks "not yet returned" until RunConversion's answer replaces it.
    std::atomic<int> result = 1000;
    std::thread run([&] { result = RunConversion(line); });
    HWND box = nullptr;
    // Stops on either a returned run or a box captioned "Error"; the next assertion tells the two
    // apart.
    ASSERT_TRUE(WaitUntil(
        [&] { return result != 1000 || (box = WindowSystem::MemoryDisplay::FindWindowByCaption("Error")) != nullptr; },
        kPatience));
    ASSERT_NE(box, nullptr) << "the run ended without an error box";
    CProgressDlg* dialog = g_progressDialog.load();
    ASSERT_NE(dialog, nullptr);
    char caption[300] = "";
    GetWindowText(dialog->GetSafeHwnd(), caption, sizeof caption);
    EXPECT_EQ(std::string(caption), input + " -> " + output + " \n");
    EXPECT_EQ(GetParent(box), dialog->GetSafeHwnd());
    // 0.3 seconds without a result shows the run is held by its error box.
    EXPECT_FALSE(WaitUntil([&] { return result != 1000; }, 0.3)) << "the run ended with its error box open";
    ASSERT_TRUE(WindowSystem::MemoryDisplay::ClickWindow(GetDlgItem(box, IDOK)));
    run.join();
    // The console gets a lone newline; the conversion line went to the dialog's caption and the
    // error to its box.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
    EXPECT_EQ(result.load(), -1);
    // No window of the progress window's class is left, so the run closed the window itself.
    EXPECT_EQ(WindowSystem::MemoryDisplay::FindWindowByClass(kProgressWindowClass), nullptr);
}

}  // namespace
