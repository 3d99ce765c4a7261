// Dialogs: modal keys, the owner disabled while a modal dialog runs, sends that
// reach a dialog inside its modal loop, message boxes and the dialog base class.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/WindowObjects.h"

using namespace WindowSystem;

namespace {

// The check box's id; KeyDialogProc adds 100 to the result when this box is checked.
constexpr int kCheck = 1007;
constexpr UINT kAsk = WM_USER + 7;

// Tab stops run OK (the default button and the first focus), Cancel, then Check; the static text
// takes no focus.
constexpr DialogItem kKeyItems[] = {
    {kButtonClass, "&OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 4, 40, 50, 14},
    {kButtonClass, "&Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 60, 40, 50, 14},
    {kButtonClass, "Check", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 4, 50, 10},
    {kStaticClass, "text", -1, WS_VISIBLE | SS_LEFT, 0, 4, 20, 50, 8},
};
constexpr DialogTemplate kKeyDialog{WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 120, 60, "Keys", "font", 8,
                                    kKeyItems};
constexpr int kKeyDialogId = 500;

int g_module;  // its address names this test program as a module
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(&g_module); }

// KeyDialogProc writes this on the dialog's thread. It starts true, so a dialog that never records
// a value leaves the later check failing.
std::atomic<bool> g_ownerEnabledDuringDialog{true};

// Ends with the button's id, plus 100 when the check box is checked.
INT_PTR KeyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                // The owner is read while the dialog still runs, which shows whether it was
                // disabled during the modal loop.
                g_ownerEnabledDuringDialog = IsWindowEnabled(GetParent(dialog));
                // IsDlgButtonChecked gives 1 when the box is checked, so Cancel with the box
                // checked ends with 2 + 100 = 102.
                EndDialog(dialog, LOWORD(wParam) + 100 * IsDlgButtonChecked(dialog, kCheck));
                return TRUE;
            }
            return FALSE;
        case kAsk:
            // DWLP_MSGRESULT holds the value that SendMessage returns; returning TRUE only says
            // the message was handled.
            SetWindowLongPtr(dialog, DWLP_MSGRESULT, 99);
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Destroying the owner posts quit code 0, which ends its WindowThread's loop.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

HWND WaitForShownWindow(const std::string& caption) {
    HWND found = nullptr;
    // Polls until a window with this caption exists and is visible; the window found on the last
    // poll is returned.
    UiTest::WaitFor([&] {
        found = MemoryDisplay::FindWindowByCaption(caption);
        return found && IsWindowVisible(found);
    });
    return found;
}

class Dialogs : public testing::Test {
protected:
    // Registered once for the suite, so DialogBoxParam, CreateDialogParam and CDialogEx can load
    // the template by Module() and id.
    static void SetUpTestSuite() { RegisterDialogTemplate(Module(), kKeyDialogId, &kKeyDialog); }
    void SetUp() override { UiTest::UseMemoryDisplay(); }
    UiTest::ScopedClass class_{"DialogOwner", OwnerProcedure};  // its window's end ends its thread's loop
    UiTest::ScopedClass plainClass_{"PlainOwner", DefWindowProc};
};

// PressKey gets the low 16 bits as the key, and the shift flag from comparing the whole value with
// this constant.
constexpr WPARAM kShiftTab = 0x10000 | VK_TAB;  // Tab with Shift held

struct KeyCase {
    std::string name;
    std::vector<WPARAM> keys;
    INT_PTR result;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ModalKeys : public Dialogs, public testing::WithParamInterface<KeyCase> {};

TEST_P(ModalKeys, EndTheDialogWithTheButtonTheyChoose) {
    const HWND owner = CreateWindowEx(0, "PlainOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                      nullptr, nullptr, nullptr);
    // DialogBoxParam blocks this thread in its modal loop, so the keys come from a second thread
    // once the dialog shows.
    std::thread person([&] {
        ASSERT_NE(WaitForShownWindow("Keys"), nullptr);
        for (WPARAM key : GetParam().keys) MemoryDisplay::PressKey(key & 0xFFFF, key == kShiftTab);
    });
    g_ownerEnabledDuringDialog = true;
    EXPECT_EQ(DialogBoxParam(Module(), kKeyDialogId, owner, KeyDialogProc, 0), GetParam().result);
    person.join();
    EXPECT_FALSE(g_ownerEnabledDuringDialog);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(MemoryDisplay::FindWindowByCaption("Keys"), nullptr);
    DestroyWindow(owner);
}

// Focus starts on OK. In ShiftTabGoesBack, Shift+Tab wraps to Check, Space checks it, a second
// Shift+Tab reaches Cancel and Enter presses it: 100 + 2 = 102. In TabWraps, four Tabs go to
// Cancel, Check, OK, then Cancel.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModalKeys,
    testing::Values(KeyCase{"EnterPressesTheDefaultButton", {VK_RETURN}, IDOK},
                    KeyCase{"EscapeCancels", {VK_ESCAPE}, IDCANCEL},
                    KeyCase{"TabThenEnterPressesTheFocusedPushButton", {VK_TAB, VK_RETURN}, IDCANCEL},
                    KeyCase{"EnterOnACheckBoxPressesTheDefaultButton", {VK_TAB, VK_TAB, VK_RETURN}, IDOK},
                    KeyCase{"SpaceTogglesTheFocusedCheckBox", {VK_TAB, VK_TAB, VK_SPACE, VK_ESCAPE}, 100 + IDCANCEL},
                    KeyCase{"TabWrapsAroundToTheFirstStop", {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
                    KeyCase{"ShiftTabGoesBackAndWrapsToTheLastStop", {kShiftTab, VK_SPACE, kShiftTab, VK_RETURN}, 102}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(Dialogs, AModalDialogOnAnotherThreadAnswersSendsWhileItRuns) {
    std::atomic<INT_PTR> result{0};
    std::thread runner([&] { result = DialogBoxParam(Module(), kKeyDialogId, nullptr, KeyDialogProc, 0); });
    const HWND dialog = WaitForShownWindow("Keys");
    ASSERT_NE(dialog, nullptr);
    // The send reaches the dialog through the modal loop that runs on the runner thread.
    EXPECT_EQ(SendMessage(dialog, kAsk, 0, 0), 99);
    EXPECT_EQ(SendDlgItemMessage(dialog, kCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    MemoryDisplay::ClickWindow(GetDlgItem(dialog, kCheck));
    MemoryDisplay::ClickWindow(GetDlgItem(dialog, IDOK));
    runner.join();
    // The check box was clicked before OK, so the result is 100 + IDOK.
    EXPECT_EQ(result, 100 + IDOK);
}

TEST_F(Dialogs, AMissingTemplateGivesMinusOne) {
    EXPECT_EQ(DialogBoxParam(Module(), 4242, nullptr, KeyDialogProc, 0), -1);
    // The template is registered for Module(), so a lookup with a null instance finds nothing.
    EXPECT_EQ(CreateDialogParam(nullptr, kKeyDialogId, nullptr, KeyDialogProc, 0), nullptr);
}

struct BoxCase {
    std::string name;
    WPARAM key;  // 0: the OK button is clicked
    UINT type;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxes : public Dialogs, public testing::WithParamInterface<BoxCase> {};

// The box of the main thread, owned by a window of another thread, blocks until the person closes it.
TEST_P(MessageBoxes, BlockUntilClosedWithTheOwnerDisabled) {
    UiTest::WindowThread ownerThread([] {
        return CreateWindowEx(0, "DialogOwner", "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                              nullptr, nullptr, nullptr);
    });
    const HWND owner = ownerThread.Window();
    std::atomic<bool> closing{false};
    std::thread person([&] {
        const HWND box = WaitForShownWindow("Error");
        ASSERT_NE(box, nullptr);
        // MessageBox disables the owner even though the owner belongs to another thread.
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetParent(box), owner);
        // Painted once and left valid, so its loop waits rather than paints it again and again.
        EXPECT_TRUE(UiTest::WaitFor(
            [box] {
                // A window that has gone away counts as not yet painted.
                return WithWindow(box, [](WindowObject& object) { return !object.paint.invalid; }).value_or(false);
            },
            std::chrono::seconds(10)));
        char text[64];
        GetDlgItemText(box, -1, text, sizeof text);
        EXPECT_STREQ(text, "The output file could not be written.");
        // Set before the box is closed, so the check after MessageBox fails if MessageBox returned
        // earlier.
        closing = true;
        if (GetParam().key) {
            MemoryDisplay::PressKey(GetParam().key);
        } else {
            MemoryDisplay::ClickWindow(GetDlgItem(box, IDOK));
        }
    });
    // Every case, Escape included, ends the box with IDOK because the box has only an OK button.
    EXPECT_EQ(MessageBox(owner, "The output file could not be written.", "Error", GetParam().type), IDOK);
    EXPECT_TRUE(closing);
    person.join();
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(MemoryDisplay::FindWindowByCaption("Error"), nullptr);
    // DefWindowProc destroys the owner, and its procedure then posts quit code 0.
    SendMessage(owner, WM_CLOSE, 0, 0);
    EXPECT_EQ(ownerThread.Join(), 0);
}

INSTANTIATE_TEST_SUITE_P(Closing, MessageBoxes,
                         testing::Values(BoxCase{"ClickOk", 0, MB_OK | MB_ICONEXCLAMATION},
                                         BoxCase{"Enter", VK_RETURN, MB_OK | MB_ICONEXCLAMATION},
                                         BoxCase{"Escape", VK_ESCAPE, MB_OK | MB_ICONEXCLAMATION},
                                         BoxCase{"ClickOkWithoutAnIcon", 0, MB_OK}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// The dialog base class, as a progress dialog would use it.
std::atomic<int> g_deleted{0};

// A modeless dialog object on the heap that deletes itself in PostNcDestroy once its window is
// gone.
class TextDialog : public CDialogEx {
public:
    explicit TextDialog(HWND parent) : CDialogEx(kKeyDialogId, parent) {}

protected:
    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        // Empties the template's static text, so the test can see that OnInitDialog ran.
        SetDlgItemText(-1, "");
        return TRUE;
    }
    // kAsk's wParam carries the text to show. Any other message returns false and is not handled
    // here.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != kAsk) return false;
        SetDlgItemText(-1, reinterpret_cast<const char*>(wParam));
        result = 1;
        return true;
    }
    void PostNcDestroy() override {
        // Counted before the delete, since nothing may touch the object after it.
        ++g_deleted;
        delete this;
    }
};

TEST_F(Dialogs, ADialogObjectAnswersItsMessagesAndIsDeletedWithItsOwner) {
    // Gives the dialog base class the module that the template is registered under.
    AfxWinInit(Module(), nullptr, "", 0);
    g_deleted = 0;
    std::atomic<HWND> dialog{nullptr};
    // The host and the dialog are made on the window thread, so their messages are handled in that
    // thread's loop while this thread sends.
    UiTest::WindowThread thread([&] {
        const HWND host = CreateWindowEx(0, "DialogOwner", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                         nullptr);
        auto* made = new TextDialog(host);
        made->Create(kKeyDialogId, host);
        // Stored before setup returns, so it is already set by the time Window() returns.
        dialog = made->GetSafeHwnd();
        return host;
    });
    const HWND host = thread.Window();
    ASSERT_NE(dialog.load(), nullptr);
    EXPECT_EQ(GetParent(dialog), host);
    char text[32] = "unchanged";
    GetDlgItemText(dialog, -1, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(SendMessage(dialog, kAsk, reinterpret_cast<WPARAM>("Loading"), 0), 1);
    GetDlgItemText(dialog, -1, text, sizeof text);
    EXPECT_STREQ(text, "Loading");
    SendMessage(host, WM_CLOSE, 0, 0);  // destroys the host, and the dialog it owns first
    EXPECT_EQ(thread.Join(), 0);
    // PostNcDestroy ran exactly once, so the object deleted itself.
    EXPECT_EQ(g_deleted, 1);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(Dialogs, DoModalEndsWithOkOnEnter) {
    AfxWinInit(Module(), nullptr, "", 0);
    // On the stack with no parent; DoModal runs the modal loop on this thread.
    CDialogEx dialog(kKeyDialogId);
    std::thread person([] {
        ASSERT_NE(WaitForShownWindow("Keys"), nullptr);
        MemoryDisplay::PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    person.join();
    // The window is gone once DoModal returns, so the handle is null.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

}  // namespace
