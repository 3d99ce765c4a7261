// The built-in controls' class names; with the headers below, the helpers of
// dialogs' controls and the scroll bars of a window.
#pragma once

#include "ui/ButtonControl.h"
#include "ui/ScrollBars.h"
#include "ui/StaticControl.h"

namespace WindowSystem {

// Control class names, for dialog templates and CreateWindowEx.
inline constexpr const char kButtonClass[] = "Button";
inline constexpr const char kStaticClass[] = "Static";
inline constexpr const char kComboBoxClass[] = "ComboBox";
inline constexpr const char kProgressClass[] = "msctls_progress32";

}  // namespace WindowSystem
