// RGB to RGBA with AVX2 byte shuffles.
#include "image/RgbToRgba.h"
#include "platform/ProcessorFeatures.h"

#if BWVOQ_X86_KERNELS
#include <immintrin.h>
#endif

namespace ImageLib {

#if BWVOQ_X86_KERNELS

// Eight pixels at a time: each 128-bit lane spreads the twelve bytes of four
// pixels over sixteen and sets their alpha. The last pixels go one at a time.
BWVOQ_AVX2 void RgbToRgbaAvx2(const uint8_t* source, uint8_t* destination, int64_t count) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128, 0, 1, 2,
                                            -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    int64_t i = 0;
    // The second load reads bytes 3i + 12 to 3i + 27, inside the source while i + 10 <= count.
    for (; i + 10 <= count; i += 8) {
        const uint8_t* in = source + 3 * i;
        const __m256i pixels =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12)), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + 4 * i),
                            _mm256_or_si256(_mm256_shuffle_epi8(pixels, spread), opaque));
    }
    RgbToRgbaPortable(source + 3 * i, destination + 4 * i, count - i);
}

#else

// Without the x86 kernels the AVX2 name stands for the portable kernel.
void RgbToRgbaAvx2(const uint8_t* source, uint8_t* destination, int64_t count) {
    RgbToRgbaPortable(source, destination, count);
}

#endif

}  // namespace ImageLib
