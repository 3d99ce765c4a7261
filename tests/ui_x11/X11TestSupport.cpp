/*
 * Provides the steps the X server tests share: a fixture that skips when DISPLAY is unset, message
 * pumping or plain polling until a condition holds, a modal dialog run while another thread acts
 * on it, xdotool calls, and top-level windows that count close requests. PumpUntil runs the
 * calling thread's messages while a ticker thread posts kTick to a window every 20 ms, so
 * GetMessage wakes often enough to recheck the condition and the deadline. RunModal pairs
 * DialogBoxParam on the calling thread with a player thread that has its own X11Probe; the dialog
 * procedure must store its dialog in `dialog` and answer kGiveUp. CreateTopLevel's windows share
 * one class, registered on first use, whose procedure counts WM_CLOSE in a map that
 * CloseRequestsOf reads.
 */
#include "ui_x11/X11TestSupport.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

#include "platform/Paths.h"
#include "support/ConverterRun.h"

namespace X11Test {

using namespace WindowSystem;
namespace {

// A private message whose only job is to make GetMessage return; RecordingProcedure passes it on
// to DefWindowProc.
constexpr UINT kTick = WM_USER + 0x3F0;
constexpr char kClassName[] = "X11TestWindow";

std::map<HWND, int> g_closeRequests;  // only the test's main thread makes these windows

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ++g_closeRequests[window];  // the window stays
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void XServerTest::SetUp() {
    const char* display = Platform::GetEnvironmentValue("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "DISPLAY is not set: this test needs an X server with a window manager (scripts/test starts one)";
    }
    // Once DISPLAY is set, a probe that cannot connect is a failure, not a skip.
    ASSERT_TRUE(probe.Connected()) << "no X server answers at " << display;
}

bool RegisterTestClass(const char* name, WNDPROC procedure, HINSTANCE instance, HICON icon) {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = name;
    return RegisterClassEx(&windowClass) != 0;
}

bool PumpUntil(HWND window, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    std::atomic<bool> stop{false};
    std::thread ticker([&] {
        // The ticker captures `stop` and `window` by reference; the join below keeps them alive
        // until the ticker stops.
        while (!stop) {
            PostMessage(window, kTick, 0, 0);
            std::this_thread::sleep_for(20ms);
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Checked before any message is read, so a condition that is already true returns at once.
    bool reached = done();
    MSG message;
    // The deadline is read only between messages, and the 20 ms ticks bound how late that can be;
    // the loop also ends on WM_QUIT or a GetMessage error, returning whether done held at the last
    // check.
    while (!reached && std::chrono::steady_clock::now() < deadline && GetMessage(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessage(&message);
        reached = done();
    }
    stop = true;
    ticker.join();
    return reached;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // done is tried first, so a true condition wins even past the deadline; checks are 20 ms
    // apart.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

HINSTANCE TestModule() {
    // The address of this static byte gives one fixed, non-null handle for every call.
    static const char module = 0;
    return reinterpret_cast<HINSTANCE>(const_cast<char*>(&module));
}

INT_PTR RunModal(const DialogTemplate& dialogTemplate, DLGPROC procedure, const std::atomic<HWND>& dialog,
                 const std::string& title,
                 const std::function<void(TestSupport::X11Probe& probe, uint64_t shown)>& person) {
    constexpr int kTemplateId = 4000;
    // Returns -1 when the template cannot be registered under id 4000; no thread is started then.
    if (!RegisterDialogTemplate(TestModule(), kTemplateId, &dialogTemplate)) return -1;
    std::thread player([&] {
        TestSupport::X11Probe probe;
        uint64_t shown = 0;
        // The person acts only when the probe connects and, within kPatience, the dialog has been
        // published and the window manager shows a window titled `title`; `shown` keeps that X
        // window.
        if (probe.Connected() && WaitUntil([&] { return dialog.load() && (shown = probe.FindManaged(title)) != 0; })) {
            person(probe, shown);
            // Waits up to kPatience for the person's actions to end the dialog.
            WaitUntil([&] { return !IsWindow(dialog.load()); });
        }
        // However the steps above went, a dialog still standing gets kGiveUp, so DialogBoxParam
        // returns and the join below can finish.
        if (HWND left = dialog.load(); IsWindow(left)) PostMessage(left, kGiveUp, 0, 0);
    });
    // Blocks, running the dialog's messages, until the procedure ends the dialog.
    const INT_PTR result = DialogBoxParam(TestModule(), kTemplateId, nullptr, procedure, 0);
    player.join();
    // Templates are dropped after each run, so id 4000 is free for the next RunModal.
    UnregisterDialogTemplates(TestModule());
    return result;
}

bool Xdotool(const std::vector<std::string>& arguments) {
    const TestSupport::ConverterResult run = TestSupport::RunProgram("/usr/bin/xdotool", arguments);
    // A failed run prints the program's error output before returning false.
    if (run.exitStatus != 0) std::fprintf(stderr, "xdotool failed: %s\n", run.errors.c_str());
    return run.exitStatus == 0;
}

HWND CreateTopLevel(const std::string& title, DWORD style, DWORD exStyle, const RECT& rect, HWND owner) {
    // A function-local static: the class is registered on the first call only, and a failed
    // registration makes every later call return nullptr.
    static const bool registered = RegisterTestClass(kClassName, RecordingProcedure);
    if (!registered) return nullptr;
    // The RECT's right and bottom are turned into a width and a height.
    return CreateWindowEx(exStyle, kClassName, title.c_str(), style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
}

int CloseRequestsOf(HWND window) {
    const auto found = g_closeRequests.find(window);
    // A window that never received WM_CLOSE counts 0.
    return found == g_closeRequests.end() ? 0 : found->second;
}

uint64_t WaitForManaged(TestSupport::X11Probe& probe, HWND pumpWindow, const std::string& title) {
    uint64_t found = 0;
    // found keeps the result of the last lookup, so 0 means the pump ended before the window
    // manager took the window.
    PumpUntil(pumpWindow, [&] { return (found = probe.FindManaged(title)) != 0; });
    return found;
}

std::string Describe(const RECT& rect) {
    char text[80];
    // The text the WorkArea test compares, so that a failure shows both rectangles in full.
    std::snprintf(text, sizeof text, "(%d, %d) - (%d, %d)", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

}  // namespace X11Test
