// Message boxes: a dialog made for the text, run modally.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

// A modal box with the text, an icon of the kind in `type` (MB_ICON*) and an OK
// button; returns IDOK once closed (OK, Enter, Esc or its close button), 0 when
// no box could be shown, nobody could answer it (on the memory display that
// BWVOQ_DISPLAY chose), or the display went away before it was closed: the
// caller tells its text elsewhere then.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace WindowSystem
