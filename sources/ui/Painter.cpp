// Fills, frames, shapes and text through cairo. A fractional coordinate of
// half a pixel puts a one-pixel line on whole pixels.
#include "ui/Painter.h"

#include <cmath>

#include "ui/TextFonts.h"

namespace ui {
namespace {

// What one line shows of a text: menu-style mnemonics ("&OK" shows "OK", "&&"
// shows "&"), and no control characters, which the font would draw as boxes
// (a caption may end in the line break of the line it was made from).
std::string ShownText(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        if (static_cast<unsigned char>(text[i]) < 0x20) continue;
        shown += text[i];
    }
    return shown;
}

}  // namespace

int TextWidth(const std::string& text) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = cairo_create(surface);
    SelectTextFace(cairo, false);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, ShownText(text).c_str(), &extents);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return static_cast<int>(std::ceil(extents.x_advance));
}

Painter::Painter(cairo_surface_t* target) : cairo_(cairo_create(target)), owned_(true) {}

Painter::Painter(cairo_t* borrowed) : cairo_(borrowed), owned_(false) {}

Painter::~Painter() {
    if (owned_) cairo_destroy(cairo_);
}

void Painter::SetColor(COLORREF color) {
    cairo_set_source_rgb(cairo_, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         ((color >> 16) & 0xFF) / 255.0);
}

void Painter::Path(std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& point : points) {
        if (first) {
            cairo_move_to(cairo_, point.x, point.y);
        } else {
            cairo_line_to(cairo_, point.x, point.y);
        }
        first = false;
    }
}

void Painter::Fill(double x, double y, double width, double height, COLORREF color) {
    SetColor(color);
    cairo_rectangle(cairo_, x, y, width, height);
    cairo_fill(cairo_);
}

void Painter::Frame(double x, double y, double width, double height, COLORREF color) {
    SetColor(color);
    cairo_set_line_width(cairo_, 1);
    cairo_rectangle(cairo_, x + 0.5, y + 0.5, width - 1, height - 1);
    cairo_stroke(cairo_);
}

void Painter::Disc(double centreX, double centreY, double radius, COLORREF color) {
    SetColor(color);
    cairo_arc(cairo_, centreX, centreY, radius, 0, 6.2832);
    cairo_fill(cairo_);
}

void Painter::Circle(double centreX, double centreY, double radius, COLORREF color) {
    SetColor(color);
    cairo_set_line_width(cairo_, 1);
    cairo_arc(cairo_, centreX, centreY, radius, 0, 6.2832);
    cairo_stroke(cairo_);
}

void Painter::Lines(std::initializer_list<Point> points, double width, COLORREF color) {
    SetColor(color);
    cairo_set_line_width(cairo_, width);
    Path(points);
    cairo_stroke(cairo_);
}

void Painter::Polygon(std::initializer_list<Point> points, COLORREF color) {
    SetColor(color);
    Path(points);
    cairo_close_path(cairo_);
    cairo_fill(cairo_);
}

void Painter::Text(const std::string& text, const RECT& box, TextAlign align, COLORREF color, bool bold) {
    const std::string shown = ShownText(text);
    if (shown.empty()) return;
    cairo_save(cairo_);
    cairo_rectangle(cairo_, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cairo_);
    SelectTextFace(cairo_, bold);
    cairo_font_extents_t font;
    cairo_font_extents(cairo_, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo_, shown.c_str(), &extents);
    double x = box.left;
    if (align == TextAlign::Centre) x = box.left + ((box.right - box.left) - extents.x_advance) / 2;
    const double y = box.top + ((box.bottom - box.top) - (font.ascent + font.descent)) / 2 + font.ascent;
    SetColor(color);
    cairo_move_to(cairo_, std::floor(x), std::floor(y));
    cairo_show_text(cairo_, shown.c_str());
    cairo_restore(cairo_);
}

}  // namespace ui
