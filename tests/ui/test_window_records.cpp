// The window records through WithWindow: work runs only on a window that is
// there, also while another thread ends it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UiTestSupport.h"
#include "ui/WindowObjects.h"

using namespace WindowSystem;

namespace {

// Ends its thread's loop with the window: only for windows of a WindowThread.
LRESULT QuittingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_DESTROY posts the quit that ends the owner thread's loop with code 0, which the second
    // test reads back from Join.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

// Every window made here has the caption "records", which TextOf reads back and the tests compare
// against.
HWND MakeWindow(const char* className) {
    return CreateWindowEx(0, className, "records", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr, nullptr,
                          nullptr);
}

// Empty when WithWindow finds no live window for the handle; otherwise a copy of the record's
// text, taken while the work runs.
std::optional<std::string> TextOf(HWND window) {
    return WithWindow(window, [](WindowObject& object) { return object.text; });
}

class WindowRecords : public testing::Test {
protected:
    void SetUp() override { UiTest::UseMemoryDisplay(); }
    UiTest::ScopedClass class_{"RecordsTest", DefWindowProc};
    UiTest::ScopedClass quittingClass_{"RecordsQuittingTest", QuittingProcedure};
};

TEST_F(WindowRecords, WorkRunsOnlyWhileTheWindowIsThere) {
    const HWND window = MakeWindow("RecordsTest");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window), "records");
    // With work that returns nothing, WithWindow answers only whether the window was there to run
    // it.
    EXPECT_TRUE(WithWindow(window, [](WindowObject&) {}));

    ASSERT_TRUE(DestroyWindow(window));
    bool ran = false;
    // After destruction the handle is stale: work returning a value yields nullopt and void work
    // yields false, and `ran` stays false because neither lambda is called.
    EXPECT_EQ(WithWindow(window, [&ran](WindowObject& object) {
                  ran = true;
                  return object.id;
              }),
              std::nullopt);
    EXPECT_FALSE(WithWindow(window, [&ran](WindowObject&) { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(WindowRecords, AReaderOnAnotherThreadSeesTheWholeWindowOrNothingWhileItsOwnerEndsIt) {
    UiTest::WindowThread owner([] { return MakeWindow("RecordsQuittingTest"); });
    const HWND window = owner.Window();
    ASSERT_NE(window, nullptr);
    // The close is handled by DefWindowProc on the owner thread, which destroys the window while
    // this thread keeps reading it.
    ASSERT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
    bool wholeEveryTime = true;
    EXPECT_TRUE(UiTest::WaitFor([&] {
        const std::optional<std::string> text = TextOf(window);
        // A read that finds the window must see its full caption, never a partial or emptied
        // record; one bad read turns the flag false for good.
        wholeEveryTime = wholeEveryTime && (!text || *text == "records");
        // Polling stops at the first read that finds no window.
        return !text;
    }));
    EXPECT_TRUE(wholeEveryTime);
    // The 0 comes from QuittingProcedure's PostQuitMessage, so the owner's loop ended through
    // WM_DESTROY.
    EXPECT_EQ(owner.Join(), 0);
}

}  // namespace
