// Dialog units to pixels, at the scale that Dialogs.h describes.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

// The pixel rectangle of a rectangle in dialog units.
RECT DialogUnitsToPixels(const RECT& units);
BOOL MapDialogRect(HWND dialog, RECT* rect);

}  // namespace WindowSystem
