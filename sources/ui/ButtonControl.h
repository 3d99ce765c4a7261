// Push buttons, auto check boxes, auto radio buttons and group boxes.
#pragma once

#include "ui/Types.h"

namespace ui {

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui
