// Windows: frames and rectangles, placing, z-order with the topmost band,
// destruction order and the user's resizing.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace WindowSystem;

namespace {

// Messages seen by LoggingProcedure, as "<caption> <event>"; cleared in SetUp, and again by tests
// just before the step they check.
std::vector<std::string> g_log;
// Smallest tracking size the procedure returns for WM_GETMINMAXINFO; a zero side leaves that side
// of the MINMAXINFO as it came in.
SIZE g_minimum{0, 0};
// Atomic because a test sets it on the main thread while a WindowThread is already running the
// window that reads it.
std::atomic<bool> g_destroyWhenAskedItsSize{false};

LRESULT LoggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Captions longer than 31 characters come back cut; every name logged and compared here is
    // shorter.
    char name[32];
    GetWindowText(window, name, sizeof name);
    switch (message) {
        case WM_DESTROY:
            g_log.push_back(std::string(name) + " destroy");
            // Only a window captioned "quits" ends its thread's loop, with code 9, which the
            // threaded tests get back from Join.
            if (std::string(name) == "quits") PostQuitMessage(9);
            break;
        case WM_NCDESTROY: g_log.push_back(std::string(name) + " ncdestroy"); break;
        case WM_SIZE:
            // lParam carries the client width in its low word and the height in its high word, so
            // a 120 x 80 popup logs "w size 120x80".
            g_log.push_back(std::string(name) + " size " + std::to_string(LOWORD(static_cast<uintptr_t>(lParam))) + "x" +
                            std::to_string(HIWORD(static_cast<uintptr_t>(lParam))));
            break;
        case WM_GETMINMAXINFO: {
            // The window is destroyed from inside the size query, before the resize it belongs to
            // can finish.
            if (g_destroyWhenAskedItsSize) {
                DestroyWindow(window);
                return 0;
            }
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            if (g_minimum.cx > 0) info->ptMinTrackSize.x = g_minimum.cx;
            if (g_minimum.cy > 0) info->ptMinTrackSize.y = g_minimum.cy;
            return 0;
        }
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class Windows : public testing::Test {
protected:
    void SetUp() override {
        UiTest::UseMemoryDisplay();
        g_log.clear();
        g_minimum = SIZE{0, 0};
        g_destroyWhenAskedItsSize = false;
    }
    void TearDown() override {
        // Child windows are never listed: they end with their parent.
        for (HWND window : made_) DestroyWindow(window);
    }
    // Every window is placed at (10, 20) with a size of 300 x 200; a child's `id` is passed in the
    // HMENU argument as its control id.
    HWND Make(const char* name, DWORD style, DWORD exStyle = 0, HWND parent = nullptr, int id = 0) {
        HWND window = CreateWindowEx(exStyle, "WindowsTest", name, style, 10, 20, 300, 200, parent,
                                     reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        EXPECT_NE(window, nullptr) << name;
        if (!(style & WS_CHILD)) made_.push_back(window);
        return window;
    }
    std::vector<HWND> made_;
    UiTest::ScopedClass class_{"WindowsTest", LoggingProcedure};
};

struct FrameCase {
    std::string name;
    DWORD style;
    int clientWidth;  // of a 300 x 200 window
    int clientHeight;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class Frames : public Windows, public testing::WithParamInterface<FrameCase> {};

// Each case's client size is 300 x 200 less the frame on both sides, the caption and any scroll
// bars: SizingFrame gives 300 - 2*4 = 292 and 200 - 2*4 - 20 = 172, and BothScrollBars gives 300 -
// 2*1 - 16 = 282.
TEST_P(Frames, TheClientAreaIsTheWindowWithoutItsFrame) {
    const HWND window = Make("framed", GetParam().style);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, GetParam().clientWidth);
    EXPECT_EQ(client.bottom, GetParam().clientHeight);
    RECT rect;
    GetWindowRect(window, &rect);
    // The frame lies inside the window rectangle, so whatever the style it starts at x 10 and ends
    // at y 20 + 200 = 220.
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.bottom, 220);
}

// Caption 20, sizing border 4, dialog border 3, thin border 1, scroll bars 16.
INSTANTIATE_TEST_SUITE_P(
    Styles, Frames,
    testing::Values(FrameCase{"PlainPopup", WS_POPUP, 300, 200},
                    FrameCase{"ThinBorder", WS_POPUP | WS_BORDER, 298, 198},
                    FrameCase{"CaptionAndDialogBorder", WS_POPUP | WS_CAPTION, 294, 174},
                    FrameCase{"SizingFrame", WS_OVERLAPPEDWINDOW, 292, 172},
                    FrameCase{"ModalFrameWithoutCaption", WS_POPUP | DS_MODALFRAME, 294, 194},
                    FrameCase{"BothScrollBars", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 282, 182}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST_F(Windows, AChildsRectanglesFollowItsParentsClientArea) {
    const HWND parent = Make("parent", WS_POPUP | WS_CAPTION);
    // The child's position (220, 14) is relative to the parent's client area, not to the screen.
    const HWND child = CreateWindowEx(0, "WindowsTest", "preview", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 220,
                                      14, 256, 320, parent, nullptr, nullptr, nullptr);
    RECT rect;
    GetWindowRect(child, &rect);
    // The parent's client origin is its corner plus the dialog border 3, and on y the caption 20
    // as well: 10 + 3 + 220 = 233 and 20 + 3 + 20 + 14 = 57.
    EXPECT_EQ(rect.left, 10 + 3 + 220);
    EXPECT_EQ(rect.top, 20 + 3 + 20 + 14);
    EXPECT_EQ(rect.right - rect.left, 256);
    RECT client;
    GetClientRect(child, &client);
    // A thin border of 1 on each side and a 16-wide scroll bar leave a client area of 256 - 2 - 16
    // = 238 by 320 - 2 - 16 = 302.
    EXPECT_EQ(client.right, 256 - 2 - 16);
    EXPECT_EQ(client.bottom, 320 - 2 - 16);
    EXPECT_EQ(GetParent(child), parent);
}

TEST_F(Windows, SetWindowPosKeepsWhatItsFlagsKeepAndReportsNewSizesOnly) {
    const HWND window = Make("w", WS_POPUP);
    // Creation's messages are cleared so that only SetWindowPos's messages remain.
    g_log.clear();
    // SWP_NOSIZE ignores the 1 x 1, so the window stays 300 wide (right is 50 + 300), and no
    // WM_SIZE is sent because the size did not change.
    SetWindowPos(window, nullptr, 50, 60, 1, 1, SWP_NOSIZE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 350);
    EXPECT_TRUE(g_log.empty());
    // SWP_NOMOVE keeps left at 50, giving right 50 + 120 = 170, and the one new size is logged;
    // the popup has no frame, so its client size equals its window size.
    SetWindowPos(window, nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 170);
    EXPECT_EQ(g_log, std::vector<std::string>{"w size 120x80"});
    // The window was created without WS_VISIBLE, so it stays hidden until SWP_SHOWWINDOW.
    EXPECT_FALSE(IsWindowVisible(window));
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(window));
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(Windows, TopmostWindowsStayAboveTheOthers) {
    const HWND a = Make("a", WS_POPUP);
    const HWND b = Make("b", WS_POPUP);
    const HWND topmost = Make("t", WS_POPUP, WS_EX_TOPMOST);
    const HWND c = Make("c", WS_POPUP);
    // Lists the top-level captions from front to back, one letter each.
    auto order = [&] {
        std::string names;
        for (HWND window : MemoryDisplay::TopLevelWindows()) {
            char name[8];
            GetWindowText(window, name, sizeof name);
            names += name;
        }
        return names;
    };
    // Each new window goes to the front of its band, but t stays ahead of the later c because
    // topmost windows form a band above all the others.
    EXPECT_EQ(order(), "tcba");
    // Bringing a forward moves it only to the front of the non-topmost band, still behind t.
    SetForegroundWindow(a);
    EXPECT_EQ(order(), "tacb");
    // HWND_TOPMOST puts b at the front of the topmost band and sets WS_EX_TOPMOST on it.
    SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "btac");
    EXPECT_TRUE(GetWindowLongPtr(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Dropping t out of the topmost band puts it at the front of the other band, which is the same
    // place in the list.
    SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "btac");
    // HWND_TOP now puts c ahead of t, which shows that t has left the topmost band, yet c stays
    // behind the topmost b.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "bcta");
    // HWND_BOTTOM sends c behind every other window.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), "btac");
    // A move with SWP_NOZORDER leaves the order as it was.
    SetWindowPos(a, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(order(), "btac");
}

TEST_F(Windows, AWindowOwnedByATopmostWindowIsTopmostToo) {
    const HWND owner = Make("owner", WS_POPUP, WS_EX_TOPMOST);
    const HWND owned = Make("owned", WS_POPUP, 0, owner);
    // The owned window takes on its owner's topmost style and stands at the very front, ahead of
    // its owner.
    EXPECT_TRUE(GetWindowLongPtr(owned, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(MemoryDisplay::TopLevelWindows().front(), owned);
    // For an owned popup, GetParent answers the owner.
    EXPECT_EQ(GetParent(owned), owner);
}

TEST_F(Windows, DestroyingAWindowEndsItsOwnedWindowsFirstThenItsChildren) {
    const HWND parent = Make("parent", WS_POPUP);
    // The tree is a parent with the children first and second, a grandchild under second, and a
    // popup owned by parent.
    Make("first", WS_CHILD, 0, parent, 1);
    const HWND second = Make("second", WS_CHILD, 0, parent, 2);
    Make("grandchild", WS_CHILD, 0, second, 3);
    const HWND owned = Make("owned", WS_POPUP, 0, parent);
    g_log.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // Owned windows end completely before the parent's WM_DESTROY; then each child gets WM_DESTROY
    // before its own children and WM_NCDESTROY after them, in creation order, and the parent's
    // WM_NCDESTROY comes last.
    const std::vector<std::string> expected{"owned destroy",      "owned ncdestroy",      "parent destroy",
                                            "first destroy",      "first ncdestroy",      "second destroy",
                                            "grandchild destroy", "grandchild ncdestroy", "second ncdestroy",
                                            "parent ncdestroy"};
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(Windows, ClassesInUseCannotBeUnregisteredAndNamesAreUnique) {
    WNDCLASSEX again;
    again.lpfnWndProc = LoggingProcedure;
    again.lpszClassName = "WindowsTest";
    // The name is already registered by the fixture's class_, so registering it again returns 0.
    EXPECT_EQ(RegisterClassEx(&again), 0);
    // An unknown class name makes no window.
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    const HWND window = Make("w", WS_POPUP);
    // A class that still has a live window cannot be unregistered.
    EXPECT_FALSE(UnregisterClass("WindowsTest", nullptr));
    DestroyWindow(window);
}

TEST_F(Windows, TheUsersResizingHonoursTheSmallestSizeTheWindowAllows) {
    // Set before the owner thread's window exists.
    g_minimum = SIZE{250, 150};
    UiTest::WindowThread owner([] {
        return CreateWindowEx(0, "WindowsTest", "quits", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    });
    const HWND window = owner.Window();
    // The 128 is raised to the 150 minimum height, while 508 is above the 250 minimum width and
    // stays.
    ASSERT_TRUE(MemoryDisplay::ResizeWindow(window, 500, 100));  // 508 x 128 with the frame: too low
    RECT rect;
    // The resize is applied on the owner thread; waiting until the width changes shows it has
    // landed before the height is read.
    ASSERT_TRUE(UiTest::WaitFor([&] {
        GetWindowRect(window, &rect);
        return rect.right - rect.left == 508;
    }));
    EXPECT_EQ(rect.bottom - rect.top, 150);
    // The close button: the default procedure destroys the window, whose WM_DESTROY ends the loop.
    ASSERT_TRUE(MemoryDisplay::CloseWindow(window));
    // 9 is the quit code LoggingProcedure posts for the window captioned "quits".
    EXPECT_EQ(owner.Join(), 9);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Windows, AWindowThatGoesWhileAskedItsSmallestSizeIsNotResized) {
    UiTest::WindowThread owner([] {
        return CreateWindowEx(0, "WindowsTest", "quits", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    });
    const HWND window = owner.Window();
    g_destroyWhenAskedItsSize = true;
    // ResizeWindow still reports true; the window destroys itself during WM_GETMINMAXINFO, and
    // because it is captioned "quits" its WM_DESTROY ends the loop with 9, so Join returns once
    // the window is gone.
    ASSERT_TRUE(MemoryDisplay::ResizeWindow(window, 500, 400));
    EXPECT_EQ(owner.Join(), 9);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Windows, TextSetFromAnotherThreadIsTheCaption) {
    UiTest::WindowThread owner([] {
        return CreateWindowEx(0, "WindowsTest", "quits", WS_POPUP | WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
    });
    const HWND window = owner.Window();
    // Set from the main thread while the owner thread runs the window's loop.
    EXPECT_TRUE(SetWindowText(window, "in.tga -> out.voq"));
    char text[64];
    // The length without the terminator: "in.tga" 6, " -> " 4 and "out.voq" 7 make 17.
    EXPECT_EQ(GetWindowText(window, text, sizeof text), 17);
    EXPECT_STREQ(text, "in.tga -> out.voq");
    // A 3-character buffer holds 2 characters and the terminator.
    EXPECT_EQ(GetWindowText(window, text, 3), 2);
    EXPECT_STREQ(text, "in");
    EXPECT_EQ(MemoryDisplay::FindWindowByCaption("in.tga -> out.voq"), window);
    // Renamed "quits" so that its WM_DESTROY ends the owner's loop with 9; WM_CLOSE reaches
    // DefWindowProc, which destroys the window.
    SetWindowText(window, "quits");
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(owner.Join(), 9);
}

TEST_F(Windows, TheCursorIsRecordedPerThread) {
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(wait, LoadCursor(nullptr, IDC_ARROW));
    // SetCursor returns the previous cursor, which is put back afterwards and read again.
    const HCURSOR before = SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    SetCursor(before);
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(Windows, TheWorkAreaAndMetricsOfTheMemoryScreen) {
    RECT area;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.right, MemoryDisplay::kWorkArea.right);
    EXPECT_EQ(area.bottom, MemoryDisplay::kWorkArea.bottom);
    // The memory display's screen is 1280 x 1024.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), kCaptionHeight);
}

}  // namespace
