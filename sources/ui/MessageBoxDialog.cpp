// MessageBox: a modal dialog made for the text, with an icon of the asked kind
// at the left and an OK button under the text, centred over its owner (or the
// work area when it has none).
#include "ui/MessageBoxDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/ControlSupport.h"
#include "ui/Controls.h"
#include "ui/DialogManager.h"
#include "ui/DisplayChoice.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Painter.h"
#include "ui/Styles.h"
#include "ui/SystemInfo.h"
#include "ui/ThreadQueues.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Layout in dialog units.
constexpr int kMargin = 7;
// At 20 units, the icon box DrawIcon computes holds the 30-pixel disc it paints.
constexpr int kIconUnits = 20;  // 35 pixels, for an icon of 32
constexpr int kLineUnits = 8;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kMinTextUnits = 60;

// The division rounds up, so a line is never given fewer dialog units than its pixel width needs.
int PixelsToUnitsX(int pixels) { return (pixels * 4 + kDialogBaseUnitX - 1) / kDialogBaseUnitX; }

// Splits the text at each newline. "a\nb" gives {"a", "b"}, "a\n" gives {"a", ""}, and "" gives
// {""}, so there is always at least one line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Paints even without an icon: the paint validates the box, which otherwise
// would be handed WM_PAINT on every pass of its loop and never be presented.
void DrawIcon(HWND box, UINT kind) {
    PaintControl(box, [kind](Painter& painter, const ControlLook&) {
        // Kind 0 draws nothing, but PaintControl still runs and so still validates the box.
        if (kind == 0) return;
        // The icon sits in the margin corner; cx and cy are its pixel centre, and the disc and
        // glyph are centred there.
        const RECT place = DialogUnitsToPixels(RECT{kMargin, kMargin, kMargin + kIconUnits, kMargin + kIconUnits});
        const double cx = (place.left + place.right) / 2.0;
        const double cy = (place.top + place.bottom) / 2.0;
        // Information is blue and error is red; any other icon kind falls through to amber with
        // "!".
        const COLORREF fill = kind == MB_ICONINFORMATION ? RGB(0, 102, 204)
                              : kind == MB_ICONERROR     ? RGB(204, 0, 0)
                                                         : RGB(230, 170, 0);
        painter.Disc(cx, cy, 15, fill);
        const char* glyph = kind == MB_ICONINFORMATION ? "i" : kind == MB_ICONERROR ? "X" : "!";
        painter.Text(glyph, RECT{static_cast<LONG>(cx) - 15, static_cast<LONG>(cy) - 15,
                                 static_cast<LONG>(cx) + 15, static_cast<LONG>(cy) + 15},
                     TextAlign::Centre, RGB(255, 255, 255), true);
    });
}

INT_PTR MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The lParam here is the icon kind that MessageBox passed to
            // CreateDialogIndirectParam. Keeping it in GWLP_USERDATA lets WM_PAINT read it back.
            SetWindowLongPtr(box, GWLP_USERDATA, lParam);
            return TRUE;
        case WM_COMMAND:
            // OK and Cancel (Enter, Esc or the close button) both end the dialog with IDOK, so the
            // caller cannot tell them apart.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(box, IDOK);
            return TRUE;
        case WM_PAINT:
            DrawIcon(box, static_cast<UINT>(GetWindowLongPtr(box, GWLP_USERDATA)));
            return TRUE;
        default:
            return FALSE;
    }
}

// Centred over the owner, or in the work area; kept on the screen.
void Place(HWND box, HWND owner) {
    RECT area{0, 0, 0, 0};
    // With no owner, or an owner whose rect cannot be read, the box is centred in the work area
    // instead.
    if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    RECT rect;
    GetWindowRect(box, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The clamp keeps the box on screen. For example, with a 300-wide box over an owner from 1200
    // to 1400 on a 1280-wide screen, x = 1150 becomes 980. A box wider than the screen is pinned
    // at 0.
    const int x = std::clamp<int>(area.left + (area.right - area.left - width) / 2, 0, std::max(screenWidth - width, 0));
    const int y = std::clamp<int>(area.top + (area.bottom - area.top - height) / 2, 0, std::max(screenHeight - height, 0));
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    // Returns 0 without making a box when this thread's queue has no connection or
    // SomeoneCanAnswer() is false.
    if (!ConnectionOf(CurrentQueue()) || !SomeoneCanAnswer()) return 0;
    const std::string shown = text ? text : "";
    const std::vector<std::string> lines = LinesOf(shown);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, TextWidth(line));
    const UINT icon = type & MB_ICONMASK;
    // With an icon, the text starts after two margins and the icon (7 * 2 + 20 = 34 units);
    // without one, it starts at 7.
    const short textLeft = static_cast<short>(icon ? kMargin * 2 + kIconUnits : kMargin);
    // Two extra units of slack are added, and the text is never narrower than 60 units.
    const short textWidth = static_cast<short>(std::max(PixelsToUnitsX(widest) + 2, kMinTextUnits));
    // Each line takes 8 units; with an icon the block is at least 20 units high, so one line with
    // an icon is 20, and three lines are 24.
    const short textHeight = static_cast<short>(std::max<int>(static_cast<int>(lines.size()) * kLineUnits, icon ? kIconUnits : 0));
    // For example, one short line with an icon gives width 34 + 60 + 7 = 101, buttonTop 7 + 20 + 7
    // = 34, the button at x = (101 - 50) / 2 = 25, and dialog height 34 + 14 + 7 = 55.
    const short width = static_cast<short>(textLeft + textWidth + kMargin);
    const short buttonTop = static_cast<short>(kMargin + textHeight + kMargin);
    const DialogItem items[] = {
        {kStaticClass, shown.c_str(), -1, WS_VISIBLE | SS_LEFT, 0, textLeft, kMargin, textWidth, textHeight},
        {kButtonClass, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
         static_cast<short>((width - kButtonWidth) / 2), buttonTop, kButtonWidth, kButtonHeight},
    };
    const DialogTemplate boxTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, width,
                                     static_cast<short>(buttonTop + kButtonHeight + kMargin), caption ? caption : "",
                                     "DejaVu Sans", 8, items};
    // The icon kind travels as the create parameter and arrives in WM_INITDIALOG's lParam.
    const HWND box = CreateDialogIndirectParam(nullptr, &boxTemplate, owner, MessageBoxProc, icon);
    if (!box) return 0;
    // The box is placed only after it exists, because Place needs its window rect for its size.
    Place(box, owner);
    RunModalDialog(box);
    // A display that went away closed the box before anybody read it.
    return ConnectionOf(CurrentQueue()) ? IDOK : 0;
}

}  // namespace WindowSystem
