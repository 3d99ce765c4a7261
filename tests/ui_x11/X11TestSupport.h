// Support of the X server tests: skipping without a server, running this
// thread's messages until something has happened, and xdotool.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/x11probe/X11Probe.h"
#include "ui/WindowSystem.h"

namespace X11Test {

using namespace std::chrono_literals;

// Long enough for a loaded machine; a passing test never waits it out.
constexpr std::chrono::milliseconds kPatience = 10s;

// A test that needs the X server: it skips when DISPLAY is unset (scripts/test
// always sets it); `probe` reads the server back.
class XServerTest : public testing::Test {
protected:
    void SetUp() override;
    TestSupport::X11Probe probe;
};

template <typename Param>
class XServerParamTest : public XServerTest, public testing::WithParamInterface<Param> {};

// Registers a window class of the test program; false when that fails.
bool RegisterTestClass(const char* name, WindowSystem::WNDPROC procedure, WindowSystem::HINSTANCE instance = nullptr,
                       WindowSystem::HICON icon = nullptr);

// Runs this thread's messages until `done` holds or `limit` has passed; a
// ticker posts to `window` (a window of this thread) so that the wait ends.
bool PumpUntil(WindowSystem::HWND window, const std::function<bool()>& done,
               std::chrono::milliseconds limit = kPatience);

// Waits without running messages (for a window of another thread).
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);

// The test program's module: its dialog templates and icons are registered under it.
WindowSystem::HINSTANCE TestModule();

// A modal dialog run by RunModal whose person gave up: the dialog procedure
// answers kGiveUp with EndDialog(dialog, kGaveUp).
constexpr WindowSystem::UINT kGiveUp = WindowSystem::WM_USER + 1;
constexpr WindowSystem::INT_PTR kGaveUp = -5;

// Runs the dialog of `dialogTemplate` modally on this thread while `person`
// acts on another thread, with a probe of its own, once the procedure has
// published the dialog in `dialog` and the window manager shows it titled
// `title`. When the person is done and the dialog still stands after a while,
// it gets kGiveUp. The dialog's result.
WindowSystem::INT_PTR RunModal(const WindowSystem::DialogTemplate& dialogTemplate, WindowSystem::DLGPROC procedure,
                               const std::atomic<WindowSystem::HWND>& dialog, const std::string& title,
                               const std::function<void(TestSupport::X11Probe& probe, uint64_t shown)>& person);

// Runs xdotool with these arguments; true when it succeeded.
bool Xdotool(const std::vector<std::string>& arguments);

// A window class of this test program whose procedure records what it gets.
WindowSystem::HWND CreateTopLevel(const std::string& title, WindowSystem::DWORD style, WindowSystem::DWORD exStyle,
                                  const WindowSystem::RECT& rect, WindowSystem::HWND owner = nullptr);

// How many WM_CLOSE messages a window made by CreateTopLevel has had (it keeps the window).
int CloseRequestsOf(WindowSystem::HWND window);

// The managed X window titled `title`, once the window manager has taken it; 0 if it never does.
uint64_t WaitForManaged(TestSupport::X11Probe& probe, WindowSystem::HWND pumpWindow, const std::string& title);

std::string Describe(const WindowSystem::RECT& rect);

}  // namespace X11Test
