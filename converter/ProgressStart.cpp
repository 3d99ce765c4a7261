/*
 * Starts a "-n" run's progress window through std::async on a thread of its own and keeps the
 * future, whose valid() means "begun and not settled". While that future is not ready, messages
 * other than boxes are kept in g_held. SettleLocked takes the window's result once. With no
 * window, it clears showProgress and prints the conversion line, then replays the held messages in
 * order. The future, g_line and g_held are only touched under g_settling. The CommandLine given to
 * BeginProgressWindow must outlive the settling, since g_line points into it.
 */
#include "converter/ProgressStart.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <system_error>
#include <vector>

#include "converter/ProgressText.h"
#include "converter/ProgressWindowCalls.h"
#include "image/ImageOptions.h"

namespace Converter {

namespace {

struct HeldMessage {
    MessageLevel level;
    std::string text;
};

std::mutex g_settling;
std::future<bool> g_windowShown;  // valid while a window is begun and not settled
CommandLine* g_line = nullptr;
std::vector<HeldMessage> g_held;  // what the run said while the window was starting

void PrintConversionLine(const CommandLine& line) {
    std::printf("%s -> %s \n", line.inputPath, line.outputPath);
    std::fflush(stdout);
}

// On the window's own thread: nothing of this waits in the conversion.
bool ShowWindow(const std::string& caption) {
    if (!LoadProgressWindow() || !g_progressWindowCalls->start()) return false;
    g_progressWindowCalls->setCaption(caption.c_str());
    return true;
}

void SettleLocked() {
    if (!g_windowShown.valid()) return;
    // get() blocks until ShowWindow returns and leaves the future invalid, so a second settle
    // returns at once; false means the module or its start failed.
    if (!g_windowShown.get()) {
        g_line->options.showProgress = 0;
        PrintConversionLine(*g_line);
    }
    g_line = nullptr;
    // Held messages come out only after the conversion line, in the order they were said.
    for (const HeldMessage& message : g_held) ShowOrPrintMessage(message.level, message.text);
    g_held.clear();
}

bool IsMessageBox(MessageLevel level) { return level == MessageLevel::Error || level == MessageLevel::Information; }

}  // namespace

void BeginProgressWindow(CommandLine& line) {
    ImageLib::ImageOptions& options = line.options;
    const bool etc1 = ImageLib::IsETC1Format(options.format) || options.format == ImageLib::ETC1_AUTO;
    if (options.showProgress != 0 && etc1) {
        CaptionText caption;
        FormatConversionLine(caption, line.inputPath, line.outputPath);
        std::lock_guard<std::mutex> guard(g_settling);
        try {
            // The caption is copied into a std::string so the thread never reads this stack array
            // after return; a thread that cannot start throws std::system_error.
            g_windowShown = std::async(std::launch::async, ShowWindow, std::string(caption));
            g_line = &line;
            return;
        } catch (const std::system_error&) {
            // no thread for the window: the run goes on without it
        }
    }
    options.showProgress = 0;
    PrintConversionLine(line);
}

bool HoldWhileWindowStarts(MessageLevel level, const std::string& text) {
    std::lock_guard<std::mutex> guard(g_settling);
    if (!g_windowShown.valid()) return false;
    // wait_for with zero polls without blocking; a box (Error or Information) instead settles,
    // waiting for the window.
    if (!IsMessageBox(level) && g_windowShown.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        g_held.push_back({level, text});
        return true;
    }
    SettleLocked();
    return false;
}

void SettleProgressWindow() {
    std::lock_guard<std::mutex> guard(g_settling);
    SettleLocked();
}

void BeforeEncoderConsoleWrite() {
    SettleProgressWindow();
    if (g_progressWindowCalls != nullptr && g_progressWindowCalls->isOpen()) {
        g_progressWindowCalls->showWaitingProgress();
    }
}

void ShowOrPrintMessage(MessageLevel level, const std::string& text) {
    if (g_progressWindowCalls != nullptr) {
        MessageText shown;
        CutToMessageText(shown, text);
        if (g_progressWindowCalls->show(level, shown)) return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace Converter
