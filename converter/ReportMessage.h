// The converter's message sink: the console while no progress window exists,
// else the progress dialog's text and bar, and message boxes over it.
// A "-n" run first loads the window's module on the conversion thread, which
// waits those few milliseconds; the window is then made on a thread of its own
// while the run goes on.
// What the run says before the window's fate is known waits: it goes to the
// window once that is shown, or to the console after the conversion line when
// no window could be made. Only a message box waits for the window itself.
#pragma once

#include "converter/CommandLine.h"
#include "converter/progress/ProgressWindowCalls.h"
#include "etc1/ETC1Messages.h"

namespace Converter {

void ReportMessage(MessageLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The calls of the progress window the converter uses: null until a "-n" run
// loads the module (or a test links the window in and sets them).
extern const ProgressWindowCalls* g_progressWindowCalls;

// Starts making the window of a "-n" run that compresses ETC1, with the
// conversion line as its caption; a run without "-n" or of another format
// announces itself now.
void BeginProgressWindow(CommandLine& line);

// Waits, once, for the window begun, then lets out what was held back: to the
// window, or, with none, to the console after the conversion line (the run
// becomes one without "-n"). Nothing when no window was begun or it is settled.
void SettleProgressWindow();

// Before the encoder writes to the console at the end of a level: the window's
// fate is settled, and a progress line still waiting goes to the window.
void BeforeEncoderConsoleWrite();

// At the run's end: the window's fate is settled, and an open window gets the
// console's closing newline and is closed.
void EndProgressWindow();

}  // namespace Converter
