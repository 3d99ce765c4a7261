// Showing, placing and enabling windows: what the rest of the window system asks
// of it beside the public calls.
#pragma once

#include "ui/Types.h"

namespace ui {

// The smallest window size that the window's procedure allows (WM_GETMINMAXINFO).
SIZE AskMinimumTrackSize(HWND window);

}  // namespace ui
