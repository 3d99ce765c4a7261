// The progress bar: a range, a position within it, and a bar that fills its
// share of the width.
#include "ui/ProgressControl.h"

#include <algorithm>

#include "ui/ControlSupport.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

struct ProgressState : ControlState {
    int low = 0;
    int high = 100;
    int position = 0;
};

void Paint(HWND window) {
    const ProgressState state = StateOf<ProgressState>(window);
    PaintControl(window, [&](Painter& painter, const ControlLook& look) {
        painter.Fill(0, 0, look.width, look.height, RGB(230, 230, 230));
        // Taken in 64 bits so a range as wide as the whole int range overflows neither here nor in
        // the product below; an empty or inverted range leaves only the grey track.
        const int64_t span = int64_t{state.high} - state.low;
        if (span <= 0) return;
        // The bar fills the position's share of the width: range 0 to 100, position 25 and width
        // 200 fill 50 pixels.
        const int filled = static_cast<int>((int64_t{state.position} - state.low) * look.width / span);
        painter.Fill(0, 0, filled, look.height, RGB(6, 176, 37));
    });
}

LRESULT SetRange(HWND window, int low, int high) {
    ProgressState& state = StateOf<ProgressState>(window);
    // The previous range comes back packed as two 16-bit words, so only the low 16 bits of each
    // old bound survive.
    const LRESULT previous = MAKELPARAM(static_cast<WORD>(state.low), static_cast<WORD>(state.high));
    state.low = low;
    state.high = high;
    // The position is pulled into the new range; min and max keep an inverted range valid for
    // std::clamp.
    state.position = std::clamp(state.position, std::min(low, high), std::max(low, high));
    InvalidateRect(window, nullptr, FALSE);
    return previous;
}

}  // namespace

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            // Nonzero tells BeginPaint the background is handled: Paint fills the whole client
            // area itself.
            return 1;
        case PBM_SETRANGE:
            // PBM_SETRANGE carries both bounds as unsigned 16-bit halves of lParam, so they run
            // from 0 to 65535.
            return SetRange(window, LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam)));
        case PBM_SETRANGE32:
            return SetRange(window, static_cast<int>(wParam), static_cast<int>(lParam));
        case PBM_SETPOS: {
            ProgressState& state = StateOf<ProgressState>(window);
            const int previous = state.position;
            state.position = std::clamp(static_cast<int>(wParam), std::min(state.low, state.high),
                                        std::max(state.low, state.high));
            // Repaints only on a change; the old position is returned either way.
            if (state.position != previous) InvalidateRect(window, nullptr, FALSE);
            return previous;
        }
        case PBM_GETPOS:
            return StateOf<ProgressState>(window).position;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace WindowSystem
