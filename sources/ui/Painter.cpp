// Fills, frames, shapes, text and pictures through cairo. A fractional
// coordinate of half a pixel puts a one-pixel line on whole pixels.
#include "ui/Painter.h"

#include <cairo.h>

#include <cmath>

#include "ui/TextFonts.h"

namespace WindowSystem {
namespace {

// What one line shows of a text: menu-style mnemonics ("&OK" shows "OK", "&&"
// shows "&"), and no control characters, which the font would draw as boxes
// (a caption may end in the line break of the line it was made from).
std::string ShownText(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '&' followed by another character is dropped and that character kept, so "&&" yields
        // one '&'; a '&' at the very end stays as it is.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        // Checked after the mnemonic skip, so the character after a '&' is dropped too when it is
        // a control character.
        if (static_cast<unsigned char>(text[i]) < 0x20) continue;
        shown += text[i];
    }
    return shown;
}

// The window system's face (DejaVu Sans, 10 px), with the rendering settings
// pinned so that text looks the same on every machine.
void SelectTextFace(cairo_t* cairo, bool bold) {
    LoadTextFaceFiles();
    // Slight hinting, whatever the machine's configuration asks for: the
    // windows' pixels must not depend on it.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cairo, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, kTextSize);
}

uint32_t* RowOf(cairo_surface_t* pixels, int y) {
    // The stride is in bytes and may exceed four times the width, so rows are found from the byte
    // pointer; the size_t product keeps large images from overflowing int.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(pixels) +
                                       static_cast<size_t>(y) * cairo_image_surface_get_stride(pixels));
}

}  // namespace

int TextWidth(const std::string& text) {
    // A 1x1 scratch surface only gives cairo a context to hold the face; measuring draws nothing.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = cairo_create(surface);
    SelectTextFace(cairo, false);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, ShownText(text).c_str(), &extents);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    // The advance is where following text would start, rounded up to whole pixels.
    return static_cast<int>(std::ceil(extents.x_advance));
}

Surface::Surface(int width, int height, Format format)
    : pixels_(cairo_image_surface_create(format == Format::Rgb24 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
                                         height)) {}

// Copies share one image: the reference count is raised, and the last Surface destroyed frees the
// pixels.
Surface::Surface(const Surface& other) : pixels_(other.pixels_ ? cairo_surface_reference(other.pixels_) : nullptr) {}

Surface& Surface::operator=(const Surface& other) {
    // Referencing the new image before releasing the old keeps self-assignment from freeing the
    // pixels it is about to keep.
    if (other.pixels_) cairo_surface_reference(other.pixels_);
    if (pixels_) cairo_surface_destroy(pixels_);
    pixels_ = other.pixels_;
    return *this;
}

Surface::~Surface() {
    if (pixels_) cairo_surface_destroy(pixels_);
}

bool Surface::Made() const { return pixels_ && cairo_surface_status(pixels_) == CAIRO_STATUS_SUCCESS; }
int Surface::Width() const { return cairo_image_surface_get_width(pixels_); }
int Surface::Height() const { return cairo_image_surface_get_height(pixels_); }
int Surface::Stride() const { return cairo_image_surface_get_stride(pixels_); }
uint32_t* Surface::Row(int y) const { return RowOf(pixels_, y); }
void Surface::Flush() const { cairo_surface_flush(pixels_); }
void Surface::MarkDirty() const { cairo_surface_mark_dirty(pixels_); }

bool Surface::WritePng(const std::string& path) const {
    return cairo_surface_write_to_png(pixels_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Painter::Painter(const Surface& target) : cairo_(cairo_create(target.pixels_)) {}

Painter::~Painter() { cairo_destroy(cairo_); }

void Painter::SetColor(COLORREF color) {
    // COLORREF keeps red in the low byte, green in the next and blue in the third; each becomes a
    // 0 to 1 fraction.
    cairo_set_source_rgb(cairo_, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         ((color >> 16) & 0xFF) / 255.0);
}

void Painter::Path(std::initializer_list<Point> points) {
    // The first point starts a new sub-path and each later one extends it; an empty list adds
    // nothing.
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
    // The stroke runs through pixel centres half a pixel in, so a 10-wide Frame at x 0 covers
    // exactly columns 0 and 9.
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
    // Returning before PushClip leaves the clip stack untouched.
    if (shown.empty()) return;
    PushClip(box.left, box.top, box.right - box.left, box.bottom - box.top);
    SelectTextFace(cairo_, bold);
    cairo_font_extents_t font;
    cairo_font_extents(cairo_, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo_, shown.c_str(), &extents);
    double x = box.left;
    // Centred text starts half the spare width in; text wider than the box starts left of it and
    // is clipped on both sides.
    if (align == TextAlign::Centre) x = box.left + ((box.right - box.left) - extents.x_advance) / 2;
    // The line's full height, ascent plus descent, is centred and the baseline put one ascent
    // below its top: a box 20 high with ascent 9 and descent 3 puts the baseline at 4 + 9 = 13
    // below the box top.
    const double y = box.top + ((box.bottom - box.top) - (font.ascent + font.descent)) / 2 + font.ascent;
    SetColor(color);
    cairo_move_to(cairo_, std::floor(x), std::floor(y));
    cairo_show_text(cairo_, shown.c_str());
    PopClip();
}

void Painter::Picture(const Surface& picture, double x, double y) {
    // The picture becomes the source offset to (x, y), and paint covers the current clip with it,
    // blended over what is there.
    cairo_set_source_surface(cairo_, picture.pixels_, x, y);
    cairo_paint(cairo_);
}

void StretchPicture(const Surface& target, const Surface& picture, const RECT& from, const RECT& to) {
    // Both images are flushed so cairo's pending drawing lands before the raw rows are read and
    // written.
    picture.Flush();
    target.Flush();
    const int targetWidth = target.Width();
    const int targetHeight = target.Height();
    const int pictureWidth = picture.Width();
    const int pictureHeight = picture.Height();
    // 64-bit widths keep row * fromHeight and column * fromWidth from overflowing for large
    // images.
    const int64_t fromWidth = from.right - from.left;
    const int64_t fromHeight = from.bottom - from.top;
    const int toWidth = to.right - to.left;
    const int toHeight = to.bottom - to.top;
    for (int row = 0; row < toHeight; ++row) {
        const int ty = to.top + row;
        // Each target row takes the source row at its top edge: 2 rows onto 6 gives source rows 0,
        // 0, 0, 1, 1, 1; columns are mapped the same way.
        const int fy = from.top + static_cast<int>((row * fromHeight) / toHeight);
        // Rows outside either image are skipped one by one, so a partly visible rectangle still
        // copies its visible part.
        if (ty < 0 || ty >= targetHeight || fy < 0 || fy >= pictureHeight) continue;
        const uint32_t* in = picture.Row(fy);
        uint32_t* out = target.Row(ty);
        for (int column = 0; column < toWidth; ++column) {
            const int tx = to.left + column;
            const int fx = from.left + static_cast<int>((column * fromWidth) / toWidth);
            if (tx < 0 || tx >= targetWidth || fx < 0 || fx >= pictureWidth) continue;
            // The top byte is forced to opaque, whatever alpha the source pixel carried.
            out[tx] = in[fx] | 0xFF000000u;
        }
    }
    // Tells cairo the target's pixels changed outside its drawing, so later drawing on it starts
    // from them.
    target.MarkDirty();
}

void Painter::PushClip(double x, double y, double width, double height) {
    // The save also keeps the colour, line width and font set after it only until PopClip, which
    // restores them along with the clip.
    cairo_save(cairo_);
    cairo_rectangle(cairo_, x, y, width, height);
    cairo_clip(cairo_);
}

void Painter::PopClip() { cairo_restore(cairo_); }

}  // namespace WindowSystem
