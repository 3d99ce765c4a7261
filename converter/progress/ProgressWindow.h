// The progress window of "-n" runs: a hidden window and the progress dialog it
// owns, on a thread of their own. The main thread reaches the dialog only
// through synchronous messages and the message boxes it owns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "converter/progress/ProgressDialog.h"
#include "converter/progress/ProgressMailbox.h"
#include "converter/progress/ProgressWindowCalls.h"
#include "ui/WindowSystem.h"

namespace Converter {

inline constexpr const char kProgressWindowClass[] = "BWOrvik";
inline constexpr const char kProgressWindowTitle[] = "BWOrvikForVOQ";

// The hidden window: set on its WM_CREATE, cleared on WM_CLOSE.
extern std::atomic<WindowSystem::HWND> g_progressWindow;
// The dialog: set once it is made, set up and shown; cleared on WM_CLOSE.
extern std::atomic<CProgressDlg*> g_progressDialog;

// What the window's code keeps besides those two, in one place.
struct ProgressWindowState {
    // The dialog's window, set and cleared with g_progressDialog. Other threads
    // reach the dialog through it: a display that goes away closes the windows on
    // the progress thread at any moment, and the dialog object goes with its window,
    // while a handle that names no window any more is safe to use.
    std::atomic<WindowSystem::HWND> dialogWindow = nullptr;
    // Progress lines on their way to the dialog.
    ProgressMailbox mailbox;

    // The start's handshake: the progress thread settles the window's fate
    // once, shown or not made, and runs on until its windows are gone.
    std::mutex lock;
    std::condition_variable changed;
    WindowFate fate = WindowFate::NotMade;
    bool threadRunning = false;
    int exitCode = 0;  // the progress thread's, once it has ended
};

extern ProgressWindowState g_progressWindowState;

// Posted to the hidden window when a letter waits in the mailbox; the
// window hands its text and position to the dialog.
inline constexpr WindowSystem::UINT WM_PROGRESS_MAIL = 0x510;

// The converter's module: the key of its dialog template and icon.
WindowSystem::HINSTANCE ConverterModule();

// Records the module with the window system and registers template 101 and
// the icon "IDR_MAINFRAME" with it, once per process.
void RegisterProgressResources();

// Starts the progress thread, which makes the window and its dialog and shows
// the dialog with `caption`, and returns at once; false when no thread could
// be made. The window's fate settles on the progress thread: shown, or not made
// (no display, a refusing server, a failed creation) and the thread ended.
bool StartProgressWindow(const char* caption);

// The fate of the window last started: as it stands, or once it is settled.
WindowFate ProgressWindowFate();
WindowFate AwaitProgressWindowFate();

// Sends the hidden window WM_CLOSE and waits for the progress thread to end;
// its exit code.
int CloseProgressWindow();

// The progress thread: makes the windows, shows the dialog with `caption`,
// runs their message loop and returns the quit code; -1 when the windows
// could not be made.
int ProgressThread(WindowSystem::HINSTANCE instance, const std::string& caption);

WindowSystem::LRESULT ProgressWndProc(WindowSystem::HWND window, WindowSystem::UINT message,
                                      WindowSystem::WPARAM wParam, WindowSystem::LPARAM lParam);

}  // namespace Converter
