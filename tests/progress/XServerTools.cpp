/*
 * Drives X windows through the xdotool program for tests on a live server: each helper runs it and
 * counts a zero exit status as success, and "--sync" makes xdotool wait until the activation has
 * happened.
 */
#include "progress/XServerTools.h"

#include <cstdlib>
#include <vector>

#include "support/ConverterRun.h"

namespace ProgressTests {
namespace {

bool Xdotool(const std::vector<std::string>& arguments) {
    return TestSupport::RunProgram("/usr/bin/xdotool", arguments).exitStatus == 0;
}

}  // namespace

bool HaveXServer() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

bool Activate(uint64_t window) { return Xdotool({"windowactivate", "--sync", std::to_string(window)}); }

bool PressKey(uint64_t window, const std::string& key) {
    return Xdotool({"windowactivate", "--sync", std::to_string(window), "key", key});
}

}  // namespace ProgressTests
