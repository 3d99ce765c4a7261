// The one drawing layer of the controls, the dialogs and the window frames:
// fills, frames, a few shapes and text on a window's surface or a bitmap. Only
// the painter and the compositor call cairo to draw; the painter's coordinates
// are pixels of its target, colours COLORREFs.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>

#include "ui/Types.h"

namespace ui {

enum class TextAlign { Left, Centre };

constexpr double kTextSize = 10.0;  // pixels, in the window system's one face, DejaVu Sans

// The width in pixels that one line of text takes.
int TextWidth(const std::string& text);

class Painter {
public:
    struct Point {
        double x;
        double y;
    };

    // Draws on a surface: a window's client surface or a bitmap.
    explicit Painter(cairo_surface_t* target);
    // Draws through the compositor's context, within its clip.
    explicit Painter(cairo_t* borrowed);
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

private:
    void SetColor(COLORREF color);
    void Path(std::initializer_list<Point> points);

    cairo_t* cairo_;
    bool owned_;
};

}  // namespace ui
