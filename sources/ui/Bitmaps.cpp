// Memory device contexts, bitmaps and the pixel copies between them.
#include "ui/Bitmaps.h"

#include <algorithm>
#include <cstring>

#include "ui/Drawing.h"
#include "ui/GdiObjects.h"
#include "ui/Painter.h"

namespace WindowSystem {
namespace {

// Larger bitmaps are refused rather than risking a failed allocation of their pixels.
constexpr int kMaxBitmapSide = 32767;

// Sizes outside 1..kMaxBitmapSide give null. The surface is flushed before its rows are written
// and marked dirty after. Every pixel starts as 0xFF000000, the value SetDIBits gives a pixel
// whose three bytes are 0.
BitmapObject* NewBitmap(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
    const Surface surface(width, height);
    if (!surface.Made()) return nullptr;
    surface.Flush();
    for (int y = 0; y < height; ++y) std::fill_n(surface.Row(y), width, 0xFF000000u);
    surface.MarkDirty();
    return new BitmapObject(surface);
}

bool IsSupportedDib(const BITMAPINFOHEADER& header) {
    // Only uncompressed 24-bit DIBs are accepted. A negative biHeight means a top-down DIB, and
    // both signs are bounded by kMaxBitmapSide.
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 && header.biHeight != 0 &&
           header.biBitCount == 24 && header.biCompression == BI_RGB && header.biWidth <= kMaxBitmapSide &&
           header.biHeight <= kMaxBitmapSide && header.biHeight >= -kMaxBitmapSide;
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
    // A new context owns a 1×1 bitmap, selected at once and linked back to the context. DeleteDC
    // deletes that bitmap together with the context.
    auto* context = new DeviceContext;
    context->initial = NewBitmap(1, 1);
    context->selected = context->initial;
    context->initial->selectedInto = context;
    return context;
}

BOOL DeleteDC(HDC context) {
    // Window contexts are refused here.
    if (!context || context->window) return FALSE;
    // Whatever bitmap is selected is marked free, so DeleteObject accepts it afterwards.
    if (context->selected) context->selected->selectedInto = nullptr;
    delete context->initial;
    delete context;
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return NewBitmap(width, height); }

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
    if (!context || !object) return nullptr;
    // A brush is swapped without any further check, and the previous brush, which may be null, is
    // returned.
    if (auto* brush = dynamic_cast<BrushObject*>(object)) {
        HGDIOBJ previous = context->brush;
        context->brush = brush;
        return previous;
    }
    auto* bitmap = dynamic_cast<BitmapObject*>(object);
    if (!bitmap || context->window) return nullptr;
    // A bitmap selected into another context is refused, while selecting it again into the same
    // context succeeds.
    if (bitmap->selectedInto && bitmap->selectedInto != context) return nullptr;
    BitmapObject* previous = context->selected;
    // The replaced bitmap is marked free, so it can be deleted or selected elsewhere.
    if (previous) previous->selectedInto = nullptr;
    bitmap->selectedInto = context;
    context->selected = bitmap;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object) return FALSE;
    if (auto* brush = dynamic_cast<BrushObject*>(object)) {
        // A system brush reports success but is not deleted.
        if (!brush->system) delete brush;
        return TRUE;
    }
    auto* bitmap = dynamic_cast<BitmapObject*>(object);
    // A bitmap still selected into a context is refused, so its context never points at freed
    // pixels.
    if (!bitmap || bitmap->selectedInto) return FALSE;
    delete bitmap;
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* out) {
    auto* bitmap = dynamic_cast<BitmapObject*>(object);
    // The result is the number of bytes written, sizeof(BITMAP), or 0 when the bitmap, the buffer
    // or its size does not fit.
    if (!bitmap || !out || size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP info;
    info.bmWidth = bitmap->surface.Width();
    info.bmHeight = bitmap->surface.Height();
    info.bmWidthBytes = bitmap->surface.Stride();
    info.bmBitsPixel = 32;
    std::memcpy(out, &info, sizeof info);
    return sizeof info;
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    auto* bitmap = dynamic_cast<BitmapObject*>(handle);
    if (!bitmap || !bits || !info || usage != DIB_RGB_COLORS || !IsSupportedDib(info->bmiHeader)) return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const bool bottomUp = header.biHeight > 0;
    const int dibHeight = bottomUp ? header.biHeight : -header.biHeight;
    if (start >= static_cast<UINT>(dibHeight)) return 0;
    lines = std::min<UINT>(lines, static_cast<UINT>(dibHeight) - start);
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored as 16.
    const size_t stride = (static_cast<size_t>(header.biWidth) * 3 + 3) & ~size_t{3};
    const Surface& target = bitmap->surface;
    target.Flush();
    const int width = std::min<int>(header.biWidth, target.Width());
    const int height = target.Height();
    const auto* source = static_cast<const uint8_t*>(bits);
    for (UINT line = 0; line < lines; ++line) {
        const int scan = static_cast<int>(start + line);  // scan lines count from the DIB's first stored row
        const int y = bottomUp ? dibHeight - 1 - scan : scan;
        if (y < 0 || y >= height) continue;
        const uint8_t* row = source + static_cast<size_t>(line) * stride;
        uint32_t* out = target.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* pixel = row + 3 * x;
            // DIB pixels are stored as B, G, R bytes and become 0xFFRRGGBB.
            out[x] = 0xFF000000u | (uint32_t{pixel[2]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[0];
        }
    }
    target.MarkDirty();
    // The count is the clipped number of lines, including rows skipped for lying outside the
    // bitmap.
    return static_cast<int>(lines);
}

int SetStretchBltMode(HDC context, int mode) {
    if (!context) return 0;
    const int previous = context->stretchMode;
    // The mode is only stored and handed back. StretchBlt here does not read it.
    context->stretchMode = mode;
    return previous;
}

BOOL StretchBlt(HDC destination, int dx, int dy, int dw, int dh, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop) {
    // Only SRCCOPY with positive sizes on both sides is drawn. Anything else returns FALSE and
    // draws nothing.
    if (!destination || !source || rop != SRCCOPY || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return FALSE;
    const Surface target = destination->Target();
    const Surface picture = source->Target();
    if (!target || !picture) return FALSE;
    // Both rectangles end at the edge plus the size, for example sx + sw on the right.
    StretchPicture(target, picture, RECT{sx, sy, sx + sw, sy + sh}, RECT{dx, dy, dx + dw, dy + dh});
    return TRUE;
}

int FillRect(HDC context, const RECT* rect, HBRUSH brush) {
    auto* fill = dynamic_cast<BrushObject*>(brush);
    if (!context || !rect || !fill) return 0;
    const Surface target = context->Target();
    if (!target) return 0;
    // The width and height come from the RECT's edges. An inverted RECT passes negative sizes to
    // Fill.
    Painter(target).Fill(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, fill->color);
    return 1;
}

}  // namespace WindowSystem
