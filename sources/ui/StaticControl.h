// Static text.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

// Both give FALSE or 0 when the dialog has no item with that id.
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WindowSystem
