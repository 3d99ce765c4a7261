// Dialogs made from templates, the dialog window class and the modal loop of dialogs.
//
// A module registers its templates by id; CreateDialogParam and DialogBoxParam
// look them up by module and id. In a modal dialog, Enter sends WM_COMMAND for the
// focused push button, else the default push button, else IDOK; Esc sends IDCANCEL; Tab moves the
// focus among the WS_TABSTOP controls (Shift+Tab backwards); a modal dialog runs
// its own message loop, with its owner disabled, until EndDialog.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

struct DialogTemplate;

HWND CreateDialogParam(HINSTANCE module, int templateId, HWND parent, DLGPROC procedure, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE module, const DialogTemplate* dialogTemplate, HWND parent,
                               DLGPROC procedure, LPARAM param);
// The value given to EndDialog, or -1 when the dialog could not be made.
INT_PTR DialogBoxParam(HINSTANCE module, int templateId, HWND parent, DLGPROC procedure, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);

inline constexpr const char kDialogClass[] = "#32770";

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs a dialog made on this thread modally until EndDialog or its destruction,
// with its owner disabled meanwhile; destroys it and returns EndDialog's value
// (0 when it went without one).
INT_PTR RunModalDialog(HWND dialog);
// Enter, Esc and Tab in a dialog: true when the message was one of them and was handled.
bool HandleDialogKey(HWND dialog, const MSG& message);

}  // namespace WindowSystem
