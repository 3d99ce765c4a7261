// The one drawing layer of the controls, the dialogs, the window frames and the
// compositor: fills, frames, a few shapes, text and pictures on a Surface, the
// pixels of a window's client area, a bitmap or a composed picture. Only the
// painter calls cairo; the painter's coordinates are pixels of its target,
// colours COLORREFs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/Types.h"

// cairo's two types, declared as cairo declares them, so that only the painter's
// file includes cairo and the rest of the window system compiles without it.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace WindowSystem {

enum class TextAlign { Left, Centre };

constexpr double kTextSize = 10.0;  // pixels, in the window system's one face, DejaVu Sans

// The width in pixels that one line of text takes.
int TextWidth(const std::string& text);

// An image of 32-bit pixels, 0xAARRGGBB with premultiplied alpha (Rgb24: the
// top byte means nothing, the image is opaque). Copies share the pixels.
class Surface {
public:
    enum class Format { Argb32, Rgb24 };

    Surface() = default;  // no image: only Made() and the test for one take it
    // A new image of zero pixels (transparent; black for Rgb24), or one that
    // Made() tells could not be had.
    Surface(int width, int height, Format format = Format::Argb32);
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    ~Surface();

    explicit operator bool() const { return pixels_ != nullptr; }
    bool Made() const;
    int Width() const;
    int Height() const;
    int Stride() const;  // bytes from one row to the next
    // Direct access: Flush before reading or writing pixels, MarkDirty after
    // writing, so that the painter's drawing and the writes do not cross.
    uint32_t* Row(int y) const;
    void Flush() const;
    void MarkDirty() const;
    bool WritePng(const std::string& path) const;

private:
    friend class Painter;
    cairo_surface_t* pixels_ = nullptr;
};

// The `from` pixels of the picture copied onto the `to` rectangle of the
// target, opaque: each target pixel takes the source pixel at its top-left
// corner (a zoom of n repeats every pixel n times). Source pixels outside the
// picture leave the target as it was. A plain copy of pixels, so no painter.
void StretchPicture(const Surface& target, const Surface& picture, const RECT& from, const RECT& to);

class Painter {
public:
    struct Point {
        double x;
        double y;
    };

    explicit Painter(const Surface& target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Fill(double x, double y, double width, double height, COLORREF color);
    // A one-pixel frame just inside the rectangle.
    void Frame(double x, double y, double width, double height, COLORREF color);
    void Disc(double centreX, double centreY, double radius, COLORREF color);
    // A one-pixel circle.
    void Circle(double centreX, double centreY, double radius, COLORREF color);
    // Straight lines from point to point, `width` pixels wide.
    void Lines(std::initializer_list<Point> points, double width, COLORREF color);
    // The closed shape through the points, filled.
    void Polygon(std::initializer_list<Point> points, COLORREF color);
    // One line of text, vertically centred in the box, clipped to it.
    void Text(const std::string& text, const RECT& box, TextAlign align, COLORREF color, bool bold = false);
    // The whole picture with its top-left corner at (x, y), over what is there:
    // its transparent pixels let that show.
    void Picture(const Surface& picture, double x, double y);
    // What is drawn until the matching PopClip stays within the rectangle and
    // any clip pushed before.
    void PushClip(double x, double y, double width, double height);
    void PopClip();

private:
    void SetColor(COLORREF color);
    void Path(std::initializer_list<Point> points);

    cairo_t* cairo_;
};

}  // namespace WindowSystem
