#include "converter/ReportMessage.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "converter/ProgressText.h"
#include "image/ImageOptions.h"
#include "platform/ModuleLoading.h"
#include "platform/Modules.h"
#include "platform/Paths.h"

namespace Converter {

const ProgressWindowCalls* g_progressWindowCalls = nullptr;

namespace {

struct HeldMessage {
    MessageLevel level;
    std::string text;
};

// A "-n" run's window on its way.
struct WindowStart {
    std::mutex settling;
    CommandLine* line = nullptr;    // set while a window is begun and its fate not settled here
    std::vector<HeldMessage> held;  // what the run said meanwhile
};

WindowStart g_windowStart;

// Loads the module beside the converter's binary, once; false (and the calls
// stay null) when it cannot be loaded.
bool LoadProgressWindow() {
    if (g_progressWindowCalls != nullptr) return true;  // a window linked in serves as it is
    static const ProgressWindowCalls* const loaded = []() -> const ProgressWindowCalls* {
        // The module lies beside the program that holds this code.
        const std::string program =
            Platform::GetModuleFilePath(Platform::GetModuleOf(reinterpret_cast<const void*>(&LoadProgressWindow)));
        if (program.empty()) return nullptr;
        std::string error;
        const std::string path = Platform::JoinPath(Platform::FolderOf(program), kProgressWindowModule);
        Platform::LoadedModule module = Platform::LoadModule(path.c_str(), error);
        using Export = const ProgressWindowCalls* (*)();
        auto calls = reinterpret_cast<Export>(Platform::FindModuleSymbol(module, kProgressWindowCallsSymbol));
        return calls != nullptr ? calls() : nullptr;
    }();
    if (loaded != nullptr) g_progressWindowCalls = loaded;
    return loaded != nullptr;
}

void PrintConversionLine(const CommandLine& line) {
    std::printf("%s -> %s \n", line.inputPath, line.outputPath);
    std::fflush(stdout);
}

// A message on the progress dialog by its level, else on the console as it stands.
void ShowOrPrintMessage(MessageLevel level, const std::string& text) {
    if (g_progressWindowCalls != nullptr) {
        MessageText shown;
        CutToMessageText(shown, text);
        if (g_progressWindowCalls->show(level, shown)) return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void SettleLocked() {
    if (g_windowStart.line == nullptr) return;
    if (g_progressWindowCalls->awaitFate() != WindowFate::Shown) {
        g_windowStart.line->options.showProgress = 0;
        PrintConversionLine(*g_windowStart.line);
    }
    g_windowStart.line = nullptr;
    for (const HeldMessage& message : g_windowStart.held) ShowOrPrintMessage(message.level, message.text);
    g_windowStart.held.clear();
}

bool IsMessageBox(MessageLevel level) { return level == MessageLevel::Error || level == MessageLevel::Information; }

// Keeps `text` back while the window's fate is unknown and the message can wait;
// false when it is to be shown or printed now (a box's message settles the
// window's fate first).
bool HoldWhileWindowStarts(MessageLevel level, const std::string& text) {
    std::lock_guard<std::mutex> guard(g_windowStart.settling);
    if (g_windowStart.line == nullptr) return false;
    if (!IsMessageBox(level) && g_progressWindowCalls->fate() == WindowFate::Unsettled) {
        g_windowStart.held.push_back({level, text});
        return true;
    }
    SettleLocked();
    return false;
}

}  // namespace

void ReportMessage(MessageLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatMessage(format, args);
    va_end(args);
    if (!HoldWhileWindowStarts(level, text)) ShowOrPrintMessage(level, text);
}

void BeginProgressWindow(CommandLine& line) {
    ImageLib::ImageOptions& options = line.options;
    const bool etc1 = ImageLib::IsETC1Format(options.format) || options.format == ImageLib::ETC1_AUTO;
    if (options.showProgress != 0 && etc1) {
        CaptionText caption;
        FormatConversionLine(caption, line.inputPath, line.outputPath);
        std::lock_guard<std::mutex> guard(g_windowStart.settling);
        // The window's thread makes it while the run goes on.
        if (LoadProgressWindow() && g_progressWindowCalls->start(caption)) {
            g_windowStart.line = &line;
            return;
        }
    }
    options.showProgress = 0;
    PrintConversionLine(line);
}

void SettleProgressWindow() {
    std::lock_guard<std::mutex> guard(g_windowStart.settling);
    SettleLocked();
}

void BeforeEncoderConsoleWrite() {
    SettleProgressWindow();
    if (g_progressWindowCalls != nullptr && g_progressWindowCalls->isOpen()) {
        g_progressWindowCalls->showWaitingProgress();
    }
}

void EndProgressWindow() {
    SettleProgressWindow();
    if (g_progressWindowCalls == nullptr || !g_progressWindowCalls->isOpen()) return;
    std::printf("\n");
    std::fflush(stdout);
    g_progressWindowCalls->close();
}

}  // namespace Converter
