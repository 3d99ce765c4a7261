#include "progress/XServerTools.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>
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

uint64_t FindWindowNamed(const std::string& pattern) {
    TestSupport::ConverterResult found = TestSupport::RunProgram("/usr/bin/xdotool", {"search", "--name", pattern});
    return found.exitStatus == 0 ? std::strtoull(found.output.c_str(), nullptr, 10) : 0;
}

bool Activate(uint64_t window) { return Xdotool({"windowactivate", "--sync", std::to_string(window)}); }

bool PressKey(uint64_t window, const std::string& key) {
    return Xdotool({"windowactivate", "--sync", std::to_string(window), "key", key});
}

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// -displayfd 1: the server picks a free display and writes its number once it takes connections.
PrivateXServer::PrivateXServer()
    : server_("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}) {
    if (server_.WaitForOutput("\n", std::chrono::seconds(30))) {
        display_ = ':';
        display_ += std::to_string(std::strtol(server_.OutputSoFar().c_str(), nullptr, 10));
    }
}

bool PrivateXServer::HasWindowNamed(const std::string& pattern) const {
    return TestSupport::RunProgram("/usr/bin/xdotool", {"search", "--name", pattern}, "", "", {{"DISPLAY", display_}})
               .exitStatus == 0;
}

void PrivateXServer::Kill() {
    server_.SendSignal(SIGKILL);
    server_.Wait();
}

}  // namespace ProgressTests
