// The dialog window class and the modal loop of dialogs.
#pragma once

#include "ui/Types.h"

namespace ui {

inline constexpr const char kDialogClass[] = "#32770";

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs a dialog made on this thread modally until EndDialog or its destruction,
// with its owner disabled meanwhile; destroys it and returns EndDialog's value
// (0 when it went without one).
INT_PTR RunModalDialog(HWND dialog);
// Enter, Esc and Tab in a dialog: true when the message was one of them and was handled.
bool HandleDialogKey(HWND dialog, const MSG& message);

}  // namespace ui
