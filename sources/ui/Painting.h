// Window device contexts, painting and invalidation.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

HDC GetDC(HWND window);  // the window's client surface
int ReleaseDC(HWND window, HDC context);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);  // validates the window
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // null rect: the whole client area
BOOL UpdateWindow(HWND window);  // sends WM_PAINT now when the window is invalid
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);

}  // namespace WindowSystem
