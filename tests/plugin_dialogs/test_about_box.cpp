// The About box on the memory display, closed by input from another thread as a person would.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "DialogWorld.h"
#include "plugin/AboutBox.h"
#include "plugin/DialogTemplates.h"
#include "plugin/PluginModule.h"
#include "support/Waiting.h"
#include "ui/MemoryDisplay.h"
#include "ui/WindowSystem.h"

namespace DialogTests {

using namespace WindowSystem;
namespace {

using namespace std::chrono_literals;

// Long enough for a loaded machine; a passing test never waits it out.
constexpr double kPatience = 60.0;

// The About box once it is shown; null when it never appears.
HWND WaitForBox() {
    HWND box = nullptr;
    const bool shown = TestSupport::WaitUntil(
        [&] {
            box = WindowSystem::MemoryDisplay::FindWindowByCaption("About");
            return box != nullptr && IsWindowVisible(box);
        },
        kPatience);
    return shown ? box : nullptr;
}

struct InputCase {
    const char* name;
    std::function<void(HWND box)> input;
    bool closes;
};

class AboutBoxInput : public DialogWorld, public testing::WithParamInterface<InputCase> {};

TEST_P(AboutBoxInput, ClosesOnAClickEscOrEnterOnly) {
    bool stillOpenAfterInput = false;
    std::thread person([&] {
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        GetParam().input(box);
        const auto closed = [&] { return !IsWindow(box) || !IsWindowVisible(box); };
        if (GetParam().closes) {
            // The box's thread handles the input when it runs, however loaded the machine.
            stillOpenAfterInput = !TestSupport::WaitUntil(closed, kPatience);
        } else {
            // Time for the box's thread to handle the input: looking too early
            // can only miss a wrong close, never fail a right one.
            std::this_thread::sleep_for(300ms);
            stillOpenAfterInput = !closed();
        }
        if (stillOpenAfterInput) WindowSystem::MemoryDisplay::PressKey(VK_ESCAPE);
    });
    FormatPlugin::ShowAboutBox(host);
    person.join();
    EXPECT_EQ(stillOpenAfterInput, !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    About, AboutBoxInput,
    testing::Values(InputCase{"ClickOnTheText",
                              [](HWND box) { WindowSystem::MemoryDisplay::ClickWindow(GetDlgItem(box, -1)); }, true},
                    InputCase{"ClickOnTheBox",
                              [](HWND box) {
                                  RECT rect;
                                  GetWindowRect(box, &rect);
                                  WindowSystem::MemoryDisplay::Click(rect.left + 10, rect.bottom - 10);
                              },
                              true},
                    InputCase{"ClickOnOk",
                              [](HWND box) { WindowSystem::MemoryDisplay::ClickWindow(GetDlgItem(box, IDOK)); }, true},
                    InputCase{"Escape", [](HWND) { WindowSystem::MemoryDisplay::PressKey(VK_ESCAPE); }, true},
                    InputCase{"Enter", [](HWND) { WindowSystem::MemoryDisplay::PressKey(VK_RETURN); }, true},
                    InputCase{"Letter", [](HWND) { WindowSystem::MemoryDisplay::PressKey('A'); }, false},
                    InputCase{"Digit", [](HWND) { WindowSystem::MemoryDisplay::PressKey('7'); }, false}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

using AboutBox = DialogWorld;

TEST_F(AboutBox, SitsOverItsParentAsPlaced) {
    SetWindowPos(host, nullptr, 100, 50, 800, 600, SWP_NOZORDER);
    RECT shown{};
    std::thread person([&] {
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        GetWindowRect(box, &shown);
        WindowSystem::MemoryDisplay::PressKey(VK_ESCAPE);
    });
    FormatPlugin::ShowAboutBox(host);
    person.join();

    RECT client;
    GetClientRect(host, &client);
    POINT origin{0, 0};
    ClientToScreen(host, &origin);
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    EXPECT_EQ(shown.left, origin.x + (client.right - width) / 2 - GetSystemMetrics(SM_CXSIZE));
    EXPECT_EQ(shown.top, origin.y + (client.bottom - height) / 3);
}

}  // namespace
}  // namespace DialogTests
