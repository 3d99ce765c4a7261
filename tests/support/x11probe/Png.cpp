// Pictures as PNG files, through cairo.
#include <cairo.h>

#include <cstring>

#include "support/x11probe/X11Probe.h"

namespace TestSupport {

bool WritePng(const Pixels& pixels, const std::string& path) {
    // RGB24 keeps 4 bytes per pixel, and its top byte is unused.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
    // cairo requires a flush before its data is written directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are copied one by one because cairo's stride may be wider than width times 4 bytes.
        std::memcpy(data + static_cast<size_t>(y) * stride, &pixels.values[static_cast<size_t>(y) * pixels.width],
                    static_cast<size_t>(pixels.width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

bool ReadPng(const std::string& path, Pixels& pixels) {
    // cairo returns a surface in an error state rather than null on failure, so the status check
    // decides and the surface is destroyed either way.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const bool read = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (read) {
        pixels.width = cairo_image_surface_get_width(surface);
        pixels.height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        pixels.values.resize(static_cast<size_t>(pixels.width) * pixels.height);
        for (int y = 0; y < pixels.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            // The top byte, which holds alpha or nothing, is masked off so that every pixel
            // compares as 0xRRGGBB with what Capture and WritePng use.
            for (int x = 0; x < pixels.width; ++x) pixels.values[static_cast<size_t>(y) * pixels.width + x] = row[x] & 0xFFFFFF;
        }
    }
    cairo_surface_destroy(surface);
    return read;
}

}  // namespace TestSupport
