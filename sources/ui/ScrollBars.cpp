// The bars: an arrow box at each end, the track between them and a thumb whose
// length is the page's share of the range (at least one arrow box long).
#include "ui/ScrollBars.h"

#include <algorithm>
#include <optional>

#include "ui/Controls.h"
#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/Messages.h"
#include "ui/NonClient.h"
#include "ui/Painter.h"
#include "ui/Styles.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

struct BarLayout {
    // Just past the client area: from x = client.cx for the vertical bar and from y = client.cy
    // for the horizontal one, so it lies in the frame.
    RECT bar;  // client coordinates of the window
    bool vertical = false;
    int trackStart = 0;  // along the bar, from the bar's start
    int trackLength = 0;
    int thumbStart = 0;
    int thumbLength = 0;  // 0: no thumb
};

bool HasBar(const WindowObject& window, int bar) {
    return (window.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

BarLayout LayoutOf(const WindowObject& window, int bar) {
    const SIZE client = ClientSize(window);
    BarLayout layout;
    layout.vertical = bar == SB_VERT;
    layout.bar = layout.vertical ? RECT{client.cx, 0, client.cx + kScrollBarSize, client.cy}
                                 : RECT{0, client.cy, client.cx, client.cy + kScrollBarSize};
    const int length = layout.vertical ? client.cy : client.cx;
    layout.trackStart = kScrollBarSize;
    // Clamped at zero so a bar shorter than its two arrow boxes has an empty track.
    layout.trackLength = std::max(length - 2 * kScrollBarSize, 0);
    const ScrollBarState& state = window.scroll[bar];
    const int64_t range = int64_t{state.max} - state.min + 1;
    layout.thumbStart = layout.trackStart;
    layout.thumbLength = 0;
    // A thumb only when the range is non-empty, the page (0 counting as 1) is smaller than the
    // range, and the track can hold one arrow box's length.
    if (range > 0 && (state.page == 0 || state.page < range) && layout.trackLength >= kScrollBarSize) {
        const int64_t page = state.page ? state.page : 1;
        // Track 200, range 0 to 99, page 10: length 200 * 10 / 100 = 20 (raised to one arrow box
        // if shorter), travel 100 - 9 - 1 = 90, and pos 45 starts the thumb 45 * 180 / 90 = 90
        // past the track start.
        layout.thumbLength = static_cast<int>(std::max<int64_t>(layout.trackLength * page / range, kScrollBarSize));
        const int64_t travel = range - std::max<int64_t>(page - 1, 0) - 1;
        const int room = layout.trackLength - layout.thumbLength;
        layout.thumbStart += travel > 0 ? static_cast<int>((int64_t{state.pos} - state.min) * room / travel) : 0;
    }
    return layout;
}

int LargestPosition(const ScrollBarState& state) {
    // The last position at which a full page still fits: max 99 with page 10 gives 90; a page of 0
    // or 1 gives max itself.
    return state.max - std::max<int>(static_cast<int>(state.page) - 1, 0);
}

int AlongBar(const BarLayout& layout, POINT point) {
    return layout.vertical ? point.y - layout.bar.top : point.x - layout.bar.left;
}

int CurrentPosition(HWND window, int bar) {
    return WithWindow(window, [bar](WindowObject& object) { return object.scroll[bar].pos; }).value_or(0);
}

void SetTrackPosition(HWND window, int bar, int position) {
    WithWindow(window, [bar, position](WindowObject& object) { object.scroll[bar].trackPos = position; });
}

void SendRequest(HWND window, int bar, WORD request, int position) {
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of the position fit in the high word of wParam.
    SendMessage(window, message, MAKEWPARAM(request, static_cast<WORD>(position)), 0);
}

}  // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL) {
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    return WithWindow(window, [&](WindowObject& object) {
        ScrollBarState& state = object.scroll[bar];
        if (info->fMask & SIF_RANGE) {
            state.min = info->nMin;
            // A max below min is raised to min, so the range keeps at least one position.
            state.max = std::max(info->nMax, info->nMin);
        }
        if (info->fMask & SIF_PAGE) {
            state.page = std::min<UINT>(info->nPage, static_cast<UINT>(int64_t{state.max} - state.min + 1));
        }
        if (info->fMask & SIF_POS) state.pos = info->nPos;
        // Applied whatever the mask, so a narrower range or a larger page pulls the position back
        // inside: range 0 to 99 with page 10 moves pos 95 to 90.
        state.pos = std::clamp(state.pos, state.min, std::max(state.min, LargestPosition(state)));
        MarkNeedsPresent(window);
        return state.pos;
    }).value_or(0);
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    // Only the fields named in fMask are written; the rest of info is left as the caller set it.
    const bool found = WithWindow(window, [bar, info](WindowObject& object) {
        const ScrollBarState& state = object.scroll[bar];
        if (info->fMask & SIF_RANGE) {
            info->nMin = state.min;
            info->nMax = state.max;
        }
        if (info->fMask & SIF_PAGE) info->nPage = state.page;
        if (info->fMask & SIF_POS) info->nPos = state.pos;
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state.trackPos;
    });
    return found ? TRUE : FALSE;
}

bool PressScrollBar(HWND window, POINT point, ThumbGrab& grab) {
    int bar = -1;
    int along = 0;
    BarLayout layout;
    WithWindow(window, [&](WindowObject& object) {
        // point is in client coordinates, where the bars lie past the right and bottom edges; the
        // two bar rectangles do not overlap.
        for (int candidate : {SB_VERT, SB_HORZ}) {
            if (!HasBar(object, candidate)) continue;
            const BarLayout tried = LayoutOf(object, candidate);
            if (point.x >= tried.bar.left && point.x < tried.bar.right && point.y >= tried.bar.top &&
                point.y < tried.bar.bottom) {
                bar = candidate;
                layout = tried;
                along = AlongBar(tried, point);
            }
        }
    });
    if (bar < 0) return false;
    const int barLength = layout.trackLength + 2 * kScrollBarSize;
    WORD request;
    // The ends are arrow boxes; between them, a click before or after the thumb pages, and one on
    // the thumb starts a drag.
    if (along < kScrollBarSize) {
        request = SB_LINEUP;
    } else if (along >= barLength - kScrollBarSize) {
        request = SB_LINEDOWN;
    } else if (layout.thumbLength == 0) {
        return false;
    } else if (along < layout.thumbStart) {
        request = SB_PAGEUP;
    } else if (along >= layout.thumbStart + layout.thumbLength) {
        request = SB_PAGEDOWN;
    } else {
        // Remembers where on the thumb it was caught and seeds the track position with the current
        // one, so a release without movement reports the position unchanged; true tells the caller
        // a drag has begun.
        grab = ThumbGrab{bar, along - layout.thumbStart};
        SetTrackPosition(window, bar, CurrentPosition(window, bar));
        return true;
    }
    // Clicks are one-shot: the request and SB_ENDSCROLL go out together and no drag follows.
    SendRequest(window, bar, request, 0);
    SendRequest(window, bar, SB_ENDSCROLL, 0);
    return false;
}

void DragThumb(HWND window, const ThumbGrab& grab, POINT point) {
    const std::optional<int> position = WithWindow(window, [&](WindowObject& object) {
        const BarLayout layout = LayoutOf(object, grab.bar);
        const ScrollBarState& state = object.scroll[grab.bar];
        const int room = layout.trackLength - layout.thumbLength;
        // The thumb's new start relative to the track, kept within the room the thumb can move in.
        const int thumbStart = std::clamp(AlongBar(layout, point) - grab.offset - layout.trackStart, 0, std::max(room, 0));
        const int64_t travel = int64_t{LargestPosition(state)} - state.min;
        // Maps back linearly, the inverse of LayoutOf: room 180, travel 90 and a thumb 90 in give
        // min + 45.
        return state.min + (room > 0 ? static_cast<int>(thumbStart * travel / room) : 0);
    });
    if (!position) return;
    // The full position stays readable through SIF_TRACKPOS, though the message carries only 16
    // bits of it.
    SetTrackPosition(window, grab.bar, *position);
    SendRequest(window, grab.bar, SB_THUMBTRACK, *position);
}

void ReleaseThumb(HWND window, const ThumbGrab& grab) {
    const std::optional<int> position =
        WithWindow(window, [&grab](WindowObject& object) { return object.scroll[grab.bar].trackPos; });
    if (!position) return;
    // The bar's own pos is not changed here; only the two messages go out.
    SendRequest(window, grab.bar, SB_THUMBPOSITION, *position);
    SendRequest(window, grab.bar, SB_ENDSCROLL, 0);
}

void DrawScrollBars(Painter& painter, const WindowObject& window, double x, double y) {
    // The client's offset inside the window, found on a window-sized rectangle at the origin;
    // adding it to the client-relative bar rectangle places the bar relative to (x, y).
    const RECT client = ClientRectIn(RECT{0, 0, window.rect.right - window.rect.left,
                                          window.rect.bottom - window.rect.top},
                                     window.style, window.IsChild());
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!HasBar(window, bar)) continue;
        const BarLayout layout = LayoutOf(window, bar);
        const double left = x + client.left + layout.bar.left;
        const double top = y + client.top + layout.bar.top;
        const double width = layout.bar.right - layout.bar.left;
        const double height = layout.bar.bottom - layout.bar.top;
        painter.Fill(left, top, width, height, RGB(232, 232, 232));
        auto box = [&](double start, double length) {
            if (layout.vertical) {
                painter.Frame(left, top + start, width, length, GetSysColor(COLOR_BTNSHADOW));
            } else {
                painter.Frame(left + start, top, length, height, GetSysColor(COLOR_BTNSHADOW));
            }
        };
        const double barLength = layout.vertical ? height : width;
        box(0, kScrollBarSize);
        box(barLength - kScrollBarSize, kScrollBarSize);
        if (layout.thumbLength > 0) {
            if (layout.vertical) {
                // The thumb is inset two pixels on each side across the bar.
                painter.Fill(left + 2, top + layout.thumbStart, width - 4, layout.thumbLength, RGB(192, 192, 192));
            } else {
                painter.Fill(left + layout.thumbStart, top + 2, layout.thumbLength, height - 4, RGB(192, 192, 192));
            }
        }
    }
    // The square where the two bars meet belongs to neither bar's rectangle, so it is filled
    // separately.
    if (HasBar(window, SB_VERT) && HasBar(window, SB_HORZ)) {
        painter.Fill(x + client.right, y + client.bottom, kScrollBarSize, kScrollBarSize, GetSysColor(COLOR_BTNFACE));
    }
}

}  // namespace WindowSystem
