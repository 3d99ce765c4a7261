// The drop-down list: a closed field showing the selected entry, and a pop-up
// list (a topmost window of its own, one row per entry) that a click opens.
// Choosing another entry, in the list or with the arrow keys, sends CBN_SELCHANGE.
#include "ui/ComboBoxControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/ControlSupport.h"
#include "ui/Controls.h"
#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/Painter.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// WM_CREATE forces the control to this height, whatever the template asked for.
constexpr int kFieldHeight = 22;  // the closed control
// Row i spans y from i * 16 up to (i + 1) * 16 in the list, so a click at y 40 picks entry 2.
constexpr int kRowHeight = 16;    // one entry of the list
// The strip at the right that holds the arrow; the text stops before it.
constexpr int kArrowWidth = 17;
// Posted, not sent, by the list. The list's WM_LBUTTONDOWN therefore returns before the combo
// box's handler destroys the list.
constexpr UINT kPickEntry = WM_USER + 0x100;  // from the list: the entry in WPARAM was clicked

// entries are kept in the order they were added. selected is -1 while nothing is chosen. list is
// non-null exactly while the list is open, which CB_GETDROPPEDSTATE reports.
struct ComboState : ControlState {
    std::vector<std::string> entries;
    int selected = -1;
    HWND list = nullptr;
};

// The list keeps its combo box's handle.
struct ListState : ControlState {
    // Set right after the list is created; the list paints and reports clicks through it.
    HWND combo = nullptr;
};

void CloseList(HWND combo) {
    ComboState& state = StateOf<ComboState>(combo);
    if (!state.list) return;
    const HWND list = state.list;
    // The handle is cleared before DestroyWindow, so a nested call made during the destruction
    // finds nothing to close and sends no second CBN_CLOSEUP.
    state.list = nullptr;
    DestroyWindow(list);
    NotifyParent(combo, CBN_CLOSEUP);
}

// CBN_DROPDOWN goes out before the list exists. The list sits just below the field in screen
// coordinates, as wide as the field, and 2 pixels taller than its rows. An empty combo box still
// gets one row: 0 entries give 18 pixels, 3 entries give 50.
void OpenList(HWND combo) {
    if (StateOf<ComboState>(combo).list) return;
    NotifyParent(combo, CBN_DROPDOWN);
    RECT field;
    GetWindowRect(combo, &field);
    const int rows = std::max<int>(static_cast<int>(StateOf<ComboState>(combo).entries.size()), 1);
    const HWND list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "", WS_POPUP | WS_BORDER,
                                     field.left, field.bottom, field.right - field.left, rows * kRowHeight + 2, combo,
                                     nullptr, nullptr, nullptr);
    if (!list) return;
    StateOf<ListState>(list).combo = combo;
    StateOf<ComboState>(combo).list = list;
    // SWP_NOACTIVATE keeps activation off the pop-up. The combo box then has no reason to lose the
    // focus, and losing it would close the list again.
    SetWindowPos(list, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void Select(HWND combo, int index) {
    ComboState& state = StateOf<ComboState>(combo);
    // An index out of range, or equal to the current one, changes nothing and sends no
    // CBN_SELCHANGE.
    if (index < 0 || index >= static_cast<int>(state.entries.size()) || index == state.selected) return;
    state.selected = index;
    InvalidateRect(combo, nullptr, FALSE);
    if (state.list) InvalidateRect(state.list, nullptr, FALSE);
    NotifyParent(combo, CBN_SELCHANGE);
}

void PaintField(HWND combo) {
    const ComboState& state = StateOf<ComboState>(combo);
    const std::string shown = state.selected >= 0 ? state.entries[state.selected] : std::string();
    PaintControl(combo, [&](Painter& painter, const ControlLook& look) {
        painter.Fill(0, 0, look.width, look.height, look.enabled ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
        painter.Frame(0, 0, look.width, look.height, look.focused ? RGB(0, 120, 215) : RGB(122, 122, 122));
        // A focused field shows the selected text in highlight colours, leaving the arrow strip
        // and a 2-pixel margin unfilled.
        if (look.focused) painter.Fill(2, 2, look.width - kArrowWidth - 3, look.height - 4, GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF ink = !look.enabled ? GetSysColor(COLOR_GRAYTEXT)
                             : look.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                            : GetSysColor(COLOR_WINDOWTEXT);
        painter.Text(shown, RECT{4, 0, look.width - kArrowWidth, look.height}, TextAlign::Left, ink);
        // The triangle is centred in the arrow strip, 8 pixels wide and 5 tall.
        const double cx = look.width - kArrowWidth / 2.0;
        const double cy = look.height / 2.0;
        painter.Polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 3}},
                        look.enabled ? RGB(64, 64, 64) : GetSysColor(COLOR_GRAYTEXT));
    });
}

void PaintList(HWND list) {
    const HWND combo = StateOf<ListState>(list).combo;
    const ComboState& state = StateOf<ComboState>(combo);
    PaintControl(list, [&](Painter& painter, const ControlLook& look) {
        painter.Fill(0, 0, look.width, look.height, RGB(255, 255, 255));
        for (size_t i = 0; i < state.entries.size(); ++i) {
            const int top = static_cast<int>(i) * kRowHeight;
            const bool chosen = static_cast<int>(i) == state.selected;
            if (chosen) painter.Fill(0, top, look.width, kRowHeight, GetSysColor(COLOR_HIGHLIGHT));
            painter.Text(state.entries[i], RECT{3, top, look.width, top + kRowHeight}, TextAlign::Left,
                         chosen ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
        }
    });
}

}  // namespace

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The scroll bar styles and the template's height belong to the list;
            // the control itself is the field.
            SetWindowLongPtr(window, GWL_STYLE, GetWindowLongPtr(window, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
            SetWindowPos(window, nullptr, 0, 0, reinterpret_cast<CREATESTRUCT*>(lParam)->cx, kFieldHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        case WM_PAINT:
            PaintField(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            // The focus moves here first; a press then opens a closed list or closes an open one.
            SetFocus(window);
            if (StateOf<ComboState>(window).list) {
                CloseList(window);
            } else {
                OpenList(window);
            }
            return 0;
        case WM_KEYDOWN: {
            const int selected = StateOf<ComboState>(window).selected;
            // Pressing down on the last entry asks for an index past the end, which Select
            // ignores.
            if (wParam == VK_DOWN) Select(window, selected + 1);
            // Pressing up from entry 0 gives max(-1, 0) = 0, the same entry, so nothing happens.
            // With nothing selected it gives max(-2, 0) = 0 and selects the first entry.
            if (wParam == VK_UP) Select(window, std::max(selected - 1, 0));
            // Enter and Escape only close the list; the selection made so far stays.
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) CloseList(window);
            return 0;
        }
        case WM_SETFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            CloseList(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_ENABLE:
            // wParam is zero when the control is being disabled, and a disabled control drops its
            // open list.
            if (!wParam) CloseList(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_DESTROY:
            // Closing here also sends CBN_CLOSEUP to the parent if the list was open.
            CloseList(window);
            return 0;
        case kPickEntry:
            // The selection changes first, then the list closes. A click below the last row, such
            // as y 48 with 3 entries, gives index 3, which Select rejects, so the list just
            // closes.
            Select(window, static_cast<int>(wParam));
            CloseList(window);
            return 0;
        case CB_ADDSTRING: {
            ComboState& state = StateOf<ComboState>(window);
            // A null string adds an empty entry. Entries are always appended, and the new entry's
            // index is returned.
            state.entries.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
            return static_cast<LRESULT>(state.entries.size()) - 1;
        }
        case CB_RESETCONTENT: {
            ComboState& state = StateOf<ComboState>(window);
            state.entries.clear();
            // Clearing sends no CBN_SELCHANGE.
            state.selected = -1;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        case CB_SETCURSEL: {
            ComboState& state = StateOf<ComboState>(window);
            // wParam is read as signed, so (WPARAM)-1 clears the selection. Any out-of-range index
            // also clears it and returns CB_ERR. Unlike Select, no CBN_SELCHANGE is sent.
            const auto index = static_cast<intptr_t>(wParam);
            state.selected = index >= 0 && index < static_cast<intptr_t>(state.entries.size()) ? static_cast<int>(index) : -1;
            InvalidateRect(window, nullptr, FALSE);
            return state.selected >= 0 ? state.selected : CB_ERR;
        }
        case CB_GETCURSEL: {
            const int selected = StateOf<ComboState>(window).selected;
            return selected >= 0 ? selected : CB_ERR;
        }
        case CB_GETCOUNT:
            return static_cast<LRESULT>(StateOf<ComboState>(window).entries.size());
        case CB_GETLBTEXTLEN:
        case CB_GETLBTEXT: {
            const ComboState& state = StateOf<ComboState>(window);
            const auto index = static_cast<intptr_t>(wParam);
            if (index < 0 || index >= static_cast<intptr_t>(state.entries.size())) return CB_ERR;
            const std::string& entry = state.entries[static_cast<size_t>(index)];
            // Both messages return the length without the terminator. CB_GETLBTEXT also writes
            // entry.size() + 1 bytes to the caller's buffer.
            if (message == CB_GETLBTEXT && lParam) {
                std::copy(entry.begin(), entry.end(), reinterpret_cast<char*>(lParam));
                reinterpret_cast<char*>(lParam)[entry.size()] = '\0';
            }
            return static_cast<LRESULT>(entry.size());
        }
        case CB_SHOWDROPDOWN:
            if (wParam) {
                OpenList(window);
            } else {
                CloseList(window);
            }
            // Returns TRUE in both directions, even when the list was already in the state asked
            // for.
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return StateOf<ComboState>(window).list ? TRUE : FALSE;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT ComboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            PaintList(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN: {
            // Only the vertical position matters; it is read as a signed 16-bit value.
            const int y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
            PostMessage(StateOf<ListState>(window).combo, kPickEntry, static_cast<WPARAM>(y / kRowHeight), 0);
            return 0;
        }
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace WindowSystem
