// What the converter asks of its progress window. The window lives in a module
// of its own, loaded only by "-n" runs, so that a run without the window does
// not load the window system and everything it draws with.
#pragma once

#include "converter/ProgressText.h"
#include "etc1/ETC1Messages.h"

namespace Converter {

// What became of a window started: its thread either shows the dialog or ends
// without one, and says so once.
enum class WindowFate { Unsettled, Shown, NotMade };

struct ProgressWindowCalls {
    // Starts the window's thread, which makes the dialog and shows it with
    // `caption`, and returns at once; false when no thread could be made.
    bool (*start)(const char* caption);
    // The fate of the window last started, without waiting.
    WindowFate (*fate)();
    // Waits until the fate of the window last started is settled; that fate.
    WindowFate (*awaitFate)();
    // Shows a message on the dialog by its level; false while no dialog is
    // shown, when the dialog was gone before a status line reached it, or when
    // its box could not be shown or read, and the message is the console's.
    bool (*show)(MessageLevel level, MessageText& text);
    // Tells the window of a progress line that still waits to be shown: the
    // encoder has finished a level, and the next line may be long in coming.
    void (*showWaitingProgress)();
    // Whether the window is there, until it is closed.
    bool (*isOpen)();
    // Closes the window and waits for its thread to end.
    void (*close)();
};

// The window's calls, defined by the window's code: in the module, and in
// tests that link the window in.
extern const ProgressWindowCalls kProgressWindowCalls;

// The module's one export gives them.
inline constexpr const char kProgressWindowModule[] = "libBWOrvikProgress.so";
inline constexpr const char kProgressWindowCallsSymbol[] = "BWOrvikProgressWindowCalls";

}  // namespace Converter
