// Test helpers for runs under the X server: waiting, and what a person does
// with the keyboard and the mouse (xdotool).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/Waiting.h"
#include "support/XWindows.h"

namespace ProgressTests {

// True when DISPLAY names a server (scripts/test starts one with a window manager).
bool HaveXServer();

// Raises and activates the X window, as a person's click on it would.
bool Activate(uint64_t window);

// Activates the X window and presses and releases the key (an xdotool key
// name such as "Return") on it.
bool PressKey(uint64_t window, const std::string& key);

using TestSupport::FindWindowNamed;
using TestSupport::WaitUntil;

}  // namespace ProgressTests
