// Waiting for something another process does.
#pragma once

#include <functional>

namespace TestSupport {

// Checks `condition` every 20 ms until it holds (true) or `seconds` have passed (false).
bool WaitUntil(const std::function<bool()>& condition, double seconds);

}  // namespace TestSupport
