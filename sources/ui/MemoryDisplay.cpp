// The memory display's test interface. Input goes through the window's display
// connection and thread, as a person's would; pictures are composed on the
// window's own thread after it has painted what was invalid.
#include "ui/MemoryDisplay.h"

#include <cstring>
#include <initializer_list>

#include "ui/Drawing.h"
#include "ui/Composition.h"
#include "ui/MemoryConnection.h"
#include "ui/Messages.h"
#include "ui/NonClient.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem::MemoryDisplay {
namespace {

// The test is half-open: for a rect running from 0 to 100, x = 99 is inside and x = 100 is not.
bool Contains(const RECT& rect, int x, int y) { return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom; }

// Hands events to the connection of the top-level window's thread, all at once,
// so that the thread cannot end the window between them.
bool Inject(HWND root, std::initializer_list<DisplayEvent> events) {
    // A handle that WithWindow cannot find gives an empty optional, which becomes false.
    return WithWindow(root, [events](WindowObject& object) {
        // A window whose native handle is 0 has nothing on the connection that events could
        // address.
        if (!object.display.native) return false;
        // The cast gives null when the owning thread has no connection or has one of another kind,
        // so injection fails instead of queuing.
        auto* connection = dynamic_cast<MemoryConnection*>(object.queue->connection.get());
        if (!connection) return false;
        for (DisplayEvent event : events) {
            // Each copy is addressed to the root's native window, whatever window the caller had
            // in mind.
            event.window = object.display.native;
            connection->Inject(event);
        }
        // The owner thread is woken once, after every event is queued, so it finds the whole batch
        // together.
        object.queue->wake.Set();
        return true;
    }).value_or(false);
}

// Paints every invalid visible window of this thread.
void PaintPending() {
    // The handles are gathered inside WithWindows, and UpdateWindow runs only after it has
    // returned.
    const std::vector<HWND> windows = WithWindows([] { return WindowsOfQueue(&CurrentQueue()); });
    for (HWND window : windows) UpdateWindow(window);
}

HWND FindTopLevel(bool (*matches)(const WindowObject&, const std::string&), const std::string& wanted) {
    return WithWindows([matches, &wanted]() -> HWND {
        for (HWND window : TopLevelOrder()) {
            if (matches(*FindWindowObject(window), wanted)) return window;
        }
        return nullptr;
    });
}

}  // namespace

std::vector<HWND> TopLevelWindows() {
    return WithWindows([] { return TopLevelOrder(); });
}

HWND FindWindowByCaption(const std::string& caption) {
    return FindTopLevel([](const WindowObject& window, const std::string& wanted) { return window.text == wanted; },
                        caption);
}

HWND FindWindowByClass(const std::string& className) {
    return FindTopLevel(
        [](const WindowObject& window, const std::string& wanted) { return window.className == wanted; }, className);
}

bool ReadPicture(HWND window, Picture& picture) {
    // A handle with no root gives null here, and that is the false result for "no window".
    const HWND root = WithWindows([window] { return RootOf(window); });
    if (!root) return false;
    RECT rootRect;
    RECT rect;
    // Both rectangles are in screen coordinates; their difference is the window's offset inside
    // the root's composed surface.
    if (!GetWindowRect(root, &rootRect) || !GetWindowRect(window, &rect)) return false;
    // Painting and composing run on the root's owner thread. The result is 1 only when composition
    // produced a surface.
    const LRESULT done = RunOnOwnerThread(root, [&]() -> LRESULT {
        PaintPending();
        const Surface composed = ComposeWindow(root);
        if (!composed) return 0;
        picture.width = rect.right - rect.left;
        picture.height = rect.bottom - rect.top;
        // The buffer starts zeroed, so any part of the window that lies outside the composed root
        // stays black.
        picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
        for (int y = 0; y < picture.height; ++y) {
            // For example, with the window's top at 130 and the root's top at 100, picture row 0
            // reads surface row 30.
            const int sourceY = y + rect.top - rootRect.top;
            if (sourceY < 0 || sourceY >= composed.Height()) continue;
            const uint32_t* row = composed.Row(sourceY);
            for (int x = 0; x < picture.width; ++x) {
                const int sourceX = x + rect.left - rootRect.left;
                if (sourceX < 0 || sourceX >= composed.Width()) continue;
                // Masking clears the top byte, leaving the 0x00RRGGBB form that Picture promises.
                picture.pixels[static_cast<size_t>(y) * picture.width + x] = row[sourceX] & 0x00FFFFFF;
            }
        }
        return 1;
    });
    return done != 0;
}

bool WritePng(HWND window, const std::string& path) {
    Picture picture;
    // A missing window, or one with zero or negative size, gives false before any surface is made.
    if (!ReadPicture(window, picture) || picture.width <= 0 || picture.height <= 0) return false;
    const Surface surface(picture.width, picture.height, Surface::Format::Rgb24);
    surface.Flush();
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(surface.Row(y), &picture.pixels[static_cast<size_t>(y) * picture.width],
                    static_cast<size_t>(picture.width) * sizeof(uint32_t));
    }
    surface.MarkDirty();
    return surface.WritePng(path);
}

namespace {

// The topmost visible top-level window at a screen point and its client origin.
HWND TopLevelAt(int screenX, int screenY, POINT& origin) {
    return WithWindows([screenX, screenY, &origin]() -> HWND {
        for (HWND window : TopLevelOrder()) {
            WindowObject* object = FindWindowObject(window);
            // The first visible window in TopLevelOrder whose rect holds the point wins, so a
            // window above hides the ones beneath it.
            if (object->Visible() && Contains(object->rect, screenX, screenY)) {
                origin = ClientOrigin(window);
                return window;
            }
        }
        return nullptr;
    });
}

DisplayEvent PointerEvent(DisplayEvent::Kind kind, int screenX, int screenY, POINT origin) {
    DisplayEvent event{kind, 0};
    // The coordinates become relative to the window's client origin. For example, screen (250,
    // 180) with origin (200, 150) becomes (50, 30).
    event.x = screenX - origin.x;
    event.y = screenY - origin.y;
    return event;
}

}  // namespace

bool Click(int screenX, int screenY) {
    POINT origin;
    const HWND root = TopLevelAt(screenX, screenY, origin);
    // Down and up go in one batch, so the thread cannot end the window between them.
    return root && Inject(root, {PointerEvent(DisplayEvent::Kind::ButtonDown, screenX, screenY, origin),
                                 PointerEvent(DisplayEvent::Kind::ButtonUp, screenX, screenY, origin)});
}

bool Drag(int fromX, int fromY, int toX, int toY) {
    POINT origin;
    const HWND root = TopLevelAt(fromX, fromY, origin);
    // All three events use the client origin of the window found at the start point, even if the
    // end point lies over another window.
    return root && Inject(root, {PointerEvent(DisplayEvent::Kind::ButtonDown, fromX, fromY, origin),
                                 PointerEvent(DisplayEvent::Kind::MouseMove, toX, toY, origin),
                                 PointerEvent(DisplayEvent::Kind::ButtonUp, toX, toY, origin)});
}

bool ClickWindow(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    // Click picks whichever top-level window is topmost at the centre point, which need not be the
    // root of this window if another window covers it.
    return Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

bool PressKey(WPARAM virtualKey, bool shift) {
    // The key goes to whatever ActiveWindow reports; with none, nothing is injected.
    const HWND active = WithWindows([] { return ActiveWindow(); });
    if (!active) return false;
    DisplayEvent event{DisplayEvent::Kind::KeyDown, 0};
    event.key = virtualKey;
    event.shift = shift;
    return Inject(active, {event});
}

bool ResizeWindow(HWND window, int clientWidth, int clientHeight) {
    DisplayEvent event{DisplayEvent::Kind::Resized, 0};
    event.width = clientWidth;
    event.height = clientHeight;
    return Inject(window, {event});
}

// The close request carries nothing but its kind; the window's own thread decides what closing
// means.
bool CloseWindow(HWND window) { return Inject(window, {DisplayEvent{DisplayEvent::Kind::CloseRequest, 0}}); }

}  // namespace WindowSystem::MemoryDisplay
