// Showing, placing and enabling windows, their text, parents, ids, long values
// and the focus.
//
// Rectangles: GetWindowRect gives screen coordinates; a child window's position
// (CreateWindowEx, SetWindowPos, MoveWindow) is relative to its parent's client
// area. The non-client frame of a window is:
//   - WS_CAPTION: a title bar of kCaptionHeight pixels;
//   - WS_THICKFRAME: a sizing border of kSizingBorder pixels on every side;
//     otherwise WS_CAPTION, WS_DLGFRAME or DS_MODALFRAME: kDialogBorder pixels;
//     otherwise WS_BORDER: kThinBorder pixel;
//   - WS_VSCROLL / WS_HSCROLL: a bar of kScrollBarSize pixels at the right / bottom.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

constexpr int kCaptionHeight = 20;
constexpr int kSizingBorder = 4;
constexpr int kDialogBorder = 3;
constexpr int kThinBorder = 1;
constexpr int kScrollBarSize = 16;

BOOL ShowWindow(HWND window, int command);  // the previous visibility
BOOL IsWindowVisible(HWND window);          // the window and all its parents visible
BOOL EnableWindow(HWND window, BOOL enable);  // TRUE when it was disabled before
BOOL IsWindowEnabled(HWND window);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);  // characters copied, without the terminator
int GetWindowTextLength(HWND window);

HWND GetParent(HWND window);  // the parent of a child, else the owner
HWND GetDesktopWindow();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
intptr_t GetWindowLongPtr(HWND window, int index);
// GWLP_USERDATA, GWL_STYLE, GWL_EXSTYLE (and DWLP_MSGRESULT of a dialog); returns the previous value.
intptr_t SetWindowLongPtr(HWND window, int index, intptr_t value);
HWND SetFocus(HWND window);  // the window that had the focus on this thread
HWND GetFocus();
BOOL SetForegroundWindow(HWND window);

// For the window system itself (input routing): the smallest window size that
// the window's procedure allows (WM_GETMINMAXINFO).
SIZE AskMinimumTrackSize(HWND window);

}  // namespace WindowSystem
