/*
 * Gives every built-in control the same paint and notify steps. PaintControl wraps BeginPaint and
 * EndPaint and copies the control's size, text, style, enabled state and focus under the window
 * lock. It then hands a painter on the paint target to the control's drawing callback.
 * NotifyParent reports a control event to the parent as WM_COMMAND.
 */
#include "ui/ControlSupport.h"

#include <optional>

#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/Messages.h"
#include "ui/ThreadQueues.h"
#include "ui/Windows.h"

namespace WindowSystem {

void PaintControl(HWND window, const std::function<void(Painter&, const ControlLook&)>& draw) {
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window, &paint);
    if (!context) return;
    // WM_ERASEBKGND, sent by BeginPaint, may have destroyed the window.
    const std::optional<ControlLook> look = WithWindow(window, [window](WindowObject& object) {
        const SIZE size = ClientSize(object);
        const bool focused = CurrentQueue().focus == window;  // the focus is read under the lock too
        return ControlLook{size.cx, size.cy, object.text, object.style, object.Enabled(), focused};
    });
    if (look) {
        // A context with no target surface skips the drawing but still ends the paint below.
        if (const Surface target = context->Target()) {
            Painter painter(target);
            draw(painter, *look);
        }
    }
    // EndPaint is reached whether or not the window survived and had a target, so every paint
    // begun here is closed.
    EndPaint(window, &paint);
}

void NotifyParent(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    // The low word carries the control's id and the high word the code; lParam carries the
    // control's handle. Id 7 with BN_CLICKED gives MAKEWPARAM(7, BN_CLICKED).
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                reinterpret_cast<LPARAM>(control));
}

}  // namespace WindowSystem
