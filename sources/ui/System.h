// The screen, cursors and icons: the parts of the window system's public
// interface that ask the system about its screen or a module's icons.
#pragma once

#include "ui/Resources.h"
#include "ui/SystemInfo.h"
