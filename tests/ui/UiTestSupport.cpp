/*
 * Helpers for the window tests. WaitFor polls a condition each millisecond against a steady-clock
 * deadline. ScopedClass ties a window class registration to one scope. WindowThread runs a setup
 * function on its own thread, publishes the window it returns through atomics, then pumps messages
 * until GetMessage stops, keeping the quit code for Join.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include "ui/DisplayChoice.h"

namespace UiTest {

using namespace WindowSystem;

void UseMemoryDisplay() { ASSERT_TRUE(WindowSystem::UseMemoryDisplay()); }

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

ScopedClass::ScopedClass(const char* name, WNDPROC procedure) : name_(name) {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = name;
    EXPECT_NE(RegisterClassEx(&windowClass), 0) << name;
}

ScopedClass::~ScopedClass() { UnregisterClass(name_, nullptr); }

WindowThread::WindowThread(std::function<HWND()> setup)
    : thread_([this, setup = std::move(setup)] {
          window_ = setup();
          // Set after window_, so Window() never sees ready_ while the window is still unset.
          ready_ = true;
          if (!window_) return;  // nothing to run a loop for
          MSG message;
          while (GetMessage(&message, nullptr, 0, 0) > 0) {
              TranslateMessage(&message);
              DispatchMessage(&message);
          }
          exitCode_ = static_cast<int>(message.wParam);
      }) {}

WindowThread::~WindowThread() {
    if (thread_.joinable()) thread_.join();
}

HWND WindowThread::Window() {
    while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // setup always returns
    return window_;
}

// Reading exitCode_ after join sees the thread's write; later calls return the same code.
int WindowThread::Join() {
    if (thread_.joinable()) thread_.join();
    return exitCode_;
}

}  // namespace UiTest
