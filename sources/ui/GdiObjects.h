// What drawing handles name: device contexts, bitmaps and brushes. Bitmaps and
// window surfaces are the painter's surfaces of 32-bit pixels (0xAARRGGBB).
#pragma once

#include "ui/Painter.h"
#include "ui/Types.h"

namespace WindowSystem {

struct BitmapObject final : Bitmap {
    explicit BitmapObject(const Surface& pixels) : surface(pixels) {}

    Surface surface;
    HDC selectedInto = nullptr;
};

struct BrushObject final : Brush {
    BrushObject(COLORREF value, bool ownedBySystem) : color(value), system(ownedBySystem) {}
    COLORREF color;
    bool system;  // system colour and stock brushes are never deleted
};

struct DeviceContext {
    HWND window = nullptr;     // a window's context draws on its client surface
    BitmapObject* selected = nullptr;  // a memory context draws on its bitmap
    BitmapObject* initial = nullptr;   // the 1 x 1 bitmap a memory context starts with
    HBRUSH brush = nullptr;
    int stretchMode = 1;

    // The surface that the context draws on now, or no surface.
    Surface Target() const;
};

}  // namespace WindowSystem
