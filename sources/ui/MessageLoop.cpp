// Sending, posting and getting messages, and the default window procedure.
#include "ui/MessageLoop.h"

#include <algorithm>
#include <cstring>

#include "ui/Composition.h"
#include "ui/DisplayChoice.h"
#include "ui/Drawing.h"
#include "ui/InputRouting.h"
#include "ui/Messages.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Posted messages come out in the order Post queued them.
bool TakePosted(ThreadQueue& queue, MSG& message) {
    std::lock_guard<std::mutex> lock(queue.lock);
    if (queue.posted.empty()) return false;
    message = queue.posted.front();
    queue.posted.pop_front();
    return true;
}

// The flag is cleared as it is taken, so one PostQuitMessage yields exactly one WM_QUIT. A second
// call before then only overwrites the exit code.
bool TakeQuit(ThreadQueue& queue, MSG& message) {
    std::lock_guard<std::mutex> lock(queue.lock);
    if (!queue.quit) return false;
    queue.quit = false;
    message = MSG{};
    message.message = WM_QUIT;
    message.wParam = static_cast<WPARAM>(queue.quitCode);
    return true;
}

// A visible window of this thread that must be painted.
bool TakePaint(ThreadQueue& queue, MSG& message) {
    // Invalid windows are gathered inside WithWindows. A window is skipped when PictureHeldBack
    // holds for its root at this moment.
    const std::vector<HWND> candidates = WithWindows([&queue] {
        std::vector<HWND> invalid;
        const auto now = std::chrono::steady_clock::now();
        for (HWND window : WindowsOfQueue(&queue)) {
            if (!FindWindowObject(window)->paint.invalid) continue;
            const WindowObject* root = FindWindowObject(RootOf(window));
            if (root && PictureHeldBack(*root, now)) continue;
            invalid.push_back(window);
        }
        return invalid;
    });
    for (HWND window : candidates) {
        // Visibility is checked after WithWindows returns, and the first visible candidate is the
        // one painted.
        if (!IsWindowVisible(window)) continue;
        message = MSG{};
        message.hwnd = window;
        message.message = WM_PAINT;
        return true;
    }
    return false;
}

// A display whose connection broke shows nothing any more: the thread goes on
// as one without a display, and its windows are asked to close as if their
// person had, so that modal loops end rather than wait for input that cannot come.
void ForgetLostDisplay(ThreadQueue& queue) {
    // Native handles of this queue's top-level windows are zeroed, so later injection into them
    // fails.
    const std::vector<HWND> shown = WithWindows([&queue] {
        std::vector<HWND> ours;
        for (HWND window : TopLevelOrder()) {
            WindowObject* object = FindWindowObject(window);
            if (object->queue.get() != &queue) continue;
            object->display.native = 0;
            ours.push_back(window);
        }
        return ours;
    });
    // With the connection gone, PumpDisplayEvent returns false and GetMessage waits on the wake
    // signal alone.
    queue.connection.reset();
    // WM_CLOSE is posted rather than sent, so each window closes through the normal loop after
    // this function returns.
    for (HWND window : shown) PostMessage(window, WM_CLOSE, 0, 0);
}

// One event at a time, and only when the messages of the one before are all
// handled: keys then go to the focus that the earlier keys left.
bool PumpDisplayEvent(ThreadQueue& queue) {
    DisplayEvent event;
    if (!queue.connection) return false;
    const bool got = queue.connection->NextEvent(event);
    // Loss is checked even when an event arrived; that event is then dropped and the display is
    // forgotten.
    if (queue.connection->Lost()) {
        ForgetLostDisplay(queue);
        return true;
    }
    if (!got) return false;
    HandleDisplayEvent(queue, event);
    return true;
}

// For example, 'A' without Shift gives 'a', and with Shift stays 'A'. Digits and Enter, Esc, Tab
// and Space pass unchanged; any other key gives 0, so no WM_CHAR.
WPARAM CharacterOfKey(WPARAM key, bool shift) {
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_SPACE) return key;
    if (key >= '0' && key <= '9') return key;
    if (key >= 'A' && key <= 'Z') return shift ? key : key - 'A' + 'a';
    return 0;
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendAndWait(window, message, wParam, lParam, nullptr);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    // A dialog with no item of that id gives 0 without sending anything.
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadQueue> target;
    if (window) {
        // The message goes to the queue of the thread that owns the window; a handle WithWindow
        // cannot find fails with FALSE.
        target = WithWindow(window, [](WindowObject& object) { return object.queue; }).value_or(nullptr);
        if (!target) return FALSE;
    } else {
        // A null window posts to the calling thread's queue with a null hwnd, which
        // DispatchMessage turns into a 0 result without calling any procedure.
        target = CurrentQueueShared();
    }
    MSG posted;
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    Post(*target, posted);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& queue = CurrentQueue();
    {
        std::lock_guard<std::mutex> lock(queue.lock);
        queue.quit = true;
        queue.quitCode = exitCode;
    }
    // The wake is set after the lock is released, so the woken thread can take the quit at once.
    queue.wake.Set();
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    if (!message) return -1;
    ThreadQueue& queue = CurrentQueue();
    for (;;) {
        // The signal is cleared before the queue is checked, so a Set that lands during this pass
        // is still there for the wait below.
        queue.wake.Clear();
        HandleIncomingSends(queue);
        if (TakePosted(queue, *message)) return TRUE;
        // After one event the loop starts over, so the messages it posted are taken before the
        // next event is read.
        if (PumpDisplayEvent(queue)) continue;
        if (TakeQuit(queue, *message)) return FALSE;
        if (TakePaint(queue, *message)) return TRUE;
        // The value PresentChangedWindows returns becomes the wait's timeout when a connection
        // exists.
        const int nextPresent = PresentChangedWindows(queue);
        if (queue.connection) {
            queue.connection->WaitForEvents(queue.wake, nextPresent);
        } else {
            // Without a connection only the wake signal can end the wait, and it waits with no
            // timeout.
            queue.wake.Wait();
        }
    }
}

BOOL TranslateMessage(const MSG* message) {
    if (!message || message->message != WM_KEYDOWN) return FALSE;
    // Shift comes from the queue's shiftDown, not from the message, so it reflects the queue's
    // state at translation time.
    const WPARAM character = CharacterOfKey(message->wParam, CurrentQueue().shiftDown);
    if (!character) return FALSE;
    MSG typed = *message;
    typed.message = WM_CHAR;
    typed.wParam = character;
    // WM_CHAR is queued behind anything already posted, not handled before it.
    Post(CurrentQueue(), typed);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return CallProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            // By default, closing destroys the window at once; procedures that want to refuse must
            // handle WM_CLOSE themselves.
            DestroyWindow(window);
            return 0;
        case WM_SETTEXT: {
            const bool found = WithWindow(window, [window, lParam](WindowObject& object) {
                // A null lParam clears the text; the native window is updated and the window is
                // marked for presenting again.
                object.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
                UpdateNative(object);
                MarkNeedsPresent(window);
            });
            return found ? TRUE : FALSE;
        }
        case WM_GETTEXT:
            return GetWindowText(window, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return GetWindowTextLength(window);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint with EndPaint and nothing drawn still ends the paint, so TakePaint does
            // not return this window again.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND: {
            const HBRUSH background =
                WithWindow(window, [](WindowObject& object) { return object.background; }).value_or(nullptr);
            // A window without a background brush is left unerased, and 0 reports that.
            if (!background) return 0;
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background);
            return 1;
        }
        default:
            return 0;
    }
}

}  // namespace WindowSystem
