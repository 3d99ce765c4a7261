#include "ui/ControlSupport.h"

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
    const ControlLook look = WithWindows([window] {
        WindowObject* object = FindWindowObject(window);
        const SIZE size = ClientSize(*object);
        return ControlLook{size.cx, size.cy, object->text, object->style, object->Enabled(),
                           CurrentQueue().focus == window};
    });
    if (const Surface target = context->Target()) {
        Painter painter(target);
        draw(painter, look);
    }
    EndPaint(window, &paint);
}

void NotifyParent(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                reinterpret_cast<LPARAM>(control));
}

}  // namespace WindowSystem
