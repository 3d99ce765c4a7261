// Helpers that several parts of the window system share; those that take a
// WindowObject or mark one run inside WithWindow / WithWindows.
#pragma once

#include <vector>

#include "ui/Display.h"
#include "ui/WindowObjects.h"

namespace WindowSystem {

// The window's top-level window must compose and show its picture again.
void MarkNeedsPresent(HWND window);
// The whole client area must be painted (and erased).
void InvalidateWhole(WindowObject& window);
// Makes or resizes the window's client surface to its client size.
Surface& EnsureSurface(WindowObject& window);

// What a display needs to know of a top-level window.
NativeWindowTraits TraitsOf(const WindowObject& window);
// Tells the window's display its place, title and hints as they are now.
void UpdateNative(const WindowObject& window);
DisplayConnection* ConnectionOfWindow(const WindowObject& window);

// A window's children in z-order (none for no window).
std::vector<HWND> ChildrenOf(HWND window);

// Takes the keyboard focus of this thread away from the window, so that a
// destroyed window does not keep it.
void ForgetWindow(HWND window);

}  // namespace WindowSystem
