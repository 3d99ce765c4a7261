#include "support/PrivateXServer.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>

namespace TestSupport {

// -displayfd 1: the server picks a free display and writes its number once it takes connections.
PrivateXServer::PrivateXServer()
    : server_("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}) {
    if (server_.WaitForOutput("\n", std::chrono::seconds(30))) {
        display_ = ':';
        display_ += std::to_string(std::strtol(server_.OutputSoFar().c_str(), nullptr, 10));
    }
}

void PrivateXServer::Kill() {
    server_.SendSignal(SIGKILL);
    server_.Wait();
}

}  // namespace TestSupport
