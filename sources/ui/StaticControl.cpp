// Static text, left-aligned or centred; a text with line breaks shows one line
// under the other.
#include "ui/StaticControl.h"

#include <string>

#include "ui/ControlSupport.h"
#include "ui/Controls.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Styles.h"
#include "ui/Painter.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Each text line is drawn in a band this many pixels tall, the bands stacked from the top with no
// gap.
constexpr int kLineHeight = 14;

void Paint(HWND window) {
    PaintControl(window, [](Painter& painter, const ControlLook& look) {
        painter.Fill(0, 0, look.width, look.height, GetSysColor(COLOR_BTNFACE));
        // Only SS_CENTER centres. Every other type under the mask, SS_LEFT included, draws
        // left-aligned.
        const TextAlign align = (look.style & SS_TYPEMASK) == SS_CENTER ? TextAlign::Centre : TextAlign::Left;
        const COLORREF ink = look.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
        size_t start = 0;
        // Splits the text at each '\n'. For "ab\ncd", "ab" goes in rows 0..14 and "cd" in rows
        // 14..28. A trailing '\n' leaves start equal to the size, so one empty line follows it,
        // and an empty text still draws one empty line.
        for (int top = 0; start <= look.text.size(); top += kLineHeight) {
            const size_t end = look.text.find('\n', start);
            const std::string line = look.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            painter.Text(line, RECT{0, top, look.width, top + kLineHeight}, align, ink);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    });
}

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            // Paint fills the whole control with the button face itself, so background erasing is
            // reported as done.
            return 1;
        case WM_SETTEXT: {
            // The default procedure stores the new text first, so the repaint that the
            // invalidation causes draws that text.
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_ENABLE:
            // The ink switches between button text and grey text with the enabled state, so the
            // whole control is repainted.
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
    const HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    const HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing item still leaves a terminated empty string when the buffer has room.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}

}  // namespace WindowSystem
