/*
 * The preview child window of the save-options dialog and its window procedure. The window
 * procedure sends paint and scroll messages to g_currentPreview. The methods keep the scroll bars
 * in zoomed-picture pixels and repaint through ComputePreviewPaint. SetBitmap, SetZoom and Resize
 * each recompute the bar ranges and pages from the bitmap size, the zoom and the window's outer
 * size. Create must succeed before any call has a window to act on.
 */
#include "plugin/ScrollWindow.h"

#include <tuple>

#include "plugin/PluginModule.h"
#include "plugin/ScrollWindowGeometry.h"
#include "ui/Controls.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/Windows.h"

namespace FormatPlugin {

using namespace WindowSystem;

// TGAFormatDialog's constructor points this at its preview member; the destructor below clears it.
CScrollWindow* g_currentPreview = nullptr;

namespace {

// The position is in the owner's client coordinates. The width and height match TGAFormatDialog's,
// which derives its resize margins from them.
constexpr int kPreviewX = 220;
constexpr int kPreviewY = 14;
constexpr int kPreviewWidth = 256;
constexpr int kPreviewHeight = 320;

int ScrollPosition(HWND window, int bar) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    // Gives 0 when the bar's information cannot be read.
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

void SetScrollBar(HWND window, int bar, int maximum, int page, int position) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = maximum;
    // The page is unsigned, so a negative outer size becomes 0. An empty bitmap gives a maximum of
    // -1.
    info.nPage = static_cast<UINT>(page > 0 ? page : 0);
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

CScrollWindow::~CScrollWindow() {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (window != nullptr) {
        // The window is destroyed before its class is unregistered, because a class cannot be
        // unregistered while a window of it still exists.
        DestroyWindow(window);
        UnregisterClass(kScrollWindowClassName, ModuleInstance());
    }
    // The window procedure must not reach an object that is gone.
    if (g_currentPreview == this) g_currentPreview = nullptr;
}

bool CScrollWindow::Create(HWND ownerWindow) {
    // Returns false when there is no owner, the class cannot be registered, or the window cannot
    // be created. After a failed creation the class is unregistered again, so a later Create can
    // register it afresh.
    if (ownerWindow == nullptr) return false;
    owner = ownerWindow;
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = ScrollWndProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = kScrollWindowClassName;
    if (RegisterClassEx(&windowClass) == 0) return false;
    HWND created = CreateWindowEx(0, kScrollWindowClassName, "", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL,
                                  kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight, owner, nullptr,
                                  ModuleInstance(), nullptr);
    if (created == nullptr) {
        UnregisterClass(kScrollWindowClassName, ModuleInstance());
        return false;
    }
    window = created;
    // The position is kept so that Resize can move the window without moving its corner.
    x = kPreviewX;
    y = kPreviewY;
    InitScrollBars();
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return true;
}

void CScrollWindow::InitScrollBars() {
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_POS;
        SetScrollInfo(window, bar, &info, TRUE);
    }
}

// This is the whole window rectangle, border and scroll bars included. It is 0 x 0 when there is
// no window or the rectangle cannot be read.
SIZE CScrollWindow::OuterSize() const {
    RECT rect;
    if (window == nullptr || !GetWindowRect(window, &rect)) return {};
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void CScrollWindow::UpdateScrollBars() {
    if (window == nullptr) return;
    const SIZE outer = OuterSize();
    // For example, a bitmap 100 wide at zoom 2 gives a range of 0 to 199 with a page of the outer
    // width, such as 256.
    SetScrollBar(window, SB_HORZ, bitmapWidth * zoom - 1, outer.cx, ScrollPosition(window, SB_HORZ));
    SetScrollBar(window, SB_VERT, bitmapHeight * zoom - 1, outer.cy, ScrollPosition(window, SB_VERT));
}

void CScrollWindow::SetBitmap(HBITMAP newBitmap) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    bitmap = newBitmap;
    BITMAP info;
    // When the bitmap is null or cannot be queried, its size becomes 0 x 0.
    if (bitmap != nullptr && GetObject(bitmap, sizeof info, &info) > 0) {
        bitmapWidth = info.bmWidth;
        bitmapHeight = info.bmHeight;
    } else {
        bitmapWidth = bitmapHeight = 0;
    }
    UpdateScrollBars();
    if (window != nullptr) InvalidateRect(window, nullptr, FALSE);
}

void CScrollWindow::SetZoom(int32_t newZoom) {
    // Zooming in from 16 to 32, or out from 1 to 0, is ignored, so the buttons simply stop at the
    // ends.
    if (newZoom < kMinZoom || newZoom > kMaxZoom) return;
    zoom = newZoom;
    if (window == nullptr) return;
    const SIZE outer = OuterSize();
    for (auto [bar, size, page] : {std::tuple{SB_HORZ, bitmapWidth, outer.cx}, std::tuple{SB_VERT, bitmapHeight, outer.cy}}) {
        const int32_t newMax = size * zoom - 1;
        SCROLLINFO old;
        old.fMask = SIF_RANGE | SIF_POS;
        const bool known = GetScrollInfo(window, bar, &old);
        // Each bar's new position keeps the centre of the view. When the bar's old state cannot be
        // read, the position goes to 0.
        const int32_t position = known ? ZoomedScrollPosition(page, old.nPos, old.nMax, newMax) : 0;
        SetScrollBar(window, bar, newMax, page, position);
    }
    InvalidateRect(window, nullptr, FALSE);
}

void CScrollWindow::Resize(int32_t width, int32_t height) {
    if (window == nullptr) return;
    // The window is moved without repainting; UpdateScrollBars then sets the pages to the new
    // outer size.
    MoveWindow(window, x, y, width, height, FALSE);
    UpdateScrollBars();
}

void CScrollWindow::OnScroll(int bar, int32_t amount, bool relative) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    // The repaint reads this position back through ScrollPosition, so the window system's stored
    // value is what gets drawn.
    info.nPos = amount + (relative ? ScrollPosition(window, bar) : 0);
    SetScrollInfo(window, bar, &info, TRUE);
    InvalidateRect(window, nullptr, FALSE);
}

void CScrollWindow::OnPaint() {
    const SIZE outer = OuterSize();
    const RECT whole{0, 0, outer.cx, outer.cy};
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window, &paint);
    if (context == nullptr) return;
    // With no bitmap, the whole window is filled with the button face.
    if (bitmap == nullptr) {
        FillRect(context, &whole, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(window, &paint);
        return;
    }
    const PreviewPaint shown = ComputePreviewPaint(outer.cx, outer.cy, bitmapWidth, bitmapHeight, zoom,
                                                   ScrollPosition(window, SB_HORZ), ScrollPosition(window, SB_VERT));
    // The background is filled before StretchBlt, so the picture is drawn over it.
    if (shown.fillBackground) FillRect(context, &whole, GetSysColorBrush(COLOR_BTNFACE));
    HDC memory = CreateCompatibleDC(context);
    if (memory != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        StretchBlt(context, shown.destinationX, shown.destinationY, shown.destinationWidth, shown.destinationHeight,
                   memory, shown.sourceX, shown.sourceY, shown.sourceWidth, shown.sourceHeight, SRCCOPY);
        // The previous object is restored before the memory context is deleted, so the owned
        // bitmap is not left selected in it.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(window, &paint);
}

LRESULT ScrollWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CScrollWindow* preview = g_currentPreview;
    // With no preview object, the procedure returns 1 and skips default processing.
    if (preview == nullptr) return 1;
    preview->window = window;
    switch (message) {
        case WM_PAINT: preview->OnPaint(); return 0;
        case WM_HSCROLL:
        case WM_VSCROLL: {
            const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
            SCROLLINFO info;
            info.fMask = SIF_PAGE;
            // The page size is used for page steps; it is 0 when the bar cannot be read.
            const int32_t page = GetScrollInfo(window, bar, &info) ? static_cast<int32_t>(info.nPage) : 0;
            switch (LOWORD(wParam)) {
                case SB_LINEUP: preview->OnScroll(bar, -1, true); break;
                case SB_LINEDOWN: preview->OnScroll(bar, 1, true); break;
                case SB_PAGEUP: preview->OnScroll(bar, -page, true); break;
                case SB_PAGEDOWN: preview->OnScroll(bar, page, true); break;
                // While the thumb is dragged, the high word carries its absolute position, so this
                // step is not relative.
                case SB_THUMBTRACK: preview->OnScroll(bar, HIWORD(wParam), false); break;
                default: break;
            }
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace FormatPlugin
