/*
 * Gives a device context its target: the selected bitmap's surface, else its window's client
 * surface, else no surface.
 */
#include "ui/GdiObjects.h"

#include "ui/WindowInternals.h"

namespace WindowSystem {

Surface DeviceContext::Target() const {
    if (selected) return selected->surface;
    if (!window) return Surface();
    return WithWindow(window, [](WindowObject& object) { return EnsureSurface(object); }).value_or(Surface());
}

}  // namespace WindowSystem
