/*
 * Polls a condition every 20 ms until it holds or a time limit passes.
 */
#include "support/Waiting.h"

#include <chrono>
#include <thread>

namespace TestSupport {

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is checked at least once, so one that already holds returns true even with a
    // zero limit.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace TestSupport
