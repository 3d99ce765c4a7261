// Finding a window on an X server by its name (xdotool).
#pragma once

#include <cstdint>
#include <string>

namespace TestSupport {

// The first X window whose WM_NAME matches the regular expression `pattern`, on
// the server `display` names (DISPLAY's when empty); 0 when none does.
uint64_t FindWindowNamed(const std::string& pattern, const std::string& display = "");

}  // namespace TestSupport
