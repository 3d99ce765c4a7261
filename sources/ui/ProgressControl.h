// The progress bar.
#pragma once

#include "ui/Types.h"

namespace ui {

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
