/*
 * Replays scripted actions against a modal dialog by posting a private message to a hidden popup
 * window, so each step runs from whatever message loop is pumping at the time, usually the
 * dialog's own. Start registers the class, makes that window, stores the runner in its user data
 * and queues the first step, and StepProcedure routes each posted message back to Step. Step looks
 * at the front visible top-level window and closes boxes whose caption differs from the expected
 * one. It latches the dialog once it appears and runs the next action through Run while posting
 * itself again. Finish is read after the module returns and turns error_, dialog_ and next_ into a
 * verdict.
 */
#include "tools/editor-host/DialogScriptRunner.h"

#include <cstdio>
#include <utility>

#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/MemoryDisplay.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/Windows.h"

namespace EditorHost {

using namespace WindowSystem;

namespace {

constexpr const char* kStepClassName = "EditorHostDialogScript";
// WM_USER + 1 lies in the range a window class may use for its own messages, so it cannot be
// confused with the system messages that StepProcedure passes to DefWindowProc.
constexpr UINT kStepMessage = WM_USER + 1;

std::string WindowText(HWND window) {
    // Longer captions are cut to 1023 characters, and the zero fill leaves the result empty when
    // the call fails.
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

// The child without a control id: the dialog's preview window.
HWND PreviewWindow(HWND dialog) { return GetDlgItem(dialog, 0); }

}  // namespace

DialogScriptRunner::DialogScriptRunner(std::vector<DialogAction> actions, std::string caption, HWND hostWindow)
    : actions_(std::move(actions)), caption_(std::move(caption)), hostWindow_(hostWindow) {}

// The class is unregistered only after the step window is gone, because a class that still has a
// window cannot be unregistered.
DialogScriptRunner::~DialogScriptRunner() {
    if (stepWindow_ != nullptr) DestroyWindow(stepWindow_);
    UnregisterClass(kStepClassName, nullptr);
}

bool DialogScriptRunner::Start() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = StepProcedure;
    windowClass.lpszClassName = kStepClassName;
    RegisterClassEx(&windowClass);
    // A 1x1 popup without WS_VISIBLE is never shown; it only receives the posted step messages.
    stepWindow_ = CreateWindowEx(0, kStepClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (stepWindow_ == nullptr) return false;
    // The runner's address goes into user data before the first PostStep, so every step message
    // finds the runner.
    SetWindowLongPtr(stepWindow_, GWLP_USERDATA, reinterpret_cast<intptr_t>(this));
    PostStep();
    return true;
}

// Checks run in order: a recorded failure wins, then a dialog that was never latched, then a
// dialog that closed with actions left. For example, with 3 actions and next_ == 1, the message
// quotes the text of action 1.
bool DialogScriptRunner::Finish(std::string& error) const {
    if (!error_.empty()) {
        error = error_;
    } else if (dialog_ == nullptr) {
        error = "the dialog \"" + caption_ + "\" never appeared";
    } else if (next_ < actions_.size()) {
        error = "the dialog closed before \"" + actions_[next_].text + "\"";
    } else {
        return true;
    }
    return false;
}

LRESULT DialogScriptRunner::StepProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the private step message reaches the runner; every other message, creation and
    // destruction included, gets default handling.
    if (message != kStepMessage) return DefWindowProc(window, message, wParam, lParam);
    auto* runner = reinterpret_cast<DialogScriptRunner*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (runner != nullptr) runner->Step();
    return 0;
}

void DialogScriptRunner::PostStep() { PostMessage(stepWindow_, kStepMessage, 0, 0); }

HWND DialogScriptRunner::FrontWindow() const {
    for (HWND window : MemoryDisplay::TopLevelWindows()) {
        if (window != hostWindow_ && window != stepWindow_ && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

void DialogScriptRunner::CloseMessageBox(HWND box) {
    // Logs the box's caption and the text of its child whose id is -1 before dismissing it.
    std::fprintf(stderr, "editor-host: closing the message box \"%s\": %s\n", WindowText(box).c_str(),
                 WindowText(GetDlgItem(box, -1)).c_str());
    // Pressing OK lets the box's own handler end it; a box without an OK button is closed through
    // MemoryDisplay instead.
    HWND ok = GetDlgItem(box, IDOK);
    if (ok != nullptr) {
        SendMessage(ok, BM_CLICK, 0, 0);
    } else {
        MemoryDisplay::CloseWindow(box);
    }
}

void DialogScriptRunner::Step() {
    // After a failure, or once the latched dialog is destroyed, no new step is posted, so the
    // chain of steps stops and Finish judges the outcome.
    if (!error_.empty() || (dialog_ != nullptr && !IsWindow(dialog_))) return;
    HWND front = FrontWindow();
    // Any visible front window with another caption counts as a box over the dialog, even before
    // the dialog has been latched.
    if (front != nullptr && WindowText(front) != caption_) {
        // A box over the dialog (a failed preview's message) waits for a person;
        // close it, and go on once the action that opened it has returned.
        CloseMessageBox(front);
        PostStep();
        return;
    }
    // A step that arrives while Run is inside an action comes from a nested message loop; it only
    // posts itself again rather than starting a second action.
    if (running_) {
        PostStep();
        return;
    }
    if (dialog_ == nullptr) {
        if (front == nullptr) {
            PostStep();  // not shown yet
            return;
        }
        // The first front window whose caption matches is taken as the dialog and kept for the
        // rest of the script.
        dialog_ = front;
    }
    // Every action ran but the dialog is still open; failing ends it with Cancel.
    if (next_ == actions_.size()) {
        Fail("the dialog is still open after the last action");
        return;
    }
    // Queued first, so that it comes after the action, however long that takes.
    PostStep();
    running_ = true;
    const bool done = Run(actions_[next_]);
    running_ = false;
    // A false result comes with error_ set, so the next step returns at once and next_ stays on
    // the failed action.
    if (done) ++next_;
}

void DialogScriptRunner::Fail(const std::string& reason) {
    error_ = reason;
    // Ending the dialog with IDCANCEL makes the module's modal call return, which lets the host
    // reach Finish.
    if (IsWindow(dialog_)) EndDialog(dialog_, IDCANCEL);
}

bool DialogScriptRunner::Run(const DialogAction& action) {
    // Click and Select address a control by action.id, Ok and Cancel look up their buttons below,
    // and the other kinds act on the dialog itself.
    const bool needsControl = action.kind == DialogActionKind::Click || action.kind == DialogActionKind::Select;
    HWND control = needsControl ? GetDlgItem(dialog_, action.id) : nullptr;
    if (needsControl && control == nullptr) {
        Fail("\"" + action.text + "\": the dialog has no control " + std::to_string(action.id));
        return false;
    }
    switch (action.kind) {
        case DialogActionKind::Ok:
        case DialogActionKind::Cancel:
            control = GetDlgItem(dialog_, action.kind == DialogActionKind::Ok ? IDOK : IDCANCEL);
            if (control == nullptr) {
                Fail("\"" + action.text + "\": the dialog has no such button");
                return false;
            }
            // Ok and Cancel then press their button exactly as a Click would.
            [[fallthrough]];
        case DialogActionKind::Click:
            // A click on a control that is disabled or hidden does nothing.
            if (IsWindowEnabled(control) && IsWindowVisible(control)) SendMessage(control, BM_CLICK, 0, 0);
            // The action counts as done even when the click was skipped.
            return true;
        case DialogActionKind::Select: {
            const LRESULT count = SendMessage(control, CB_GETCOUNT, 0, 0);
            // An index at or past the entry count fails; for example, index 3 on a list of 3
            // entries reports 3 entries.
            if (action.index >= count) {
                Fail("\"" + action.text + "\": the list has " + std::to_string(count) + " entries");
                return false;
            }
            if (!IsWindowEnabled(control) || !IsWindowVisible(control)) return true;
            // As a person's choice: the list opens, the entry is chosen, the list closes.
            SendMessage(control, CB_SHOWDROPDOWN, TRUE, 0);
            // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the dialog by hand,
            // and only when the choice really changes.
            if (SendMessage(control, CB_GETCURSEL, 0, 0) != action.index) {
                SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(action.index), 0);
                SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(action.id), CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(control));
            }
            SendMessage(control, CB_SHOWDROPDOWN, FALSE, 0);
            return true;
        }
        case DialogActionKind::Size: {
            RECT frame;
            RECT client;
            GetWindowRect(dialog_, &frame);
            GetClientRect(dialog_, &client);
            // The requested sizes are client sizes, so the frame's extra width and height are
            // added. For example, a 416x339 frame around a 400x300 client, with a request of
            // 500x400, gives a window of 516x439.
            const int width = action.width + (frame.right - frame.left) - (client.right - client.left);
            const int height = action.height + (frame.bottom - frame.top) - (client.bottom - client.top);
            SetWindowPos(dialog_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
            return true;
        }
        case DialogActionKind::Scroll: {
            HWND preview = PreviewWindow(dialog_);
            if (preview == nullptr) {
                Fail("\"" + action.text + "\": the dialog has no preview");
                return false;
            }
            // The scroll request goes in the low word and the position in the high word, as a
            // scroll bar's own message carries them; lParam 0 names the window's standard scroll
            // bar.
            SendMessage(preview, action.horizontal ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(static_cast<WORD>(action.request), static_cast<WORD>(action.position)), 0);
            return true;
        }
        case DialogActionKind::Shot:
            if (!MemoryDisplay::WritePng(dialog_, action.file)) {
                Fail("\"" + action.text + "\": cannot write " + action.file);
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace EditorHost
