// Controls clicked the way a person would: radio groups, check boxes, the
// drop-down list with its pop-up, and the progress bar's messages and picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"

using namespace WindowSystem;

namespace {

// Fields run class, text, id, style, extended style, then x, y, width and height in dialog units.
// WS_GROUP on 1100 and on 1020 starts two radio groups, so an auto radio button unchecks only the
// buttons of its own group.
constexpr DialogItem kItems[] = {
    {kButtonClass, "L4", 1100, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 11, 18, 40, 10},
    {kButtonClass, "L8", 1101, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 11, 30, 40, 10},
    {kButtonClass, "A4", 1102, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 11, 43, 40, 10},
    {kButtonClass, "No MipMap", 1020, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 11, 70, 60, 10},
    {kButtonClass, "Generate MipMap", 1021, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 11, 82, 60, 10},
    {kComboBoxClass, "", 1003, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 90, 18, 80, 70},
    {kButtonClass, "Preview", 1007, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 90, 60, 50, 10},
    {kButtonClass, "Format", -1, WS_VISIBLE | BS_GROUPBOX, 0, 4, 5, 80, 52},
    {kStaticClass, "Size", 1114, WS_VISIBLE | WS_GROUP | SS_CENTER, 0, 90, 80, 60, 8},
    {kProgressClass, "", 1001, WS_VISIBLE | WS_BORDER, 0, 4, 100, 60, 10},
};
// WS_VISIBLE shows the modeless dialog without a ShowWindow call.
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 200, 120, "Controls", "font", 8,
                                 kItems};

std::mutex g_lock;
// ControlsProc appends on the dialog's thread and the test thread reads, so g_lock guards the
// vector; Commands returns a copy.
std::vector<std::pair<int, int>> g_commands;  // (id, code)

std::vector<std::pair<int, int>> Commands() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_commands;
}

// A modeless dialog: Cancel (and the close button) destroys it, which ends its thread.
INT_PTR ControlsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(dialog);
        return TRUE;
    }
    // Every other WM_COMMAND is recorded as (control id, notification code) in arrival order.
    if (message == WM_COMMAND) {
        std::lock_guard<std::mutex> guard(g_lock);
        g_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    // Quit code 0 ends the WindowThread loop and is the code that TearDown expects from Join.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return FALSE;
}

class Controls : public testing::Test {
protected:
    void SetUp() override {
        UiTest::UseMemoryDisplay();
        {
            std::lock_guard<std::mutex> guard(g_lock);
            // Cleared before the new dialog exists; the previous test's thread was already joined
            // in its TearDown.
            g_commands.clear();
        }
        // The dialog's thread starts once the memory display is chosen.
        thread_ = std::make_unique<UiTest::WindowThread>(
            [] { return CreateDialogIndirectParam(nullptr, &kDialog, nullptr, ControlsProc, 0); });
        dialog_ = thread_->Window();
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override {
        // The close takes the Cancel path in ControlsProc, which destroys the dialog and so posts
        // the quit that Join waits for.
        SendMessage(dialog_, WM_CLOSE, 0, 0);
        if (thread_) {
            EXPECT_EQ(thread_->Join(), 0);
        }
    }
    bool Checked(int id) { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
    // Clicks are handled on the dialog's thread, so the check state changes some time after
    // ClickWindow returns.
    bool WaitChecked(int id) {
        return UiTest::WaitFor([&] { return Checked(id); });
    }

    std::unique_ptr<UiTest::WindowThread> thread_;
    HWND dialog_ = nullptr;
};

TEST_F(Controls, ClickingARadioButtonChecksItAndUnchecksOnlyItsOwnGroup) {
    ASSERT_TRUE(MemoryDisplay::ClickWindow(GetDlgItem(dialog_, 1101)));
    ASSERT_TRUE(WaitChecked(1101));
    ASSERT_TRUE(MemoryDisplay::ClickWindow(GetDlgItem(dialog_, 1021)));
    ASSERT_TRUE(WaitChecked(1021));
    EXPECT_TRUE(Checked(1101));  // another group
    ASSERT_TRUE(MemoryDisplay::ClickWindow(GetDlgItem(dialog_, 1100)));
    ASSERT_TRUE(WaitChecked(1100));
    // Clicking 1100 cleared 1101 and 1102 in its own group but left 1021 of the other group
    // checked.
    EXPECT_FALSE(Checked(1101));
    EXPECT_FALSE(Checked(1102));
    EXPECT_TRUE(Checked(1021));
    // Each click produced one BN_CLICKED, in the order of the clicks.
    const std::vector<std::pair<int, int>> expected{{1101, BN_CLICKED}, {1021, BN_CLICKED}, {1100, BN_CLICKED}};
    EXPECT_EQ(Commands(), expected);
}

TEST_F(Controls, CheckRadioButtonSetsOneOfARangeAndCheckBoxesToggle) {
    // Checks the last id and clears the rest of 1100 to 1102; the state is read straight after the
    // call, with no waiting.
    CheckRadioButton(dialog_, 1100, 1102, 1102);
    EXPECT_TRUE(Checked(1102));
    CheckRadioButton(dialog_, 1100, 1102, 1100);
    EXPECT_TRUE(Checked(1100));
    EXPECT_FALSE(Checked(1102));
    ASSERT_TRUE(MemoryDisplay::ClickWindow(GetDlgItem(dialog_, 1007)));
    ASSERT_TRUE(WaitChecked(1007));
    ASSERT_TRUE(MemoryDisplay::ClickWindow(GetDlgItem(dialog_, 1007)));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !Checked(1007); }));
    CheckDlgButton(dialog_, 1007, BST_CHECKED);
    EXPECT_TRUE(Checked(1007));
}

TEST_F(Controls, ADropDownListKeepsItsEntriesAndSelection) {
    for (const char* entry : {"Fast", "Medium", "Slow"}) {
        SendDlgItemMessage(dialog_, 1003, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_GETCOUNT, 0, 0), 3);
    // No entry is selected until CB_SETCURSEL. An index past the last one (3, for entries 0 to 2)
    // fails with CB_ERR and leaves no selection.
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_SETCURSEL, 3, 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_GETCURSEL, 0, 0), CB_ERR);
    char text[16];
    // The result is the text's length without the closing zero.
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "Slow");
    SendDlgItemMessage(dialog_, 1003, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog_, 1003, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Commands().empty());  // nothing the program did is told back to it
}

TEST_F(Controls, PickingAnEntryInThePopUpListSelectsItAndTellsTheDialog) {
    const HWND combo = GetDlgItem(dialog_, 1003);
    for (const char* entry : {"None", "VOQ Top", "VOQ Btm", "VOQ Avg"}) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    RECT field;
    GetWindowRect(combo, &field);
    EXPECT_EQ(field.bottom - field.top, 22);  // the closed field, not the template's height
    ASSERT_TRUE(MemoryDisplay::ClickWindow(combo));
    HWND list = nullptr;
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return (list = MemoryDisplay::FindWindowByClass("ComboLBox")) && IsWindowVisible(list); }));
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    RECT rect;
    GetWindowRect(list, &rect);
    EXPECT_EQ(rect.top, field.bottom);
    // The offset 1 + 2 * 16 + 8 = 41 pixels below the list's top reads as a one-pixel edge, two
    // 16-pixel rows and half of the third, which is row index 2.
    ASSERT_TRUE(MemoryDisplay::Click(rect.left + 10, rect.top + 1 + 2 * 16 + 8));  // the third row
    ASSERT_TRUE(UiTest::WaitFor([&] { return SendMessage(combo, CB_GETCURSEL, 0, 0) == 2; }));
    EXPECT_TRUE(UiTest::WaitFor([&] { return MemoryDisplay::FindWindowByClass("ComboLBox") == nullptr; }));
    const auto commands = Commands();
    // The notifications are looked up rather than compared in order, since the list click may
    // bring others between them.
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::make_pair(1003, int{CBN_SELCHANGE})), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::make_pair(1003, int{CBN_DROPDOWN})), commands.end());
}

TEST_F(Controls, TheProgressBarKeepsItsRangeAndPosition) {
    const HWND bar = GetDlgItem(dialog_, 1001);
    // Each set returns the old range packed as MAKELPARAM(low, high), so the first one shows a
    // starting range of 0 to 100.
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELPARAM(0, 100));
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE32, 0, 200), MAKELPARAM(0, 100));
    EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 50, 0), 0);
    EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 50, 0), 50);  // the old position
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 50);
    SendMessage(bar, PBM_SETPOS, 500, 0);
    // Positions outside 0 to 200 are clamped: 500 becomes 200 and -5 becomes 0.
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 200);
    SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(-5), 0);
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 0);
}

TEST_F(Controls, TheProgressBarFillsItsShareOfTheWidth) {
    const HWND bar = GetDlgItem(dialog_, 1001);
    SendMessage(bar, PBM_SETRANGE32, 0, 100);
    SendMessage(bar, PBM_SETPOS, 25, 0);
    MemoryDisplay::Picture picture;
    ASSERT_TRUE(MemoryDisplay::ReadPicture(bar, picture));
    ASSERT_EQ(picture.width, 105);  // 60 units, with its border
    // The width without the one-pixel border on each side is 103; a quarter of that is 25, so the
    // fill ends near x = 26, with x = 25 filled and x = 27 empty.
    const int inner = picture.width - 2;
    const uint32_t filled = picture.At(1 + inner / 4 - 1, picture.height / 2);
    const uint32_t empty = picture.At(1 + inner / 4 + 1, picture.height / 2);
    EXPECT_NE(filled, empty);
    // The first inner column is filled and the last inner column is empty.
    EXPECT_EQ(picture.At(1, picture.height / 2), filled);
    EXPECT_EQ(picture.At(picture.width - 2, picture.height / 2), empty);
}

}  // namespace
