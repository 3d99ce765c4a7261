// A display's events become messages of the thread that owns the window: mouse
// messages go to the deepest visible child under the pointer (static text and
// group boxes let clicks through to what lies beneath), keys to the focus.
#include "ui/InputRouting.h"

#include <cstring>
#include <optional>
#include <utility>

#include "ui/Controls.h"
#include "ui/Messages.h"
#include "ui/NonClient.h"
#include "ui/ScrollBars.h"
#include "ui/Styles.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/WindowPlacement.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

struct Hit {
    HWND window = nullptr;
    POINT point;           // client coordinates of `window`
    bool nonClient = false;  // on the frame or a scroll bar of `window`
};

// Hit testing skips static text and group boxes, so a control lying inside a group box still gets
// the click.
bool LetsClicksThrough(const WindowObject& window) {
    if (window.className == kStaticClass) return true;
    return window.className == kButtonClass && (window.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// `point` is in the client coordinates of `window`.
Hit HitTest(HWND window, POINT point) {
    // Takes the first visible child in the children list whose rectangle holds the point, and
    // recurses into it. A point inside that rectangle but outside its client area is a non-client
    // hit. Example: child rect (10,10)-(110,60), client (12,12)-(108,58) and point (50,30) recurse
    // with (38,18).
    WindowObject* object = FindWindowObject(window);
    for (HWND child : object->children) {
        WindowObject* candidate = FindWindowObject(child);
        if (!candidate->Visible() || LetsClicksThrough(*candidate) || !Contains(candidate->rect, point)) continue;
        const RECT client = ClientRectIn(candidate->rect, candidate->style, true);
        const POINT inner{point.x - client.left, point.y - client.top};
        if (!Contains(client, point)) return Hit{child, inner, true};
        return HitTest(child, inner);
    }
    return Hit{window, point, false};
}

// Returns null for a native window that none of this thread's windows uses any more.
HWND WindowOfNative(ThreadQueue& queue, NativeWindow native) {
    for (HWND window : WindowsOfQueue(&queue)) {
        if (FindWindowObject(window)->display.native == native) return window;
    }
    return nullptr;
}

void PostTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { PostMessage(window, message, wParam, lParam); }

// Each coordinate is cut to a signed 16-bit value, so a negative value such as -5 is stored as
// 0xFFFB in its word.
LPARAM PointParam(POINT point) {
    return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(point.x)), static_cast<WORD>(static_cast<int16_t>(point.y)));
}

void ButtonDown(ThreadQueue& queue, HWND root, POINT point) {
    const std::optional<Hit> found = WithWindows([root, point]() -> std::optional<Hit> {
        WindowObject* object = FindWindowObject(root);
        if (!object->Enabled()) return std::nullopt;  // a modal dialog of its own is open
        const SIZE client = ClientSize(*object);
        Hit hit;
        // A point outside the root's client area lies on its frame and counts as a non-client hit
        // on the root.
        if (point.x < 0 || point.y < 0 || point.x >= client.cx || point.y >= client.cy) {
            hit = Hit{root, point, true};
        } else {
            hit = HitTest(root, point);
        }
        // A hit on a disabled window is dropped, but the root is still activated below.
        if (!FindWindowObject(hit.window)->Enabled()) hit.window = nullptr;
        return hit;
    });
    if (!found) return;
    const Hit& hit = *found;
    // A pop-up without a caption (a drop-down's list) leaves the active window as it is.
    if ((GetWindowLongPtr(root, GWL_STYLE) & WS_CAPTION) || !(GetWindowLongPtr(root, GWL_STYLE) & WS_POPUP)) {
        SetForegroundWindow(root);
    }
    if (!hit.window) return;
    if (hit.nonClient) {
        // A thumb drag starts only when PressScrollBar reports one. From then on, moves and the
        // release go to the scroll bar instead of becoming button messages.
        if (PressScrollBar(hit.window, hit.point, queue.thumb)) queue.thumbWindow = hit.window;
        return;
    }
    // The release is posted to this same window, in its own client coordinates, even if the
    // pointer has left it by then.
    queue.pressed = hit.window;
    PostTo(hit.window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(hit.point));
}

// A point in the root's client coordinates, in another window's client coordinates.
POINT PointIn(HWND root, HWND window, POINT point) {
    // Example: root origin (100,50), window origin (130,80) and point (40,40) give (10,10).
    return WithWindows([root, window, point] {
        const POINT rootOrigin = ClientOrigin(root);
        const POINT windowOrigin = ClientOrigin(window);
        return POINT{point.x + rootOrigin.x - windowOrigin.x, point.y + rootOrigin.y - windowOrigin.y};
    });
}

void MouseMove(ThreadQueue& queue, HWND root, POINT point) {
    // Pointer moves are used only to drag a scroll-bar thumb; no mouse-move message is posted.
    if (queue.thumbWindow && IsWindow(queue.thumbWindow)) {
        DragThumb(queue.thumbWindow, queue.thumb, PointIn(root, queue.thumbWindow, point));
    }
}

void ButtonUp(ThreadQueue& queue, HWND root, POINT point) {
    // The drag state is cleared first, so the drag ends even when the scroll bar was destroyed in
    // the meantime.
    if (const HWND thumbWindow = std::exchange(queue.thumbWindow, nullptr); thumbWindow && IsWindow(thumbWindow)) {
        ReleaseThumb(thumbWindow, queue.thumb);
        return;
    }
    HWND target = queue.pressed;
    queue.pressed = nullptr;
    if (!target || !IsWindow(target)) return;
    PostTo(target, WM_LBUTTONUP, 0, PointParam(PointIn(root, target, point)));
}

HWND KeyTarget(ThreadQueue& queue, HWND root) {
    // Keys go to the thread's focus only when it lies inside this top-level window; otherwise they
    // go to the root.
    return WithWindows([&queue, root] { return queue.focus && RootOf(queue.focus) == root ? queue.focus : root; });
}

void Resized(HWND root, int clientWidth, int clientHeight) {
    const SIZE minimum = AskMinimumTrackSize(root);
    // WM_GETMINMAXINFO, sent to ask that size, may have destroyed the window.
    const std::optional<RECT> rect = WithWindow(root, [clientWidth, clientHeight](WindowObject& object) {
        // The display reports a client size. The frame is rebuilt around it from the style,
        // keeping the current client top-left.
        const RECT client = ClientRectIn(object.rect, object.style, false);
        return WindowRectAround(RECT{client.left, client.top, client.left + clientWidth, client.top + clientHeight},
                                object.style, false);
    });
    if (!rect) return;
    // Example: a rebuilt rectangle of 120 x 90 with a minimum track size of 150 x 0 is placed at
    // 150 x 90.
    const int width = std::max<int>(rect->right - rect->left, minimum.cx);
    const int height = std::max<int>(rect->bottom - rect->top, minimum.cy);
    // Placing the window also tells the display the size it kept.
    SetWindowPos(root, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only updates the stored rectangle, keeping its size.
void Moved(HWND root, int x, int y) {
    WithWindow(root, [x, y](WindowObject& object) {
        object.rect = RECT{x, y, x + (object.rect.right - object.rect.left), y + (object.rect.bottom - object.rect.top)};
    });
}

}  // namespace

void HandleDisplayEvent(ThreadQueue& queue, const DisplayEvent& event) {
    // Expose only marks the window to be presented again; no message is posted for it.
    const HWND root = WithWindows([&queue, &event] {
        const HWND found = WindowOfNative(queue, event.window);
        if (found && event.kind == DisplayEvent::Kind::Expose) FindWindowObject(found)->display.needsPresent = true;
        return found;
    });
    // Events for native windows that this thread does not know are dropped.
    if (!root || event.kind == DisplayEvent::Kind::Expose) return;
    const POINT point{event.x, event.y};
    switch (event.kind) {
        case DisplayEvent::Kind::ButtonDown: ButtonDown(queue, root, point); break;
        case DisplayEvent::Kind::ButtonUp: ButtonUp(queue, root, point); break;
        case DisplayEvent::Kind::MouseMove: MouseMove(queue, root, point); break;
        case DisplayEvent::Kind::KeyDown:
            // The Shift state is stored even while the root is disabled.
            queue.shiftDown = event.shift;
            // Keys, characters and close requests are dropped while the root is disabled, as
            // happens while a modal dialog it owns is running.
            if (IsWindowEnabled(root)) PostTo(KeyTarget(queue, root), WM_KEYDOWN, event.key, 1);
            break;
        case DisplayEvent::Kind::Char:
            if (IsWindowEnabled(root)) PostTo(KeyTarget(queue, root), WM_CHAR, event.key, 1);
            break;
        case DisplayEvent::Kind::Moved: Moved(root, event.x, event.y); break;
        case DisplayEvent::Kind::Resized: Resized(root, event.width, event.height); break;
        case DisplayEvent::Kind::CloseRequest:
            if (IsWindowEnabled(root)) PostTo(root, WM_CLOSE, 0, 0);
            break;
        case DisplayEvent::Kind::Expose: break;
    }
}

}  // namespace WindowSystem
