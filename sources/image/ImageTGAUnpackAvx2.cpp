// Stored TGA pixels put in R, G, B order with AVX2 byte shuffles.
#include <cstring>

#include "image/TGAPixelOrder.h"
#include "platform/ProcessorFeatures.h"

#if BWVOQ_X86_KERNELS
#include <immintrin.h>
#endif

namespace ImageLib {

#if BWVOQ_X86_KERNELS

// Four pixels at a time: a 16-byte load holds them and a third of the next
// pixel; only their twelve bytes are stored, so the next load does not overlap
// a store still in flight. The last pixels go one at a time.
BWVOQ_AVX2 void SwapRedAndBlue24Avx2(uint8_t* row, int64_t width) {
    const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 12, 13, 14, 15);
    int64_t x = 0;
    // Bytes 3x to 3x + 15 lie inside the row while x + 6 <= width.
    for (; x + 6 <= width; x += 4) {
        uint8_t* bytes = row + 3 * x;
        const __m128i swapped = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), swap);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), swapped);
        const auto last = static_cast<uint32_t>(_mm_extract_epi32(swapped, 2));
        std::memcpy(bytes + 8, &last, sizeof last);
    }
    SwapRedAndBlue24Portable(row + 3 * x, width - x);
}

#else

// Without the x86 kernels the AVX2 name stands for the portable kernel.
void SwapRedAndBlue24Avx2(uint8_t* row, int64_t width) { SwapRedAndBlue24Portable(row, width); }

#endif

}  // namespace ImageLib
