// The window system's own records of classes and windows, and the one lock that
// guards them (its rule stands above WithWindows).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/Display.h"
#include "ui/Painter.h"
#include "ui/Types.h"

namespace WindowSystem {

struct ThreadQueue;

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
};

// Data that a built-in control keeps beside its window.
struct ControlState {
    virtual ~ControlState() = default;
};

// The window's place in the tree and what it is (WindowObjects and WindowLifecycle).
struct WindowNode {
    HWND handle = nullptr;
    std::string className;
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // child windows
    HWND owner = nullptr;   // top-level windows
    int id = 0;
    std::string text;
    RECT rect;  // screen coordinates for top-level windows, parent client coordinates for children
    std::vector<HWND> children;  // z-order, top first (creation order)
    std::shared_ptr<ThreadQueue> queue;
    bool destroying = false;
    intptr_t userData = 0;

    bool IsChild() const { return parent != nullptr; }
    bool Visible() const;
    bool Enabled() const;
};

// The client area's pixels and what of them is due to be painted (Painting).
struct PaintState {
    Surface surface;  // the client area's pixels, made when first painted
    bool invalid = false;
    bool erase = false;
    RECT invalidRect;
};

// What a dialog window keeps beside its window (DialogManager).
struct DialogState {
    DLGPROC procedure = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    intptr_t messageResult = 0;  // DWLP_MSGRESULT
};

// A top-level window's side on the display (Composition and WindowPlacement).
struct DisplayState {
    NativeWindow native = 0;  // top-level windows on a display
    bool needsPresent = false;
    std::chrono::steady_clock::time_point presentedAt;  // when its pixels last went to the display
    SIZE minimumTrack;  // from WM_GETMINMAXINFO, for resizable top-level windows
};

// The record of one window: its node in the tree and the part that each unit keeps.
struct WindowObject : WindowNode {
    PaintState paint;
    ScrollBarState scroll[2];  // ScrollBars
    DialogState dialog;
    std::unique_ptr<ControlState> control;  // the built-in controls (ControlSupport)
    DisplayState display;
};

struct ClassRecord {
    std::string name;
    WNDCLASSEX record;
    int windows = 0;  // windows of the class that exist
};

// What follows reads or changes the records: call it only inside WithWindow or
// WithWindows.

// The window that a handle names, or null.
WindowObject* FindWindowObject(HWND window);
WindowObject& AddWindowObject(std::unique_ptr<WindowObject> window);  // gives it its handle
void RemoveWindowObject(HWND window);
std::vector<HWND> WindowsOfQueue(const ThreadQueue* queue);

ClassRecord* FindClass(const std::string& name);
ClassRecord* AddClass(const WNDCLASSEX& record);
bool RemoveClass(const std::string& name);

// Top-level windows in z-order: the topmost band first, then the others.
std::vector<HWND>& TopLevelOrder();
void PlaceTopLevel(HWND window, HWND insertAfter);  // HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a window

// The top-level window that keys go to (shown or clicked last), or null.
HWND& ActiveWindow();
// A handle that names the whole screen.
HWND DesktopHandle();

// The top-level window that a window belongs to (itself for a top-level window).
HWND RootOf(HWND window);
// The client area's size in pixels.
SIZE ClientSize(const WindowObject& window);
// The client area's top-left in screen coordinates.
POINT ClientOrigin(HWND window);

// Any thread may call the window system: the records are read and changed only
// inside WithWindow / WithWindows, which hold the one lock and never call a window
// procedure, and what must run on a window's own thread is carried there.
//  - SendMessage and ShowWindow / SetWindowPos on another thread's window go
//    through SendAndWait / RunOnOwnerThread (ThreadQueues): the owner runs them
//    from its message loop while the caller waits, handling sends to itself.
//  - PostMessage leaves the message in the owner's queue and wakes it.
//  - DestroyWindow and SetFocus refuse another thread's window.
//  - Work copies what it needs and returns; sending, painting and composing come
//    after, unlocked (the compositor draws from Composition's Layer).
template <typename Work>
decltype(auto) WithWindows(Work&& work);

// Holds the lock over the records while it lives; only WithWindows makes one.
// The lock is recursive: work may call window functions that take it again.
class WindowTreeLock {
    WindowTreeLock();
    ~WindowTreeLock();
    WindowTreeLock(const WindowTreeLock&) = delete;
    WindowTreeLock& operator=(const WindowTreeLock&) = delete;

    template <typename Work>
    friend decltype(auto) WithWindows(Work&& work);
};

// Runs work() under the lock, for work on several records at once, and gives
// what it returns.
template <typename Work>
decltype(auto) WithWindows(Work&& work) {
    WindowTreeLock held;
    return work();
}

// Runs work(WindowObject&) on the window's record under the lock and gives what
// it returns as a std::optional, empty when no window has the handle; work that
// returns nothing gives whether the window was there.
template <typename Work>
auto WithWindow(HWND window, Work&& work) {
    return WithWindows([&] {
        using Result = std::invoke_result_t<Work&, WindowObject&>;
        WindowObject* object = FindWindowObject(window);
        if constexpr (std::is_void_v<Result>) {
            if (object) work(*object);
            return object != nullptr;
        } else {
            return object ? std::optional<Result>(work(*object)) : std::nullopt;
        }
    });
}

}  // namespace WindowSystem
