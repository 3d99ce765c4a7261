// The progress dialog on the memory display, made on the test's own thread:
// template 101 in pixels, the placement, and its text and bar messages.
#include <gtest/gtest.h>

#include "converter/progress/ProgressDialog.h"
#include "converter/progress/ProgressWindow.h"
#include "ui/DisplayChoice.h"
#include "ui/MemoryDisplay.h"
#include "ui/WindowSystem.h"

using namespace Converter;
using namespace WindowSystem;

namespace {

// Stands in for the bar: answers PBM_GETPOS and counts the positions it is sent.
struct BarLog {
    int position = 0;
    int setPosCount = 0;
};
// Global because a window procedure gets no pointer back to the test; ReplaceBar resets it before
// each use.
BarLog g_barLog;

LRESULT CountingBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case PBM_GETPOS: return g_barLog.position;
        // Answers the previous position, as PBM_SETPOS does on a real bar, so the dialog gets the
        // answer it would get from one; unlike the real bar, nothing here is held to 0 to 100.
        case PBM_SETPOS: {
            ++g_barLog.setPosCount;
            int previous = g_barLog.position;
            g_barLog.position = static_cast<int>(wParam);
            return previous;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

class ProgressDialog : public testing::Test {
protected:
    void SetUp() override {
        // Chosen before anything is made, so the dialog and its controls are made on the memory
        // display.
        UseMemoryDisplay();
        // Create below loads template kProgressDialogId, so the resources are registered first.
        RegisterProgressResources();
        dialog_ = new CProgressDlg(nullptr);
        ASSERT_TRUE(dialog_->Create(kProgressDialogId, nullptr));
        window_ = dialog_->GetSafeHwnd();
    }
    void TearDown() override {
        // IsWindow also covers a SetUp whose Create failed and left window_ null.
        if (IsWindow(window_)) DestroyWindow(window_);  // the dialog deletes itself
    }

    // Puts the counting stand-in in the bar's place.
    void ReplaceBar(int position) {
        // The class is registered once per process: the lambda runs only on the first call, and
        // its answer is kept in the local static for later tests.
        static const bool registered = [] {
            WNDCLASSEX barClass;
            barClass.lpfnWndProc = CountingBarProc;
            barClass.lpszClassName = "CountingBar";
            return RegisterClassEx(&barClass) != 0;
        }();
        ASSERT_TRUE(registered);
        DestroyWindow(GetDlgItem(window_, kProgressBarId));
        // The log starts at the given position with no positions counted.
        g_barLog = BarLog{position, 0};
        ASSERT_NE(CreateWindowEx(0, "CountingBar", "", WS_CHILD, 0, 0, 10, 10, window_,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(kProgressBarId)), nullptr, nullptr),
                  nullptr);
    }

    // Reads where a template control landed, relative to the dialog, for ExpectRect below.
    RECT ClientRectOf(int id) {
        HWND control = GetDlgItem(window_, id);
        RECT rect;
        GetWindowRect(control, &rect);
        POINT origin;
        ClientToScreen(window_, &origin);
        return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
    }

    CProgressDlg* dialog_ = nullptr;
    HWND window_ = nullptr;
};

void ExpectRect(const RECT& rect, LONG left, LONG top, LONG right, LONG bottom) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

TEST_F(ProgressDialog, TemplateControlsLandOnTheirPixels) {
    // 339 x 39 units at 1.75 pixels a unit; corners rounded half up.
    RECT client;
    GetClientRect(window_, &client);
    // The client area in pixels: 339 × 1.75 = 593.25 gives 593, and 39 × 1.75 = 68.25 gives 68.
    ExpectRect(client, 0, 0, 593, 68);
    ExpectRect(ClientRectOf(kProgressTextId), 12, 12, 581, 26);
    ExpectRect(ClientRectOf(kProgressBarId), 12, 32, 581, 56);
}

TEST_F(ProgressDialog, StandsVisibleAndTopmostAtTheBottomRightOfTheWorkArea) {
    RECT frame;
    GetWindowRect(window_, &frame);
    RECT area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // Placement is measured on the outer frame, so the frame's own size does not move these
    // numbers.
    EXPECT_EQ(frame.right, area.right - 8);
    EXPECT_EQ(frame.bottom, area.bottom - 4);
    RECT client;
    GetClientRect(window_, &client);
    EXPECT_GT(frame.right - frame.left, client.right) << "the frame around the client area is kept";
    EXPECT_TRUE(IsWindowVisible(window_));
    EXPECT_NE(GetWindowLongPtr(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(WindowSystem::MemoryDisplay::TopLevelWindows().front(), window_);
}

TEST_F(ProgressDialog, StartsWithAnEmptyTextAndAnEmptyBar) {
    // The buffer starts filled, so an empty result shows that the call wrote an empty string
    // rather than leaving the buffer alone.
    char text[64] = "unchanged";
    EXPECT_EQ(GetDlgItemText(window_, kProgressTextId, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(SendDlgItemMessage(window_, kProgressBarId, PBM_GETPOS, 0, 0), 0);
    // The range is 0 to 100: a position beyond it is held at 100.
    SendDlgItemMessage(window_, kProgressBarId, PBM_SETPOS, 250, 0);
    EXPECT_EQ(SendDlgItemMessage(window_, kProgressBarId, PBM_GETPOS, 0, 0), 100);
}

TEST_F(ProgressDialog, SetTextShowsTheTextAndAnswersOne) {
    const char line[] = "Compressed 7 of 56 blocks, 12.5% finished.";
    // The text's pointer travels in WPARAM; SendMessage returns only after the dialog has handled
    // it, so the local array is still alive.
    EXPECT_EQ(SendMessage(window_, WM_PROGRESS_SETTEXT, reinterpret_cast<WPARAM>(line), 0), 1);
    char text[64] = "";
    GetDlgItemText(window_, kProgressTextId, text, sizeof text);
    EXPECT_STREQ(text, line);
}

TEST_F(ProgressDialog, SetPosMovesTheRealBar) {
    // No ReplaceBar here: the answer comes from the dialog's real progress bar.
    EXPECT_EQ(SendMessage(window_, WM_PROGRESS_SETPOS, 42, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(window_, kProgressBarId, PBM_GETPOS, 0, 0), 42);
}

TEST_F(ProgressDialog, SetPosSendsOnlyPositionsThatDiffer) {
    ReplaceBar(0);
    // From 0, the sequence 13, 13, 13, 15, 15, 0, 0 changes the bar three times, to 13, to 15 and
    // back to 0; the repeats are held back, yet every message still answers 1.
    for (int position : {13, 13, 13, 15, 15, 0, 0}) EXPECT_EQ(SendMessage(window_, WM_PROGRESS_SETPOS, position, 0), 1);
    EXPECT_EQ(g_barLog.setPosCount, 3);
    EXPECT_EQ(g_barLog.position, 0);
}

}  // namespace
