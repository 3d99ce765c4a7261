/*
 * Finds an X window id by running xdotool's name search, on another display when one is given.
 */
#include "support/XWindows.h"

#include <cstdlib>

#include "support/ConverterRun.h"

namespace TestSupport {

uint64_t FindWindowNamed(const std::string& pattern, const std::string& display) {
    EnvironmentChanges changes;
    if (!display.empty()) changes["DISPLAY"] = display;
    ConverterResult found = RunProgram("/usr/bin/xdotool", {"search", "--name", pattern}, "", "", changes);
    // xdotool prints one id per line, and strtoull reads the first. A nonzero exit, such as when
    // nothing matches, gives 0.
    return found.exitStatus == 0 ? std::strtoull(found.output.c_str(), nullptr, 10) : 0;
}

}  // namespace TestSupport
