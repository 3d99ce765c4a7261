// Dialog templates; with the headers below, dialogs made from them, message
// boxes and the dialog base class.
//
// Templates are constant tables in dialog units. One horizontal dialog unit is
// kDialogBaseUnitX / 4 pixels and one vertical unit kDialogBaseUnitY / 8 pixels
// (7 / 4 = 1.75 pixels on both axes, whatever the template's font): a rectangle
// maps corner by corner, each coordinate rounded to the nearest pixel (halves up),
// and its size is the difference of the mapped corners. A template's size is
// the dialog's client area; its frame comes from the dialog's style.
#pragma once

#include <span>

#include "ui/DialogBase.h"
#include "ui/DialogManager.h"
#include "ui/DialogUnits.h"
#include "ui/MessageBoxDialog.h"
#include "ui/Resources.h"
#include "ui/Types.h"

namespace WindowSystem {

constexpr int kDialogBaseUnitX = 7;
constexpr int kDialogBaseUnitY = 14;

struct DialogItem {
    const char* className;  // kButtonClass, kStaticClass, kComboBoxClass, kProgressClass
    const char* text;
    int id;
    DWORD style;  // WS_CHILD is implied
    DWORD exStyle;
    short x, y, cx, cy;
};

struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const char* caption;
    const char* fontName;  // kept as data; controls draw in the system's own face
    int fontPoints;
    std::span<const DialogItem> items;
};

// DWLP_MSGRESULT: what SendMessage returns when a dialog procedure answers TRUE.
constexpr int DWLP_MSGRESULT = 0;

}  // namespace WindowSystem
