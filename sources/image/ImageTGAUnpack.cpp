// Stored TGA pixels to the top-down pixels of the image.
#include <algorithm>
#include <utility>

#include "image/ImageTGA.h"
#include "image/TGAPixelOrder.h"
#include "platform/ProcessorFeatures.h"

namespace ImageLib {
namespace {

// Descriptor bit 5: set means the first stored row is the top one; clear means rows are stored
// bottom-up.
constexpr uint8_t kRowsTopToBottom = 0x20;
constexpr uint8_t kColumnsRightToLeft = 0x10;

// Walks the stored pixels in image order and converts each. Refuses an image
// whose layout or size is not the one the header describes, so neither buffer
// is overrun.
template <int32_t StoredBytes, int32_t PixelBytes, typename Convert>
bool Unpack(CImage& image, const TgaHeader& header, const uint8_t* stored, Convert convert) {
    // The stored buffer is taken to hold header.width × header.height × StoredBytes bytes, so a
    // mismatched image refuses the call before the pixels are allocated.
    if (stored == nullptr || GetBytesPerPixel(image.format) != PixelBytes || image.width != header.width ||
        image.height != header.height || !image.AllocatePixels()) {
        return false;
    }
    const int64_t width = image.width;
    const int64_t height = image.height;
    const bool topToBottom = (header.descriptor & kRowsTopToBottom) != 0;
    const bool rightToLeft = (header.descriptor & kColumnsRightToLeft) != 0;
    for (int64_t y = 0; y < height; ++y) {
        // A bottom-up file of height 4 gives output row 0 from stored row 3. int64 keeps offsets
        // like width × height × bytes from overflowing.
        const uint8_t* row = stored + (topToBottom ? y : height - 1 - y) * width * StoredBytes;
        uint8_t* out = image.pixels.get() + y * width * PixelBytes;
        for (int64_t x = 0; x < width; ++x) {
            int64_t column = rightToLeft ? width - 1 - x : x;
            convert(row + column * StoredBytes, out + x * PixelBytes);
        }
    }
    return true;
}

// A 5-bit channel stretched to 0..255 (31 -> 255, 16 -> 131).
uint8_t Expand5(uint32_t value) { return static_cast<uint8_t>((value & 31) * 255 / 31); }

// Swaps rows pairwise toward the middle; with height 5 the pairs are (0,4) and (1,3), and row 2
// stays.
void SwapRows(uint8_t* data, int64_t rowBytes, int64_t height) {
    for (int64_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(data + top * rowBytes, data + (top + 1) * rowBytes, data + bottom * rowBytes);
    }
}

// Whole pixels trade places, so each pixel keeps its own channel order.
void ReversePixels(uint8_t* row, int64_t width, int64_t pixelBytes) {
    for (int64_t left = 0, right = width - 1; left < right; ++left, --right) {
        std::swap_ranges(row + left * pixelBytes, row + (left + 1) * pixelBytes, row + right * pixelBytes);
    }
}

// Stored B,G,R(,A) become R,G,B(,A).
template <int64_t PixelBytes>
void SwapRedAndBlueOf(uint8_t* row, int64_t width) {
    // Only bytes 0 and 2 change; green and any alpha stay where they are.
    for (int64_t x = 0; x < width; ++x) std::swap(row[x * PixelBytes], row[x * PixelBytes + 2]);
}

using RowSwap = decltype(&SwapRedAndBlue24Portable);

// Picked at the first call, not while statics are being initialised.
RowSwap ChosenSwap24() {
    static const RowSwap swap = Platform::ProcessorHasAvx2() ? SwapRedAndBlue24Avx2 : SwapRedAndBlue24Portable;
    return swap;
}

// Callers pass only 3 or 4 bytes per pixel; anything other than 4 goes to the 24-bit kernel.
void SwapRedAndBlue(uint8_t* row, int64_t width, int64_t pixelBytes) {
    if (pixelBytes == 4) {
        SwapRedAndBlueOf<4>(row, width);
    } else {
        ChosenSwap24()(row, width);
    }
}

}  // namespace

// Also finishes the tail pixels that the AVX2 kernel leaves.
void SwapRedAndBlue24Portable(uint8_t* row, int64_t width) { SwapRedAndBlueOf<3>(row, width); }

bool CImageTGA::UnpackPixels16(const uint8_t* stored) {
    // X1R5G5B5, little-endian; the top bit is ignored.
    return Unpack<2, 3>(*this, header, stored, [](const uint8_t* in, uint8_t* out) {
        // Red sits in bits 10–14, green in 5–9 and blue in 0–4. Expand5 masks each value, so
        // 0x7FFF gives 255, 255, 255.
        uint32_t word = static_cast<uint32_t>(in[0] | in[1] << 8);
        out[0] = Expand5(word >> 10);
        out[1] = Expand5(word >> 5);
        out[2] = Expand5(word);
    });
}

bool CImageTGA::ArrangeStoredPixels() {
    // Works in place on pixels read straight from the file, so the buffer's row length must equal
    // the header's; a depth or size mismatch refuses before any byte moves.
    const int64_t pixelBytes = GetBytesPerPixel(format);
    if (!pixels || pixelBytes != header.pixelDepth / 8 || width != header.width || height != header.height) {
        return false;
    }
    const int64_t rowBytes = width * pixelBytes;
    // Skipped when rows are already top-down. The later reversal and swap are per row, so order
    // does not matter.
    if ((header.descriptor & kRowsTopToBottom) == 0) SwapRows(pixels.get(), rowBytes, height);
    const bool rightToLeft = (header.descriptor & kColumnsRightToLeft) != 0;
    for (int64_t y = 0; y < height; ++y) {
        uint8_t* row = pixels.get() + y * rowBytes;
        if (rightToLeft) ReversePixels(row, width, pixelBytes);
        // One-byte L or Indexed pixels have no channels to swap.
        if (pixelBytes >= 3) SwapRedAndBlue(row, width, pixelBytes);
    }
    return true;
}

}  // namespace ImageLib
