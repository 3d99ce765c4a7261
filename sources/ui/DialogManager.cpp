// Dialogs: made from templates, run modally or not, with the dialog keys.
#include "ui/DialogManager.h"

#include <algorithm>
#include <vector>

#include "ui/BuiltInClasses.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/NonClient.h"
#include "ui/Resources.h"
#include "ui/Styles.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Null for a handle that is no longer a window; DialogWindowProc then falls back to default
// handling.
DLGPROC ProcedureOf(HWND dialog) {
    return WithWindow(dialog, [](WindowObject& object) { return object.dialog.procedure; }).value_or(nullptr);
}

// A destroyed window counts as ended, so RunModalDialog's loop also stops when the dialog
// disappears before EndDialog.
bool IsDialogEnded(HWND dialog) {
    return WithWindow(dialog, [](WindowObject& object) { return object.dialog.ended; }).value_or(true);
}

// The control's own visibility counts: the dialog itself may still be hidden.
bool IsTabStop(HWND control) {
    const intptr_t style = GetWindowLongPtr(control, GWL_STYLE);
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The first tab stop in child order, which is the order Tab follows. It gets the focus after
// WM_INITDIALOG unless the procedure returned 0.
HWND FirstTabStop(HWND dialog) {
    for (HWND control : ChildrenOf(dialog)) {
        if (IsTabStop(control)) return control;
    }
    return nullptr;
}

// Example: with stops A, B, C and the focus on C, forward gives (2 + 1) % 3 = 0, which is A.
// Backwards from A gives (0 + 3 - 1) % 3 = 2, which is C; adding the size first keeps the unsigned
// index from wrapping below 0. A focus outside the stops goes to the first stop, or to the last
// one going backwards. With no stops the focus stays where it is.
void MoveFocus(HWND dialog, bool backwards) {
    std::vector<HWND> stops;
    for (HWND control : ChildrenOf(dialog)) {
        if (IsTabStop(control)) stops.push_back(control);
    }
    if (stops.empty()) return;
    auto current = std::find(stops.begin(), stops.end(), GetFocus());
    size_t index = 0;
    if (current != stops.end()) {
        const size_t at = static_cast<size_t>(current - stops.begin());
        index = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    } else if (backwards) {
        index = stops.size() - 1;
    }
    SetFocus(stops[index]);
}

// A handle that is no longer a window matches no class.
bool IsOfClass(HWND window, const char* className) {
    return WithWindow(window, [className](WindowObject& object) { return object.className == className; })
        .value_or(false);
}

// BS_TYPEMASK isolates the button kind, so check boxes and group boxes of the button class never
// count.
bool IsPushButton(HWND control, DWORD kind) {
    return IsOfClass(control, kButtonClass) && (GetWindowLongPtr(control, GWL_STYLE) & BS_TYPEMASK) == kind;
}

// A drop-down list whose list is open keeps Enter and Esc for itself.
bool IsDroppedCombo(HWND control) {
    return IsOfClass(control, kComboBoxClass) && SendMessage(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// The button that Enter presses: the focused push button, else the default push button, else IDOK.
HWND EnterButton(HWND dialog) {
    // The focused window counts only when it is a push button and a direct child of this dialog.
    // Otherwise the first BS_DEFPUSHBUTTON in child order is used, and a null result makes
    // HandleDialogKey send IDOK with no control.
    const HWND focus = GetFocus();
    if (focus && GetParent(focus) == dialog &&
        (IsPushButton(focus, BS_PUSHBUTTON) || IsPushButton(focus, BS_DEFPUSHBUTTON))) {
        return focus;
    }
    for (HWND control : ChildrenOf(dialog)) {
        if (IsPushButton(control, BS_DEFPUSHBUTTON)) return control;
    }
    return nullptr;
}

// Built like a real button click, so DialogProcedure maps IDOK and IDCANCEL to OnOK and OnCancel.
// The control is null when the dialog has no such item.
void SendCommand(HWND dialog, int id, HWND control) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Walks up the parent chain from the window. It is true for the dialog itself and for every
// descendant.
bool BelongsTo(HWND window, HWND dialog) {
    return WithWindows([window, dialog] {
        for (WindowObject* object = FindWindowObject(window); object;
             object = object->parent ? FindWindowObject(object->parent) : nullptr) {
            if (object->handle == dialog) return true;
        }
        return false;
    });
}

}  // namespace

// DWLP_MSGRESULT is reset before each call, so a TRUE answer that sets no result returns 0 rather
// than the value left by an earlier message. WM_CLOSE that the procedure leaves unanswered becomes
// an IDCANCEL click.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const DLGPROC procedure = ProcedureOf(window);
    SetWindowLongPtr(window, DWLP_MSGRESULT, 0);
    if (procedure && procedure(window, message, wParam, lParam)) return GetWindowLongPtr(window, DWLP_MSGRESULT);
    if (message == WM_CLOSE) {
        SendCommand(window, IDCANCEL, GetDlgItem(window, IDCANCEL));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool HandleDialogKey(HWND dialog, const MSG& message) {
    // Only key-downs for the dialog or its descendants are considered; keys meant for other
    // windows of the thread go on to normal dispatch.
    if (message.message != WM_KEYDOWN || !message.hwnd || !BelongsTo(message.hwnd, dialog)) return false;
    switch (message.wParam) {
        case VK_TAB:
            // shiftDown holds the Shift state of the display's last KeyDown, which
            // HandleDisplayEvent records before posting the key.
            MoveFocus(dialog, CurrentQueue().shiftDown);
            return true;
        case VK_RETURN: {
            // Returning false lets the key reach the open combo box rather than press a dialog
            // button.
            if (IsDroppedCombo(GetFocus())) return false;
            const HWND button = EnterButton(dialog);
            SendCommand(dialog, button ? GetDlgCtrlID(button) : IDOK, button);
            return true;
        }
        case VK_ESCAPE:
            if (IsDroppedCombo(GetFocus())) return false;
            SendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
            return true;
        default:
            return false;
    }
}

// Template coordinates are in dialog units. For a top-level dialog with a parent, they are offset
// from the parent's client origin into screen coordinates; a child dialog keeps them in its
// parent's client coordinates. Example: x = 10 and cx = 100 give left (70 + 2) / 4 = 18 and right
// (770 + 2) / 4 = 193, which is 175 client pixels before the style's frame is added.
HWND CreateDialogIndirectParam(HINSTANCE module, const DialogTemplate* dialogTemplate, HWND parent,
                               DLGPROC procedure, LPARAM param) {
    if (!dialogTemplate) return nullptr;
    EnsureBuiltInClasses();
    const DialogTemplate& t = *dialogTemplate;
    const bool child = (t.style & WS_CHILD) != 0;
    RECT client = DialogUnitsToPixels(RECT{t.x, t.y, static_cast<LONG>(t.x + t.cx), static_cast<LONG>(t.y + t.cy)});
    if (!child && parent) {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        client = RECT{client.left + origin.x, client.top + origin.y, client.right + origin.x, client.bottom + origin.y};
    }
    const RECT frame = WindowRectAround(client, t.style, child);
    // The dialog is created hidden even when the template has WS_VISIBLE, so its controls and
    // WM_INITDIALOG are ready before it first appears.
    const HWND dialog = CreateWindowEx(t.exStyle, kDialogClass, t.caption, t.style & ~WS_VISIBLE, frame.left,
                                       frame.top, frame.right - frame.left, frame.bottom - frame.top, parent,
                                       nullptr, module, nullptr);
    if (!dialog) return nullptr;
    // The procedure is attached only after CreateWindowEx returns, so messages sent while the
    // dialog itself is being created get default handling.
    WithWindow(dialog, [procedure](WindowObject& object) { object.dialog.procedure = procedure; });
    for (const DialogItem& item : t.items) {
        const RECT r = DialogUnitsToPixels(
            RECT{item.x, item.y, static_cast<LONG>(item.x + item.cx), static_cast<LONG>(item.y + item.cy)});
        // WS_CHILD is forced and the item id becomes the control id through the menu argument. A
        // single control that fails destroys the whole dialog.
        const HWND control = CreateWindowEx(item.exStyle, item.className, item.text, item.style | WS_CHILD, r.left,
                                            r.top, r.right - r.left, r.bottom - r.top, dialog,
                                            reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), module, nullptr);
        if (!control) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    const HWND first = FirstTabStop(dialog);
    // The first tab stop goes to the procedure as wParam. A zero answer leaves the focus wherever
    // the procedure put it.
    const INT_PTR focusDefault =
        procedure ? procedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) : TRUE;
    // The procedure may have destroyed the dialog during WM_INITDIALOG.
    if (!IsWindow(dialog)) return nullptr;
    if (focusDefault && first) SetFocus(first);
    if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CreateDialogParam(HINSTANCE module, int templateId, HWND parent, DLGPROC procedure, LPARAM param) {
    return CreateDialogIndirectParam(module, FindDialogTemplate(module, templateId), parent, procedure, param);
}

INT_PTR RunModalDialog(HWND dialog) {
    const HWND owner = GetParent(dialog);
    // Only an owner that is enabled now gets disabled and later re-enabled, so an owner that an
    // outer modal dialog already disabled stays disabled.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    MSG message;
    // Messages for every window of the thread are still dispatched while the dialog runs.
    while (!IsDialogEnded(dialog)) {
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the outer loop must see it too
            break;
        }
        // A failed GetMessage skips its message. Keys that HandleDialogKey takes are never
        // translated or dispatched.
        if (got < 0 || HandleDialogKey(dialog, message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // A dialog that was destroyed, or that left the loop through WM_QUIT, yields 0.
    const INT_PTR result = WithWindow(dialog, [](WindowObject& object) {
        return object.dialog.ended ? object.dialog.result : 0;
    }).value_or(0);
    if (disableOwner) EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    if (owner) SetForegroundWindow(owner);
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE module, int templateId, HWND parent, DLGPROC procedure, LPARAM param) {
    const HWND dialog = CreateDialogParam(module, templateId, parent, procedure, param);
    return dialog ? RunModalDialog(dialog) : -1;
}

// Only windows of the dialog class can be ended. The dialog is hidden, not destroyed:
// RunModalDialog destroys a modal one, and a modeless one stays until DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    const bool ended = WithWindow(dialog, [result](WindowObject& object) {
        if (object.className != kDialogClass) return false;
        object.dialog.ended = true;
        object.dialog.result = result;
        return true;
    }).value_or(false);
    if (!ended) return FALSE;
    ShowWindow(dialog, SW_HIDE);
    PostMessage(dialog, WM_NULL, 0, 0);  // a modal loop waiting for messages looks again
    return TRUE;
}

}  // namespace WindowSystem
