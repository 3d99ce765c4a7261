// Registering window classes, and creating and destroying windows.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

// Classes are registered by name for the whole process; a second registration of
// a name fails (returns 0), as does unregistering a class that windows still use.
WORD RegisterClassEx(const WNDCLASSEX* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);

// Null when the class is unknown, no display is available for a top-level
// window, or WM_NCCREATE / WM_CREATE refuse (FALSE / -1). For a child window
// `menu` carries its control id.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Destroys the owned windows first, then sends the window WM_DESTROY, destroys
// its children, and sends it WM_NCDESTROY. Only the window's own thread may
// destroy it (FALSE otherwise); a thread that ends takes its windows with it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

}  // namespace WindowSystem
