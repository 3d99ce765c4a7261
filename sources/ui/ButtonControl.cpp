// Push buttons, auto check boxes, auto radio buttons and group boxes.
#include "ui/ButtonControl.h"

#include <algorithm>
#include <vector>

#include "ui/ControlSupport.h"
#include "ui/Controls.h"
#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/Painter.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Kept beside the window through StateOf. checked is the mark of check boxes and radio buttons.
// pressed records a left press not yet released: push buttons draw it, and WM_LBUTTONUP uses it to
// tell whether a click began on this button.
struct ButtonState : ControlState {
    bool checked = false;
    bool pressed = false;
};

constexpr int kMarkSize = 13;  // the box of a check box, the circle of a radio button
// Space between the mark and the text, so the text starts at kMarkSize + kMarkGap = 17 pixels.
constexpr int kMarkGap = 4;

// The kind is compared by exact value of the BS_TYPEMASK bits, so group box, auto check box, auto
// radio button and the push kinds are told apart.
DWORD KindOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & BS_TYPEMASK; }

// The auto radio buttons of the window's group: from the nearest sibling at or
// before it with WS_GROUP up to the next sibling with WS_GROUP.
std::vector<HWND> RadioGroupOf(HWND window) {
    const std::vector<HWND> siblings = ChildrenOf(GetParent(window));
    auto self = std::find(siblings.begin(), siblings.end(), window);
    // Walks back from the window itself. If the window has WS_GROUP it starts its own group;
    // otherwise the nearest earlier sibling with WS_GROUP starts it, or the first sibling when
    // none has.
    auto first = self;
    while (first != siblings.begin() && !(GetWindowLongPtr(*first, GWL_STYLE) & WS_GROUP)) --first;
    std::vector<HWND> group;
    for (auto it = first; it != siblings.end(); ++it) {
        // The starting sibling's own WS_GROUP is skipped; the next sibling with WS_GROUP ends the
        // group whatever its kind. Only auto radio buttons are collected, so other kinds inside
        // the range are passed over.
        if (it != first && (GetWindowLongPtr(*it, GWL_STYLE) & WS_GROUP)) break;
        if (KindOf(*it) == BS_AUTORADIOBUTTON) group.push_back(*it);
    }
    return group;
}

// Does what a completed click does. A check box flips its mark. A radio button first unchecks the
// other auto radio buttons of its group through BM_SETCHECK, then checks itself. Every kind, push
// buttons included, then sends BN_CLICKED to the parent.
void Click(HWND window) {
    const DWORD kind = KindOf(window);
    if (kind == BS_AUTOCHECKBOX) {
        ButtonState& state = StateOf<ButtonState>(window);
        state.checked = !state.checked;
        InvalidateRect(window, nullptr, TRUE);
    } else if (kind == BS_AUTORADIOBUTTON) {
        for (HWND member : RadioGroupOf(window)) {
            if (member != window) SendMessage(member, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        SendMessage(window, BM_SETCHECK, BST_CHECKED, 0);
    }
    NotifyParent(window, BN_CLICKED);
}

// A pressed button fills light blue and any other grey. The default button and a focused one get a
// blue frame; the default one also gets a second frame one pixel inside it.
void DrawPushButton(Painter& painter, const ControlLook& look, bool pressed) {
    painter.Fill(0, 0, look.width, look.height, pressed ? RGB(204, 228, 247) : RGB(225, 225, 225));
    const bool isDefault = (look.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    painter.Frame(0, 0, look.width, look.height, isDefault || look.focused ? RGB(0, 120, 215) : RGB(173, 173, 173));
    if (isDefault) painter.Frame(1, 1, look.width - 2, look.height - 2, RGB(0, 120, 215));
    painter.Text(look.text, RECT{2, 0, look.width - 2, look.height}, TextAlign::Centre,
                 look.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
}

void DrawMarkedButton(Painter& painter, const ControlLook& look, bool checked, bool radio) {
    painter.Fill(0, 0, look.width, look.height, GetSysColor(COLOR_BTNFACE));
    // The subtraction and halving are integer division before the conversion to double, so the
    // mark's top is a whole pixel: a height of 20 gives (20 - 13) / 2 = 3.
    const double top = (look.height - kMarkSize) / 2;
    const COLORREF ink = look.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    if (radio) {
        const double centreX = kMarkSize / 2.0;
        const double centreY = top + kMarkSize / 2.0;
        // A radius of 13 / 2.0 - 0.5 = 6 keeps the circle inside the 13-pixel mark box; the white
        // disc is drawn first and the outline over it.
        painter.Disc(centreX, centreY, kMarkSize / 2.0 - 0.5, RGB(255, 255, 255));
        painter.Circle(centreX, centreY, kMarkSize / 2.0 - 0.5, RGB(51, 51, 51));
        if (checked) painter.Disc(centreX, centreY, 3, ink);
    } else {
        painter.Fill(0, top, kMarkSize, kMarkSize, RGB(255, 255, 255));
        painter.Frame(0, top, kMarkSize, kMarkSize, RGB(51, 51, 51));
        if (checked) painter.Lines({{3, top + 6.5}, {5.5, top + 9.5}, {10, top + 3.5}}, 2, ink);
    }
    painter.Text(look.text, RECT{kMarkSize + kMarkGap, 0, look.width, look.height}, TextAlign::Left, ink);
    // The focus frame starts 2 pixels left of the text, at x 15, and reaches the right edge.
    if (look.focused) painter.Frame(kMarkSize + kMarkGap - 2, 0, look.width - kMarkSize - kMarkGap + 2, look.height,
                                    RGB(120, 120, 120));
}

// A frame with the text in its top edge; the inside stays transparent.
void DrawGroupBox(Painter& painter, const ControlLook& look) {
    // The frame's top edge runs 7 pixels down, through the middle of the text line. A
    // face-coloured patch from x 6 breaks the line behind the caption.
    const int textHeight = 14;
    painter.Frame(0, textHeight / 2, look.width, look.height - textHeight / 2, RGB(220, 220, 220));
    if (look.text.empty()) return;
    const int textWidth = TextWidth(look.text);
    painter.Fill(6, 0, textWidth + 4, textHeight, GetSysColor(COLOR_BTNFACE));
    painter.Text(look.text, RECT{8, 0, 8 + textWidth + 2, textHeight}, TextAlign::Left,
                 look.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
}

void Paint(HWND window) {
    // Takes a copy rather than a reference, so drawing reads fixed values even if messages during
    // BeginPaint change or drop the window.
    const ButtonState state = StateOf<ButtonState>(window);
    PaintControl(window, [&](Painter& painter, const ControlLook& look) {
        switch (look.style & BS_TYPEMASK) {
            case BS_GROUPBOX: DrawGroupBox(painter, look); break;
            case BS_AUTOCHECKBOX: DrawMarkedButton(painter, look, state.checked, false); break;
            case BS_AUTORADIOBUTTON: DrawMarkedButton(painter, look, state.checked, true); break;
            // BS_PUSHBUTTON, BS_DEFPUSHBUTTON and any kind not named above are all drawn as push
            // buttons.
            default: DrawPushButton(painter, look, state.pressed); break;
        }
    });
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painting covers what it needs
        case WM_LBUTTONDOWN:
            // Group boxes ignore presses and never take the focus.
            if (KindOf(window) == BS_GROUPBOX) return 0;
            StateOf<ButtonState>(window).pressed = true;
            SetFocus(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP: {
            ButtonState& state = StateOf<ButtonState>(window);
            // A release that follows no press on this button does nothing.
            if (!state.pressed) return 0;
            state.pressed = false;
            InvalidateRect(window, nullptr, FALSE);
            RECT client;
            GetClientRect(window, &client);
            // The coordinates are read as signed 16-bit values, so a release left of or above the
            // button gives a negative number (0xFFFB reads as -5) and counts as outside.
            const int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            const int y = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
            // The click counts only when the release is inside the client area; releasing
            // elsewhere just unpresses the button.
            if (x >= 0 && y >= 0 && x < client.right && y < client.bottom) Click(window);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && KindOf(window) != BS_GROUPBOX) Click(window);
            return 0;
        case BM_CLICK:
            if (KindOf(window) != BS_GROUPBOX) Click(window);
            return 0;
        case BM_GETCHECK:
            return StateOf<ButtonState>(window).checked ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Any value other than BST_CHECKED unchecks the button.
            StateOf<ButtonState>(window).checked = wParam == BST_CHECKED;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_SETTEXT: {
            // DefWindowProc stores the text first, so the repaint shows the new text.
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

// Returns FALSE only when the dialog has no child with this id; the check value is passed on
// unchanged as BM_SETCHECK's wParam.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Sets every direct child whose id lies in [first, last], whatever its kind, and sends no
// BN_CLICKED. A `checked` value outside the range unchecks them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int checked) {
    if (!IsWindow(dialog)) return FALSE;
    for (HWND child : ChildrenOf(dialog)) {
        const int id = GetDlgCtrlID(child);
        if (id >= first && id <= last) SendMessage(child, BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

}  // namespace WindowSystem
