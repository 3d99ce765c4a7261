// Push buttons, auto check boxes, auto radio buttons and group boxes.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

BOOL CheckDlgButton(HWND dialog, int id, UINT check);  // BST_CHECKED or BST_UNCHECKED
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `checked` and unchecks every other button with an id in first .. last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int checked);

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WindowSystem
