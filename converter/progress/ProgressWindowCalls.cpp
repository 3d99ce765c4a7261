// The progress window's side of the converter's calls: messages by level on
// the dialog, the start and its fate, and the close.
#include <cstdint>

#include "converter/progress/ProgressWindow.h"
#include "converter/progress/ProgressWindowCalls.h"

namespace Converter {

namespace {

void TellOfMail() { WindowSystem::PostMessage(g_progressWindow.load(), WM_PROGRESS_MAIL, 0, 0); }

bool ShowOnDialog(MessageLevel level, MessageText& text) {
    WindowSystem::HWND window = g_progressWindowState.dialogWindow.load();
    if (window == nullptr) return false;
    switch (static_cast<uint32_t>(level)) {
        case static_cast<uint32_t>(MessageLevel::Status):
            g_progressWindowState.mailbox.DropText();  // an older progress line must not cover this one
            // Zero from a dialog that a lost display has just closed: the line is the console's.
            return WindowSystem::SendMessage(window, WM_PROGRESS_SETTEXT, reinterpret_cast<WindowSystem::WPARAM>(text),
                                             0) != 0;
        // A box that nobody could read leaves its message to the console.
        case static_cast<uint32_t>(MessageLevel::Information):
            return WindowSystem::MessageBox(window, text, "Information",
                                            WindowSystem::MB_ICONINFORMATION | WindowSystem::MB_OK) != 0;
        case static_cast<uint32_t>(MessageLevel::Error):
            return WindowSystem::MessageBox(window, text, "Error",
                                            WindowSystem::MB_ICONEXCLAMATION | WindowSystem::MB_OK) != 0;
        case static_cast<uint32_t>(MessageLevel::Progress):
            // The encoder reports every block near the end of a level: the
            // conversion leaves each line and goes on, and the window shows
            // the newest when it gets to it.
            CutAtBackspace(text);
            if (g_progressWindowState.mailbox.Leave(text, ProgressPosition(text), MailClock::now())) TellOfMail();
            break;
        default:
            break;
    }
    return true;
}

void ShowWaitingProgress() {
    if (g_progressWindowState.mailbox.TellWaiting(MailClock::now())) TellOfMail();
}

bool IsOpen() { return g_progressWindow.load() != nullptr; }

void CloseWindow() { CloseProgressWindow(); }

}  // namespace

const ProgressWindowCalls kProgressWindowCalls = {
    StartProgressWindow, ProgressWindowFate, AwaitProgressWindowFate, ShowOnDialog, ShowWaitingProgress,
    IsOpen,              CloseWindow};

}  // namespace Converter
