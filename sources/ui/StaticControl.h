// Static text.
#pragma once

#include "ui/Types.h"

namespace ui {

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
