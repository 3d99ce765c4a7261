// Pixel layouts: bytes per pixel, single-pixel access and the sixteen conversions.
#include <cstring>

#include "image/Image.h"
#include "image/RgbToRgba.h"
#include "image/SizeMath.h"
#include "platform/ProcessorFeatures.h"

namespace ImageLib {
namespace {

// The channels of one source pixel, whatever its layout.
struct SourcePixel {
    // Layouts without alpha are read with alpha 255.
    uint8_t r, g, b, a;
    // The integer mean is truncated: for example, (10, 20, 31) gives 61 / 3 = 20. The sum is at
    // most 765, and the channels are promoted to int before adding, so it cannot wrap.
    uint8_t Luminance() const { return static_cast<uint8_t>((r + g + b) / 3); }
};

// Any format other than L, LA, RGB or RGBA is read as a palette index. The palette entry is 3
// bytes at p[0] * 3, so the palette is read up to byte 767.
SourcePixel ReadSource(int32_t format, const uint8_t* p, const uint8_t* palette) {
    switch (format) {
        case L: return {p[0], p[0], p[0], 255};
        case LA: return {p[0], p[0], p[0], p[1]};
        case RGB: return {p[0], p[1], p[2], 255};
        case RGBA: return {p[0], p[1], p[2], p[3]};
        default: {
            const uint8_t* entry = palette + p[0] * 3;
            return {entry[0], entry[1], entry[2], 255};
        }
    }
}

// Any destination other than L, LA or RGB gets four bytes.
void WriteDestination(int32_t sourceFormat, int32_t format, const SourcePixel& s, uint8_t* out) {
    uint8_t y = s.Luminance();  // a grey source gives back its own value
    switch (format) {
        case L: out[0] = y; break;
        case LA:
            out[0] = y;
            // L -> LA gives the luminance as alpha, not 255.
            out[1] = sourceFormat == L ? y : s.a;
            break;
        case RGB: out[0] = s.r; out[1] = s.g; out[2] = s.b; break;
        default: out[0] = s.r; out[1] = s.g; out[2] = s.b; out[3] = s.a; break;
    }
}

// Every value from L to Indexed inclusive is accepted.
bool IsPixelFormat(int32_t format) { return format >= L && format <= Indexed; }

// Being constexpr lets ConvertEach fix its strides at compile time. An unknown format gives 0
// bytes.
constexpr int32_t BytesPerPixel(int32_t format) {
    switch (format) {
        case L: return 1;
        case LA: return 2;
        case RGB: return 3;
        case RGBA: return 4;
        case Indexed: return 1;
        default: return 0;
    }
}

// One loop per pair of layouts, so that the layouts' switches are decided once
// and not for every pixel.
template <int32_t from, int32_t to>
void ConvertEach(const uint8_t* source, uint8_t* destination, const uint8_t* palette, int64_t count) {
    constexpr int32_t inStep = BytesPerPixel(from);
    constexpr int32_t outStep = BytesPerPixel(to);
    // The pixel index is int64, so i * step cannot overflow for large images.
    for (int64_t i = 0; i < count; ++i) {
        WriteDestination(from, to, ReadSource(from, source + i * inStep, palette), destination + i * outStep);
    }
}

using Conversion = void (*)(const uint8_t*, uint8_t*, const uint8_t*, int64_t);

using RgbToRgbaKernel = decltype(&RgbToRgbaPortable);

// Picked at the first call, not while statics are being initialised.
RgbToRgbaKernel ChosenRgbToRgba() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const RgbToRgbaKernel kernel = Platform::ProcessorHasAvx2() ? RgbToRgbaAvx2 : RgbToRgbaPortable;
    return kernel;
}

// This adapts the kernel to the Conversion signature; the palette argument goes unused.
void ConvertRgbToRgba(const uint8_t* source, uint8_t* destination, const uint8_t*, int64_t count) {
    ChosenRgbToRgba()(source, destination, count);
}

// Any `to` other than L, LA or RGB maps to RGBA. Only RGB to RGBA uses the kernel chosen at run
// time.
template <int32_t from>
Conversion ConversionTo(int32_t to) {
    switch (to) {
        case L: return ConvertEach<from, L>;
        case LA: return ConvertEach<from, LA>;
        case RGB: return ConvertEach<from, RGB>;
        default: return from == RGB ? ConvertRgbToRgba : ConvertEach<from, RGBA>;
    }
}

// `to` is L, LA, RGB or RGBA.
Conversion ConversionOf(int32_t from, int32_t to) {
    // A `from` outside L to RGBA is treated as Indexed. ConvertPixels rejects other values before
    // this point.
    switch (from) {
        case L: return ConversionTo<L>(to);
        case LA: return ConversionTo<LA>(to);
        case RGB: return ConversionTo<RGB>(to);
        case RGBA: return ConversionTo<RGBA>(to);
        default: return ConversionTo<Indexed>(to);
    }
}

}  // namespace

// The portable kernel is the general per-pixel loop. The AVX2 kernel's tail therefore follows the
// same rule.
void RgbToRgbaPortable(const uint8_t* source, uint8_t* destination, int64_t count) {
    ConvertEach<RGB, RGBA>(source, destination, nullptr, count);
}

int32_t GetBytesPerPixel(int32_t format) { return BytesPerPixel(format); }

int32_t GetImageByteSize(int32_t format, int32_t width, int32_t height) {
    return CheckedProduct(GetBytesPerPixel(format), width, height);
}

bool ConvertPixels(int32_t sourceFormat, int32_t destinationFormat, const uint8_t* source, uint8_t* destination,
                   const uint8_t* palette, int32_t width, int32_t height) {
    // A null buffer, or a side below 1, fails before anything else is checked.
    if (source == nullptr || destination == nullptr || width < 1 || height < 1) return false;
    if (sourceFormat == destinationFormat) {
        // Equal formats copy the bytes unchanged, even for Indexed, where the palette is not
        // needed. A size of 0 copies nothing, yet the call still returns true.
        int32_t size = GetImageByteSize(sourceFormat, width, height);
        if (size > 0) std::memcpy(destination, source, static_cast<size_t>(size));
        return true;
    }
    // Indexed cannot be a destination, because no conversion here builds a palette.
    if (!IsPixelFormat(sourceFormat) || !IsPixelFormat(destinationFormat) || destinationFormat == Indexed) {
        return false;
    }
    if (sourceFormat == Indexed && palette == nullptr) return false;
    // The count is computed in int64, so a 65536 by 65536 image gives 4294967296 rather than
    // wrapping.
    ConversionOf(sourceFormat, destinationFormat)(source, destination, palette, static_cast<int64_t>(width) * height);
    return true;
}

// Pixels are row-major with no row padding. For example, RGB with width 10 at (2, 3) copies 3
// bytes from offset (3 * 10 + 2) * 3 = 96.
bool GetPixel(int32_t format, const uint8_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y,
              uint8_t* output) {
    // Apart from None, a format with no table entry gives a step of 0, so nothing is copied and
    // the call returns true.
    if (format == None || pixels == nullptr || output == nullptr || width < 1 || height < 1) return false;
    if (x < 0 || x >= width || y < 0 || y >= height) return false;
    int32_t step = GetBytesPerPixel(format);
    std::memcpy(output, pixels + (static_cast<int64_t>(y) * width + x) * step, static_cast<size_t>(step));
    return true;
}

// This uses the same offset rule as GetPixel, writing step bytes from input into the image.
bool SetPixel(int32_t format, uint8_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y,
              const uint8_t* input) {
    if (format == None || pixels == nullptr || input == nullptr || width < 1 || height < 1) return false;
    if (x < 0 || x >= width || y < 0 || y >= height) return false;
    int32_t step = GetBytesPerPixel(format);
    std::memcpy(pixels + (static_cast<int64_t>(y) * width + x) * step, input, static_cast<size_t>(step));
    return true;
}

}  // namespace ImageLib
