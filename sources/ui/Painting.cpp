// Window device contexts, painting and invalidation.
#include "ui/Painting.h"

#include <algorithm>
#include <optional>

#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

HDC GetDC(HWND window) {
    if (!IsWindow(window)) return nullptr;
    auto* context = new DeviceContext;
    context->window = window;
    return context;
}

int ReleaseDC(HWND window, HDC context) {
    if (!context || context->window != window) return 0;
    // A window's context draws on its client surface (never a bitmap); one that
    // was never drawn on has no surface, and none is made just to be flushed.
    WithWindow(window, [window](WindowObject& object) {
        if (object.paint.surface) object.paint.surface.Flush();
        MarkNeedsPresent(window);
    });
    delete context;
    return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!paint) return nullptr;
    const std::optional<bool> erase = WithWindow(window, [paint](WindowObject& object) {
        EnsureSurface(object);
        const SIZE size = ClientSize(object);
        paint->rcPaint = object.paint.invalid ? object.paint.invalidRect : RECT{0, 0, size.cx, size.cy};
        const bool erase = object.paint.erase;
        object.paint.invalid = false;
        object.paint.erase = false;
        return erase;
    });
    if (!erase) return nullptr;
    HDC context = GetDC(window);
    paint->hdc = context;
    paint->fErase = *erase && !SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(context), 0);
    return context;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    return ReleaseDC(window, paint->hdc) ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    const auto owner = WithWindow(window, [&](WindowObject& object) {
        const SIZE size = ClientSize(object);
        const RECT whole{0, 0, size.cx, size.cy};
        const RECT added = rect ? *rect : whole;
        object.paint.invalidRect = object.paint.invalid ? Union(object.paint.invalidRect, added) : added;
        object.paint.invalid = true;
        object.paint.erase = object.paint.erase || erase;
        // Its picture is due once the window is painted; a wait for a window
        // held back ends when that picture may go.
        MarkNeedsPresent(window);
        return object.queue;
    });
    if (!owner) return FALSE;
    (*owner)->wake.Set();  // its thread paints when it next looks for messages
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    const std::optional<bool> due = WithWindow(window, [](WindowObject& object) { return object.paint.invalid; });
    if (!due) return FALSE;
    if (*due && IsWindowVisible(window)) SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, void*, UINT flags) {
    if (!IsWindow(window)) return FALSE;
    const std::vector<HWND> children = (flags & RDW_ALLCHILDREN) ? ChildrenOf(window) : std::vector<HWND>{};
    if (flags & RDW_INVALIDATE) InvalidateRect(window, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    for (HWND child : children) RedrawWindow(child, nullptr, nullptr, flags);
    if (flags & RDW_UPDATENOW) UpdateWindow(window);
    return TRUE;
}

}  // namespace WindowSystem
