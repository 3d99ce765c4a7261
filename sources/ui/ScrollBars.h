// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL): their state, their
// picture and what a click on them asks of the window. A scroll position is
// kept within nMin .. nMax - max(page - 1, 0).
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

class Painter;
struct WindowObject;

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);  // the new position
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);

// A press of the button at a point in the window's client coordinates that lies
// on one of its bars. On an arrow or beside the thumb it sends the window
// WM_HSCROLL or WM_VSCROLL with the request (a line, a page), then SB_ENDSCROLL.
// On the thumb it sends nothing and returns true: the thumb is then dragged.
struct ThumbGrab {
    int bar = 0;
    int offset = 0;  // from the thumb's leading edge to the pointer
};
bool PressScrollBar(HWND window, POINT point, ThumbGrab& grab);
// The pointer moved while the thumb is held: SB_THUMBTRACK with the position
// that the thumb's place stands for.
void DragThumb(HWND window, const ThumbGrab& grab, POINT point);
// The button was let go: SB_THUMBPOSITION with the last tracked position, SB_ENDSCROLL.
void ReleaseThumb(HWND window, const ThumbGrab& grab);
// Draws the window's bars; (x, y) is the window rectangle's top-left in the picture.
void DrawScrollBars(Painter& painter, const WindowObject& window, double x, double y);

}  // namespace WindowSystem
