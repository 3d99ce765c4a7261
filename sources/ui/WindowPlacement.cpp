// Showing, placing and enabling windows. A call on another thread's window runs
// on that thread, as the window's display belongs to it.
#include "ui/WindowPlacement.h"

#include <algorithm>

#include "ui/DisplayChoice.h"
#include "ui/Drawing.h"
#include "ui/Messages.h"
#include "ui/NonClient.h"
#include "ui/Styles.h"
#include "ui/SystemInfo.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

// False also for a handle without a record.
bool OnOwnerThread(HWND window) {
    return WithWindow(window, [](WindowObject& object) { return IsCurrentThread(object.queue.get()); })
        .value_or(false);
}

// Does ShowWindow's work on the window's own thread and returns whether the window was visible
// before; every command other than SW_HIDE shows.
BOOL ShowOnOwnerThread(HWND window, int command, bool activate) {
    const bool show = command != SW_HIDE;
    bool wasVisible;
    bool topLevel;
    const bool found = WithWindow(window, [&](WindowObject& object) {
        wasVisible = object.Visible();
        topLevel = !object.IsChild();
    });
    if (!found) return FALSE;
    // When visibility does not change, no message goes out; only a top-level window being shown
    // with `activate` is brought forward.
    if (show == wasVisible) {
        if (show && topLevel && activate) SetForegroundWindow(window);
        return wasVisible ? TRUE : FALSE;
    }
    // WM_SHOWWINDOW and WM_GETMINMAXINFO are sent before the style changes and outside the lock,
    // as they run the window procedure.
    SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    const SIZE minimum = (show && topLevel) ? AskMinimumTrackSize(window) : SIZE{};
    // The record is looked up again because the procedure may have destroyed the window meanwhile;
    // in that case FALSE is returned.
    const bool stillThere = WithWindow(window, [&](WindowObject& object) {
        if (show) {
            object.style |= WS_VISIBLE;
        } else {
            object.style &= ~WS_VISIBLE;
        }
        // A child appears in its parent's picture, so the parent presents again; a top-level
        // window presents itself.
        MarkNeedsPresent(object.parent ? object.parent : window);
        if (object.display.native) {
            object.display.minimumTrack = minimum;
            UpdateNative(object);
            if (DisplayConnection* connection = ConnectionOfWindow(object)) {
                connection->ShowNativeWindow(object.display.native, show);
            }
        }
        // Hiding the active window passes activation to its owner if that owner is visible, else
        // to none.
        if (topLevel && !show && ActiveWindow() == window) {
            ActiveWindow() = object.owner && IsWindowVisible(object.owner) ? object.owner : nullptr;
        }
    });
    if (!stillThere) return FALSE;
    if (show && topLevel && activate) SetForegroundWindow(window);
    return wasVisible ? TRUE : FALSE;
}

// HWND_BOTTOM puts the child at the end of the list, a sibling given as insertAfter puts it just
// after that sibling, and anything else, such as HWND_TOP or a handle that is not a sibling, puts
// it at the front.
void ReorderChild(WindowObject& parent, HWND child, HWND insertAfter) {
    auto& siblings = parent.children;
    std::erase(siblings, child);
    if (insertAfter == HWND_BOTTOM) {
        siblings.push_back(child);
        return;
    }
    auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
    siblings.insert(after == siblings.end() ? siblings.begin() : after + 1, child);
}

// A move keeps the size: {10, 10, 110, 60} moved to (30, 20) becomes {30, 20, 130, 70}. A size
// then replaces the extents from the new left and top, negatives counting as zero.
BOOL PlaceOnOwnerThread(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    bool resized = false;
    SIZE client;
    const bool found = WithWindow(window, [&](WindowObject& object) {
        RECT rect = object.rect;
        if (!(flags & SWP_NOMOVE)) {
            rect.right += x - rect.left;
            rect.bottom += y - rect.top;
            rect.left = x;
            rect.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            rect.right = rect.left + std::max(width, 0);
            rect.bottom = rect.top + std::max(height, 0);
        }
        // Only a change of size counts as a resize; a plain move neither invalidates the client
        // area nor sends WM_SIZE.
        resized = (rect.right - rect.left != object.rect.right - object.rect.left) ||
                  (rect.bottom - rect.top != object.rect.bottom - object.rect.top);
        if (object.IsChild()) MarkNeedsPresent(object.parent);  // the old place shows the parent again
        object.rect = rect;
        if (!(flags & SWP_NOZORDER)) {
            if (object.IsChild()) {
                ReorderChild(*FindWindowObject(object.parent), window, insertAfter);
            } else {
                PlaceTopLevel(window, insertAfter);
                if (DisplayConnection* connection = ConnectionOfWindow(object)) {
                    connection->RaiseNativeWindow(object.display.native);
                }
            }
        }
        if (resized) InvalidateWhole(object);
        UpdateNative(object);
        MarkNeedsPresent(window);
        client = ClientSize(object);
    });
    if (!found) return FALSE;
    // WM_SIZE goes out after the lock is released, with the new client size cut to 16 bits per
    // side.
    if (resized) {
        SendMessage(window, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    }
    const bool activate = !(flags & SWP_NOACTIVATE);
    // Showing or hiding comes after the move; SWP_NOACTIVATE keeps a window being shown from being
    // brought forward.
    if (flags & SWP_SHOWWINDOW) ShowOnOwnerThread(window, SW_SHOW, activate);
    if (flags & SWP_HIDEWINDOW) ShowOnOwnerThread(window, SW_HIDE, false);
    return TRUE;
}

}  // namespace

// Starts from the system's minimum tracking size, which the procedure may change while handling
// WM_GETMINMAXINFO.
SIZE AskMinimumTrackSize(HWND window) {
    MINMAXINFO info;
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return SIZE{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
}

// Another thread's window is shown from that thread's message loop while this call waits;
// ShowWindow always asks for activation.
BOOL ShowWindow(HWND window, int command) {
    if (!OnOwnerThread(window)) {
        return static_cast<BOOL>(RunOnOwnerThread(window, [=] { return ShowOnOwnerThread(window, command, true); }));
    }
    return ShowOnOwnerThread(window, command, true);
}

// TRUE only when the window and each parent up to its top-level window have WS_VISIBLE; FALSE for
// an unknown handle or a chain that breaks.
BOOL IsWindowVisible(HWND window) {
    return WithWindows([window] {
        for (WindowObject* object = FindWindowObject(window); object;
             object = object->parent ? FindWindowObject(object->parent) : nullptr) {
            if (!object->Visible()) return FALSE;
            if (!object->parent) return TRUE;
        }
        return FALSE;
    });
}

// Returns whether the window was disabled before. When the state does not change, no message goes
// out; disabling the window that has this thread's focus clears the focus first, so WM_KILLFOCUS
// comes before WM_ENABLE.
BOOL EnableWindow(HWND window, BOOL enable) {
    bool wasDisabled = false;
    const auto changed = WithWindow(window, [&](WindowObject& object) {
        wasDisabled = !object.Enabled();
        if (wasDisabled == !enable) return false;
        if (enable) {
            object.style &= ~WS_DISABLED;
        } else {
            object.style |= WS_DISABLED;
        }
        InvalidateWhole(object);
        MarkNeedsPresent(window);
        return true;
    });
    // An empty result means no window has the handle.
    if (!changed) return FALSE;
    if (!*changed) return wasDisabled ? TRUE : FALSE;
    if (!enable && GetFocus() == window) SetFocus(nullptr);
    SendMessage(window, WM_ENABLE, enable, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    return WithWindow(window, [](WindowObject& object) { return object.Enabled(); }).value_or(false) ? TRUE : FALSE;
}

// Another thread's window is placed from that thread's message loop while this call waits.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    if (!OnOwnerThread(window)) {
        return static_cast<BOOL>(RunOnOwnerThread(
            window, [=] { return PlaceOnOwnerThread(window, insertAfter, x, y, width, height, flags); }));
    }
    return PlaceOnOwnerThread(window, insertAfter, x, y, width, height, flags);
}

// Never changes z-order or activation; `repaint` invalidates the whole client area with erasing.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) return FALSE;
    if (repaint) InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    // DesktopHandle has no record; its rect is the whole screen.
    if (window == DesktopHandle()) {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    const bool found = WithWindow(window, [rect](WindowObject& object) {
        *rect = object.rect;
        // A child's rect is shifted by its parent's client origin into screen coordinates.
        if (object.parent) {
            const POINT origin = ClientOrigin(object.parent);
            rect->left += origin.x;
            rect->right += origin.x;
            rect->top += origin.y;
            rect->bottom += origin.y;
        }
    });
    return found ? TRUE : FALSE;
}

// The client rect always starts at 0, 0; for the desktop it is the screen.
BOOL GetClientRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    if (window == DesktopHandle()) return GetWindowRect(window, rect);
    const bool found = WithWindow(window, [rect](WindowObject& object) {
        const SIZE size = ClientSize(object);
        *rect = RECT{0, 0, size.cx, size.cy};
    });
    return found ? TRUE : FALSE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!point) return FALSE;
    // Screen coordinates are the desktop's client coordinates, so the point stays as it is.
    if (window == DesktopHandle()) return TRUE;
    const bool found = WithWindow(window, [window, point](WindowObject&) {
        const POINT origin = ClientOrigin(window);
        point->x += origin.x;
        point->y += origin.y;
    });
    return found ? TRUE : FALSE;
}

// The parent for a child, the owner for a top-level window; null when there is neither or the
// handle is unknown.
HWND GetParent(HWND window) {
    return WithWindow(window, [](WindowObject& object) { return object.parent ? object.parent : object.owner; })
        .value_or(nullptr);
}

HWND GetDesktopWindow() { return DesktopHandle(); }

// Only direct children are searched, in list order, and the first match wins; a child's id is the
// `menu` given to CreateWindowEx.
HWND GetDlgItem(HWND dialog, int id) {
    return WithWindow(dialog, [id](WindowObject& object) -> HWND {
        for (HWND child : object.children) {
            if (FindWindowObject(child)->id == id) return child;
        }
        return nullptr;
    }).value_or(nullptr);
}

int GetDlgCtrlID(HWND window) {
    return WithWindow(window, [](WindowObject& object) { return object.id; }).value_or(0);
}

// Index 0 reads a dialog window's DWLP_MSGRESULT; other indices, and 0 on a window without a
// dialog procedure, give 0.
intptr_t GetWindowLongPtr(HWND window, int index) {
    return WithWindow(window, [index](WindowObject& object) -> intptr_t {
        switch (index) {
            case GWLP_ID: return object.id;
            case GWL_STYLE: return object.style;
            case GWL_EXSTYLE: return object.exStyle;
            case GWLP_USERDATA: return object.userData;
            default: return index == 0 && object.dialog.procedure ? object.dialog.messageResult : 0;
        }
    }).value_or(0);
}

// Writes GWLP_USERDATA, GWL_STYLE, GWL_EXSTYLE and, for dialog windows, index 0, each time
// returning the previous value; any other index changes nothing and gives 0.
intptr_t SetWindowLongPtr(HWND window, int index, intptr_t value) {
    return WithWindow(window, [window, index, value](WindowObject& object) -> intptr_t {
        intptr_t* field = nullptr;
        switch (index) {
            case GWLP_USERDATA: field = &object.userData; break;
            case 0: field = object.dialog.procedure ? &object.dialog.messageResult : nullptr; break;
            default: break;
        }
        // A style is stored as given and sends no message; only a new present is requested.
        if (index == GWL_STYLE || index == GWL_EXSTYLE) {
            DWORD& styleField = index == GWL_STYLE ? object.style : object.exStyle;
            const DWORD previous = styleField;
            styleField = static_cast<DWORD>(value);
            MarkNeedsPresent(window);
            return previous;
        }
        if (!field) return 0;
        const intptr_t previous = *field;
        *field = value;
        return previous;
    }).value_or(0);
}

// Focus is per thread, kept in the calling thread's queue. Another thread's window is refused with
// null, and a null window clears the focus.
HWND SetFocus(HWND window) {
    ThreadQueue& queue = CurrentQueue();
    const HWND previous = queue.focus;
    if (window && !OnOwnerThread(window)) return nullptr;
    if (previous == window) return previous;
    // The focus is stored before the messages, so GetFocus during WM_KILLFOCUS already gives the
    // new window; if that handler moves the focus elsewhere, WM_SETFOCUS is not sent.
    queue.focus = window;
    if (previous) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window && queue.focus == window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() { return CurrentQueue().focus; }

// Acts on the top-level window of `window`: it becomes active, a non-topmost one moves to the
// front of its band, and its native window is raised. FALSE when no top-level window is found.
BOOL SetForegroundWindow(HWND window) {
    return WithWindows([window] {
        const HWND root = RootOf(window);
        WindowObject* object = FindWindowObject(root);
        if (!object) return FALSE;
        ActiveWindow() = root;
        if (!(object->exStyle & WS_EX_TOPMOST)) PlaceTopLevel(root, HWND_TOP);
        if (DisplayConnection* connection = ConnectionOfWindow(*object)) {
            connection->RaiseNativeWindow(object->display.native);
        }
        return TRUE;
    });
}

// Goes through WM_SETTEXT, so the window procedure stores the text; null counts as empty.
BOOL SetWindowText(HWND window, const char* text) {
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

// Copies at most size - 1 bytes and always terminates the string: "Hello" into a buffer of 4 gives
// "Hel" and returns 3. An unknown window gives an empty string.
int GetWindowText(HWND window, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const std::string text = WithWindow(window, [](WindowObject& object) { return object.text; }).value_or("");
    const int count = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    return count;
}

// The length in bytes without the terminator; 0 for an unknown window.
int GetWindowTextLength(HWND window) {
    return WithWindow(window, [](WindowObject& object) { return static_cast<int>(object.text.size()); }).value_or(0);
}

}  // namespace WindowSystem
