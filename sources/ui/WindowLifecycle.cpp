// Registering classes, creating and destroying windows.
#include "ui/WindowLifecycle.h"

#include <algorithm>
#include <cstring>

#include "ui/BuiltInClasses.h"
#include "ui/DisplayChoice.h"
#include "ui/Messages.h"
#include "ui/NonClient.h"
#include "ui/Resources.h"
#include "ui/Styles.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// Where a window goes when its creator leaves the choice to the system.
constexpr int kDefaultX = 40;
constexpr int kDefaultY = 40;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Walks the given window up to its top-level window, so a top-level window is never owned by a
// child; null stays null, and a handle without a record gives null.
HWND TopLevelOwner(HWND window) {
    if (!window) return nullptr;
    return RootOf(window);
}

// Builds the record from the class and the creation arguments but without a handle, which
// AddWindowObject gives it. WS_VISIBLE is left out so that the ShowWindow call at the end of
// CreateWindowEx finds a change to make and sends WM_SHOWWINDOW.
std::unique_ptr<WindowObject> NewWindowObject(const ClassRecord& windowClass, DWORD exStyle, const char* name,
                                              DWORD style, RECT rect, HWND parent, HMENU menu) {
    auto object = std::make_unique<WindowObject>();
    object->className = windowClass.name;
    object->procedure = windowClass.record.lpfnWndProc;
    object->classStyle = windowClass.record.style;
    object->background = windowClass.record.hbrBackground;
    object->icon = windowClass.record.hIcon;
    object->style = style & ~WS_VISIBLE;
    object->exStyle = exStyle;
    // For a child the parent is kept as given and `menu` is reread as the control id; for a
    // top-level window `parent` only names the owner.
    if (style & WS_CHILD) {
        object->parent = parent;
        object->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
    } else {
        object->owner = TopLevelOwner(parent);
        // A window stays above its owner, so the window of a topmost owner is topmost too.
        if (WindowObject* owner = FindWindowObject(object->owner); owner && (owner->exStyle & WS_EX_TOPMOST)) {
            object->exStyle |= WS_EX_TOPMOST;
        }
    }
    object->text = name ? name : "";
    object->rect = rect;
    object->queue = CurrentQueueShared();
    // A new window starts with its whole client area due for painting and erasing.
    InvalidateWhole(*object);
    return object;
}

// Places a new window among its siblings and, for a top-level window, on the display.
bool AttachWindow(WindowObject& object, DisplayConnection* connection) {
    // A child only joins the end of its parent's list and gets no native window of its own.
    if (object.parent) {
        FindWindowObject(object.parent)->children.push_back(object.handle);
        return true;
    }
    // A top-level window fails to attach when the display gives no native window; CreateWindowEx
    // then removes the record again.
    object.display.native = connection->CreateNativeWindow(TraitsOf(object));
    if (!object.display.native) return false;
    if (object.icon) connection->SetNativeIcon(object.display.native, object.icon->images);
    // A new top-level window goes to the front of its band in TopLevelOrder.
    PlaceTopLevel(object.handle, (object.exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
    return true;
}

// Drops what is left of a window after WM_NCDESTROY: its place in the parent's list, its native
// window, its count in the class, its posted messages and this thread's focus on it. The record is
// removed last, because `object` refers into it.
void DetachWindow(HWND window) {
    WithWindow(window, [window](WindowObject& object) {
        if (object.parent) {
            if (WindowObject* parent = FindWindowObject(object.parent)) {
                std::erase(parent->children, window);
                // The parent must present again, as the child no longer covers part of it.
                MarkNeedsPresent(object.parent);
            }
        }
        if (object.display.native) {
            if (DisplayConnection* connection = ConnectionOfWindow(object)) {
                connection->DestroyNativeWindow(object.display.native);
            }
        }
        // Lowering this count is what lets UnregisterClass succeed once the class's last window is
        // gone.
        if (ClassRecord* windowClass = FindClass(object.className)) --windowClass->windows;
        {
            // What was posted to the window goes with it.
            std::lock_guard<std::mutex> lock(object.queue->lock);
            std::erase_if(object.queue->posted, [window](const MSG& message) { return message.hwnd == window; });
        }
        ForgetWindow(window);
        RemoveWindowObject(window);
    });
}

}  // namespace

// Gives 0 for a missing name, a missing procedure or a name already registered; otherwise a new
// atom from one counter shared by all calls, raised under the lock, so the first is 0xC001.
WORD RegisterClassEx(const WNDCLASSEX* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    EnsureBuiltInClasses();
    return WithWindows([windowClass]() -> WORD {
        if (FindClass(windowClass->lpszClassName)) return 0;
        AddClass(*windowClass);
        static WORD atom = 0xC000;
        return ++atom;
    });
}

// Fails while the class's `windows` count is above zero, that is, while any window of it exists.
BOOL UnregisterClass(const char* className, HINSTANCE) {
    if (!className) return FALSE;
    return WithWindows([className] {
        ClassRecord* windowClass = FindClass(className);
        if (!windowClass || windowClass->windows > 0) return FALSE;
        return RemoveClass(className) ? TRUE : FALSE;
    });
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    if (!className) return nullptr;
    EnsureBuiltInClasses();
    const bool child = (style & WS_CHILD) != 0;
    if (child && !IsWindow(parent)) return nullptr;
    // Only a top-level window needs the calling thread's display connection; a child gets none.
    DisplayConnection* connection = child ? nullptr : ConnectionOf(CurrentQueue());
    if (!child && !connection) return nullptr;
    // CW_USEDEFAULT in x chooses both x and y, and in width both width and height: with all four
    // set to it the rect becomes {40, 40, 680, 520}.
    if (x == CW_USEDEFAULT) {
        x = kDefaultX;
        y = kDefaultY;
    }
    if (width == CW_USEDEFAULT) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }

    const HWND window = WithWindows([&]() -> HWND {
        ClassRecord* windowClass = FindClass(className);
        if (!windowClass) return nullptr;
        // Negative sizes count as zero in the rect; CREATESTRUCT below still carries width and
        // height as passed.
        RECT rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        // Adding and attaching happen in one hold of the lock, and a failed attach removes the
        // record before the lock is released.
        WindowObject& object = AddWindowObject(
            NewWindowObject(*windowClass, exStyle, windowName, style, rect, parent, menu));
        if (!AttachWindow(object, connection)) {
            RemoveWindowObject(object.handle);
            return nullptr;
        }
        // The class counts the window only once it is attached.
        ++windowClass->windows;
        return object.handle;
    });
    if (!window) return nullptr;

    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    // WM_NCCREATE returning 0 or WM_CREATE returning -1 stops creation; the window is destroyed so
    // its procedure still gets WM_DESTROY and WM_NCDESTROY.
    if (!SendMessage(window, WM_NCCREATE, 0, createParam) || SendMessage(window, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The procedure may have destroyed the window itself while handling the creation messages.
    if (!IsWindow(window)) return nullptr;
    RECT client;
    GetClientRect(window, &client);
    // The first WM_SIZE carries the client size, each side cut to 16 bits by MAKELPARAM.
    SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
    return window;
}

// The lock is held only while collecting; the messages and nested destroys below run unlocked, as
// they call window procedures.
BOOL DestroyWindow(HWND window) {
    std::vector<HWND> owned;
    std::vector<HWND> children;
    const bool destroying = WithWindow(window, [&](WindowObject& object) {
        // `destroying` makes a second DestroyWindow of the same window, for example from its own
        // WM_DESTROY handler, return FALSE instead of running the steps again.
        if (!IsCurrentThread(object.queue.get()) || object.destroying) return false;
        object.destroying = true;
        // Owners are looked for only among top-level windows, the only ones that have an owner.
        for (HWND other : TopLevelOrder()) {
            if (FindWindowObject(other)->owner == window) owned.push_back(other);
        }
        // The children are copied, since each child's DetachWindow erases it from this list while
        // the loop below runs.
        children = object.children;
        return true;
    }).value_or(false);
    if (!destroying) return FALSE;
    // Owned windows are destroyed completely before this window is hidden and gets WM_DESTROY.
    for (HWND other : owned) DestroyWindow(other);
    if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
    SendMessage(window, WM_DESTROY, 0, 0);
    for (HWND child : children) DestroyWindow(child);
    SendMessage(window, WM_NCDESTROY, 0, 0);
    DetachWindow(window);
    return TRUE;
}

// An empty callback makes WithWindow report only whether the handle names a record.
BOOL IsWindow(HWND window) {
    return WithWindow(window, [](WindowObject&) {}) ? TRUE : FALSE;
}

}  // namespace WindowSystem
