// The display is chosen once per process, so each case runs in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestSupport.h"
#include "support/ScopedEnvironment.h"
#include "ui/DisplayChoice.h"

using namespace WindowSystem;

namespace {

// Hands every message to the default handling, since this window needs no behaviour of its own.
LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// 0 when a top-level window could be made, 1 when not.
int TryTopLevelWindow() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = PlainProcedure;
    windowClass.lpszClassName = "ChoiceTest";
    RegisterClassEx(&windowClass);
    return CreateWindowEx(0, "ChoiceTest", "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr) ? 0 : 1;
}

class DisplayChoice : public testing::Test {
protected:
    // The threadsafe style starts the test executable again for each EXPECT_EXIT, so the block
    // runs in a child process where no display has been chosen yet.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }  // a fresh process, nothing chosen
};

TEST_F(DisplayChoice, WithoutAServerNoTopLevelWindowCanBeMadeAndTheChoiceStays) {
    // The block's verdict travels only as its exit code: 0 when both conditions hold, 1 otherwise.
    // The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            TestSupport::ScopedEnvironment environment;
            environment.Set("DISPLAY", std::nullopt);
            environment.Set("BWVOQ_DISPLAY", std::nullopt);
            const int made = TryTopLevelWindow();
            std::exit(made == 1 && !WindowSystem::UseMemoryDisplay() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// With DISPLAY unset and BWVOQ_DISPLAY set to memory, a window is made and UseMemoryDisplay then
// reports true.
TEST_F(DisplayChoice, TheEnvironmentCanAskForTheMemoryDisplay) {
    EXPECT_EXIT(
        {
            TestSupport::ScopedEnvironment environment;
            environment.Set("DISPLAY", std::nullopt);
            environment.Set("BWVOQ_DISPLAY", "memory");
            std::exit(TryTopLevelWindow() == 0 && WindowSystem::UseMemoryDisplay() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
