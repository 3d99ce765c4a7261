// Screen metrics, the work area and cursors.
#include "ui/DisplayChoice.h"
#include "ui/Styles.h"
#include "ui/SystemInfo.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {

// A cursor handle points at one of these. It carries only the shape to show.
struct Cursor {
    CursorShape shape;
};

namespace {

// The only two cursors LoadCursor hands out. Their addresses are the handles, the same on every
// call.
Cursor g_arrow{CursorShape::Arrow};
Cursor g_wait{CursorShape::Wait};

// The smallest window that a user may drag a frame to: the caption and its borders.
constexpr int kMinTrackWidth = 120;
// The caption plus a sizing border above and below.
constexpr int kMinTrackHeight = kCaptionHeight + 2 * kSizingBorder;

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    // Only SPI_GETWORKAREA with a non-null param is served, and the other arguments are ignored.
    // Without a display connection on this thread's queue, the call gives FALSE and leaves the
    // RECT untouched.
    if (action != SPI_GETWORKAREA || !param) return FALSE;
    DisplayConnection* connection = ConnectionOf(CurrentQueue());
    if (!connection) return FALSE;
    *static_cast<RECT*>(param) = connection->WorkArea();
    return TRUE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CYSCREEN: {
            // The size comes from this thread's connection. A thread without one reads 0 for both.
            DisplayConnection* connection = ConnectionOf(CurrentQueue());
            if (!connection) return 0;
            const SIZE size = connection->ScreenSize();
            return index == SM_CXSCREEN ? size.cx : size.cy;
        }
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return kScrollBarSize;
        case SM_CYCAPTION: return kCaptionHeight;
        case SM_CXBORDER:
        case SM_CYBORDER: return kThinBorder;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return kDialogBorder;
        case SM_CXSIZE:
        // A caption button is two pixels shorter than the caption height.
        case SM_CYSIZE: return kCaptionHeight - 2;
        case SM_CXFRAME:
        case SM_CYFRAME: return kSizingBorder;
        case SM_CXMINTRACK: return kMinTrackWidth;
        case SM_CYMINTRACK: return kMinTrackHeight;
        default: return 0;
    }
}

HCURSOR LoadCursor(HINSTANCE instance, int id) {
    // Only the system cursors, with a null instance, are known. A module's cursor id gives null.
    if (instance) return nullptr;
    if (id == IDC_ARROW) return &g_arrow;
    if (id == IDC_WAIT) return &g_wait;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    ThreadQueue& queue = CurrentQueue();
    const HCURSOR previous = queue.cursor;
    queue.cursor = cursor;
    // A null cursor shows the arrow on screen, while GetCursor still returns null.
    const CursorShape shape = cursor ? cursor->shape : CursorShape::Arrow;
    // Under the windows lock, gives each of this thread's windows that has a native window the new
    // shape. Windows without one are skipped.
    WithWindows([&queue, shape] {
        for (HWND window : WindowsOfQueue(&queue)) {
            WindowObject* object = FindWindowObject(window);
            if (!object->display.native || !queue.connection) continue;
            queue.connection->SetNativeCursor(object->display.native, shape);
        }
    });
    return previous;
}

HCURSOR GetCursor() { return CurrentQueue().cursor; }

}  // namespace WindowSystem
