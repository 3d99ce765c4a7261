// Window classes, windows and their messages: the three parts of the window
// system's public interface that callers of windows include together.
#pragma once

#include "ui/MessageLoop.h"
#include "ui/WindowLifecycle.h"
#include "ui/WindowPlacement.h"
