/*
 * Helpers on window records shared by the window code. They mark a root window for presenting,
 * invalidate a whole client area, keep a client-sized drawing surface, and turn a window's style
 * and place into the traits of its native window. ConnectionOfWindow, and through it UpdateNative,
 * act only on the thread that owns the window, since a queue's connection belongs to that thread.
 */
#include "ui/WindowInternals.h"

#include <algorithm>

#include "ui/NonClient.h"
#include "ui/Styles.h"
#include "ui/ThreadQueues.h"

namespace WindowSystem {

void MarkNeedsPresent(HWND window) {
    // The flag goes on the window's root record. If no root record is found, nothing is marked.
    if (WindowObject* root = FindWindowObject(RootOf(window))) root->display.needsPresent = true;
}

void InvalidateWhole(WindowObject& window) {
    const SIZE size = ClientSize(window);
    window.paint.invalid = true;
    window.paint.erase = true;
    // Covers the whole client area in client coordinates, with the background to be erased as
    // well.
    window.paint.invalidRect = RECT{0, 0, size.cx, size.cy};
}

Surface& EnsureSurface(WindowObject& window) {
    const SIZE size = ClientSize(window);
    // The surface is at least 1 by 1. A 0 by 30 client area gets a 1 by 30 surface.
    const int width = std::max<int>(size.cx, 1);
    const int height = std::max<int>(size.cy, 1);
    // The surface is reused only at the same size. Any other size replaces it, and its old
    // contents are lost.
    if (window.paint.surface && window.paint.surface.Width() == width && window.paint.surface.Height() == height) {
        return window.paint.surface;
    }
    window.paint.surface = Surface(width, height);
    return window.paint.surface;
}

NativeWindowTraits TraitsOf(const WindowObject& window) {
    NativeWindowTraits traits;
    traits.frame = window.rect;
    traits.client = ClientRectIn(window.rect, window.style, false);
    traits.title = window.text;
    if (WindowObject* owner = window.owner ? FindWindowObject(window.owner) : nullptr) traits.owner = owner->display.native;
    // The tool-window style wins. Otherwise a window with a dialog procedure or an owner is a
    // dialog, and any other window keeps the default kind.
    if (window.exStyle & WS_EX_TOOLWINDOW) {
        traits.kind = NativeKind::ToolWindow;
    } else if (window.dialog.procedure || window.owner) {
        traits.kind = NativeKind::Dialog;
    }
    traits.topmost = (window.exStyle & WS_EX_TOPMOST) != 0;
    traits.resizable = (window.style & WS_THICKFRAME) != 0;
    traits.minimum = window.display.minimumTrack;
    // The boxes come with the system menu, as the close command does.
    traits.closable = (window.style & WS_SYSMENU) != 0;
    traits.minimizable = traits.closable && (window.style & WS_MINIMIZEBOX) != 0;
    traits.maximizable = traits.closable && (window.style & WS_MAXIMIZEBOX) != 0;
    return traits;
}

DisplayConnection* ConnectionOfWindow(const WindowObject& window) {
    // Null when the window's queue belongs to another thread or there is no queue.
    if (!IsCurrentThread(window.queue.get())) return nullptr;
    return window.queue->connection.get();
}

void UpdateNative(const WindowObject& window) {
    if (!window.display.native) return;
    if (DisplayConnection* connection = ConnectionOfWindow(window)) {
        connection->UpdateNativeWindow(window.display.native, TraitsOf(window));
    }
}

std::vector<HWND> ChildrenOf(HWND window) {
    // Returns a copy of the child list, which callers can walk while windows change. An unknown
    // window gives an empty list.
    return WithWindow(window, [](WindowObject& object) { return object.children; }).value_or(std::vector<HWND>{});
}

void ForgetWindow(HWND window) {
    ThreadQueue& queue = CurrentQueue();
    // Only this thread's focus is cleared. Another thread's queue is untouched.
    if (queue.focus == window) queue.focus = nullptr;
}

}  // namespace WindowSystem
