// Sending, posting and getting messages, and the default window procedure.
//
// A window belongs to the thread that created it, and its procedure runs only on
// that thread. Each thread has one message queue, made when it first needs one.
// SendMessage to a window of another thread waits until the owner has handled
// it and returns its result; while it waits, the sender still handles messages
// that other threads send to its own windows, so two threads that send to each
// other do not deadlock. A send to a window whose thread has ended returns 0.
#pragma once

#include "ui/Types.h"

namespace WindowSystem {

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message of this thread's queue (or its display): messages
// sent from other threads are handled meanwhile; then posted messages in order,
// then WM_QUIT, then WM_PAINT for a window that is invalid. FALSE on WM_QUIT,
// whose exit code is then in message->wParam; -1 for a null message. The window
// and range filters are not applied: every caller takes all of the thread's messages.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* message);  // WM_KEYDOWN of a character key posts WM_CHAR
LRESULT DispatchMessage(const MSG* message);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace WindowSystem
