// A top-level window's picture: its frame, then its client surface, then its
// children from the bottom of the z-order up, each clipped to its parent.
#include "ui/Composition.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/NonClient.h"
#include "ui/Painter.h"
#include "ui/ScrollBars.h"
#include "ui/ThreadQueues.h"
#include "ui/WindowInternals.h"
#include "ui/Windows.h"

namespace WindowSystem {
namespace {

void DrawCaption(Painter& painter, const WindowObject& window, double x, double y, double width) {
    const int border = BorderWidth(window.style, false);
    const RECT bar{static_cast<LONG>(x) + border, static_cast<LONG>(y) + border,
                   static_cast<LONG>(x + width) - border, static_cast<LONG>(y) + border + kCaptionHeight};
    painter.Fill(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, GetSysColor(COLOR_ACTIVECAPTION));
    RECT text = bar;
    text.left += 6;
    painter.Text(window.text, text, TextAlign::Left, GetSysColor(COLOR_CAPTIONTEXT), true);
}

// What composing reads of a window and of its visible children, copied under
// the lock so that drawing (text above all) holds nobody else up: a thread that
// posts to one of our windows must not wait for a picture to be finished.
struct Layer {
    WindowObject look;            // only the fields read here are filled
    std::vector<Layer> children;  // bottom of the z-order first
};

Layer TakeLayer(const WindowObject& window) {
    Layer layer;
    WindowObject& look = layer.look;
    look.style = window.style;
    look.parent = window.parent;
    look.text = window.text;
    look.rect = window.rect;
    look.scroll[0] = window.scroll[0];
    look.scroll[1] = window.scroll[1];
    // A reference of the layer's own: the window may make a new surface meanwhile.
    look.paint.surface = window.paint.surface;
    for (auto child = window.children.rbegin(); child != window.children.rend(); ++child) {
        const WindowObject* object = FindWindowObject(*child);
        if (object && object->Visible()) layer.children.push_back(TakeLayer(*object));
    }
    return layer;
}

// Draws a window's non-client frame at (x, y) in the picture, then its client
// area and children.
void ComposeInto(Painter& painter, const Layer& layer, double x, double y) {
    const WindowObject& window = layer.look;
    const double width = window.rect.right - window.rect.left;
    const double height = window.rect.bottom - window.rect.top;
    const bool child = window.IsChild();
    const int border = BorderWidth(window.style, child);
    if (!child) painter.Fill(x, y, width, height, GetSysColor(COLOR_BTNFACE));
    if (border > 0) painter.Frame(x, y, width, height, GetSysColor(COLOR_BTNSHADOW));
    if (HasCaption(window.style, child)) DrawCaption(painter, window, x, y, width);
    DrawScrollBars(painter, window, x, y);

    const RECT client = ClientRectIn(RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)}, window.style,
                                     child);
    const double clientX = x + client.left;
    const double clientY = y + client.top;
    painter.PushClip(clientX, clientY, client.right - client.left, client.bottom - client.top);
    if (window.paint.surface) painter.Picture(window.paint.surface, clientX, clientY);
    for (const Layer& above : layer.children) {
        const RECT& rect = above.look.rect;
        ComposeInto(painter, above, clientX + rect.left, clientY + rect.top);
    }
    painter.PopClip();
}

}  // namespace

Surface ComposeWindow(HWND window) {
    std::optional<Layer> taken = WithWindow(window, [](WindowObject& object) { return TakeLayer(object); });
    if (!taken) return Surface();
    const Layer& layer = *taken;
    const RECT& rect = layer.look.rect;
    const int width = std::max<int>(rect.right - rect.left, 1);
    const int height = std::max<int>(rect.bottom - rect.top, 1);
    const Surface picture(width, height);
    {
        Painter painter(picture);
        painter.Fill(0, 0, width, height, GetSysColor(COLOR_BTNFACE));
        ComposeInto(painter, layer, 0, 0);
    }
    picture.Flush();
    return picture;
}

bool PictureHeldBack(const WindowObject& root, std::chrono::steady_clock::time_point now) {
    return root.display.presentedAt + kPresentInterval > now;
}

int PresentChangedWindows(ThreadQueue& queue) {
    if (!queue.connection) return -1;
    const auto now = std::chrono::steady_clock::now();
    std::vector<HWND> due;
    auto nextDue = std::chrono::steady_clock::time_point::max();
    WithWindows([&] {
        for (HWND window : WindowsOfQueue(&queue)) {
            WindowObject* object = FindWindowObject(window);
            if (!object->display.native || !object->display.needsPresent || !object->Visible()) continue;
            if (PictureHeldBack(*object, now)) {
                nextDue = std::min(nextDue, object->display.presentedAt + kPresentInterval);
            } else {
                due.push_back(window);
            }
        }
    });
    for (HWND window : due) {
        const Surface picture = ComposeWindow(window);
        if (!picture) continue;
        const NativeWindow native = WithWindow(window, [](WindowObject& object) {
            object.display.needsPresent = false;
            object.display.presentedAt = std::chrono::steady_clock::now();  // composing took a while
            return object.display.native;
        }).value_or(0);
        const PixelView view{picture.Row(0), picture.Width(), picture.Height(), picture.Stride()};
        if (native) queue.connection->Present(native, view);
    }
    if (nextDue == std::chrono::steady_clock::time_point::max()) return -1;
    // Rounded up, so that the wait never ends just before the window is due.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(nextDue - now).count());
}

}  // namespace WindowSystem
