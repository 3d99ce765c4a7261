// What the built-in controls share: their state beside the window, painting
// through the painter and notifying their parent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Painter.h"
#include "ui/WindowObjects.h"

namespace WindowSystem {

// How a control looks when it paints.
struct ControlLook {
    int width;
    int height;
    std::string text;
    DWORD style;
    bool enabled;
    bool focused;
};

// Paints the client area through BeginPaint / EndPaint.
void PaintControl(HWND window, const std::function<void(Painter&, const ControlLook&)>& draw);

// WM_COMMAND with the control's id and the code, sent to its parent.
void NotifyParent(HWND control, WORD code);

// The control's state, made on first use; only the control's own thread uses it.
template <typename State>
State& StateOf(HWND window) {
    return WithWindows([window]() -> State& {
        WindowObject* object = FindWindowObject(window);
        static thread_local State orphan;  // for a window that is already gone
        if (!object) return orphan = State{};
        if (!object->control) object->control = std::make_unique<State>();
        return static_cast<State&>(*object->control);
    });
}

}  // namespace WindowSystem
