// The built-in classes: dialogs and controls.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

// Registers the built-in classes once.
void EnsureBuiltInClasses();

}  // namespace WindowSystem
