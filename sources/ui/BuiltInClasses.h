// The built-in classes: dialogs and controls.
#pragma once

#include "ui/Types.h"

namespace ui {

// Registers the built-in classes once.
void EnsureBuiltInClasses();

}  // namespace ui
