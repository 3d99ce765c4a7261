// An X server of a test's own (Xvfb on a free display, no window manager), for
// a test that takes it away from its clients; never the shared one.
#pragma once

#include <string>

#include "support/ConverterRun.h"

namespace TestSupport {

class PrivateXServer {
public:
    PrivateXServer();
    // ":N", empty when the server did not start.
    const std::string& Display() const { return display_; }
    // Ends the server at once, as a crash would.
    void Kill();

private:
    RunningProgram server_;
    std::string display_;
};

}  // namespace TestSupport
