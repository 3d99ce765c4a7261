// The progress bar.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WindowSystem
