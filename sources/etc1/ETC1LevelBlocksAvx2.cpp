// Gathering a block with AVX2 byte shuffles.
#include "etc1/ETC1LevelBlocks.h"

#include <cstddef>

#include "platform/ProcessorFeatures.h"

#if BWVOQ_X86_KERNELS
#include <immintrin.h>
#endif

namespace ETC1Encoder {

#if BWVOQ_X86_KERNELS

namespace {

// The first of the block's four pixels in pixel row y of the block.
const uint8_t* BlockRow(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, int32_t y) {
    size_t index = static_cast<size_t>(4 * row + y) * static_cast<size_t>(width) + static_cast<size_t>(4 * column);
    return rgba + 4 * index;
}

}  // namespace

// Each pixel row's 16 bytes lose their alpha bytes and close up to 12; the four
// rows then fill the block's three 16-byte thirds.
BWVOQ_AVX2 void GatherETC1BlockAvx2(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, uint8_t* block) {
    const __m128i dropAlpha = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128);
    __m128i rows[4];
    for (int32_t y = 0; y < 4; ++y) {
        const auto* pixels = reinterpret_cast<const __m128i*>(BlockRow(rgba, width, column, row, y));
        rows[y] = _mm_shuffle_epi8(_mm_loadu_si128(pixels), dropAlpha);
    }
    auto* thirds = reinterpret_cast<__m128i*>(block);
    _mm_storeu_si128(thirds, _mm_or_si128(rows[0], _mm_slli_si128(rows[1], 12)));
    _mm_storeu_si128(thirds + 1, _mm_or_si128(_mm_srli_si128(rows[1], 4), _mm_slli_si128(rows[2], 8)));
    _mm_storeu_si128(thirds + 2, _mm_or_si128(_mm_srli_si128(rows[2], 8), _mm_slli_si128(rows[3], 4)));
}

#else

// Without the x86 kernels the AVX2 name stands for the portable kernel.
void GatherETC1BlockAvx2(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, uint8_t* block) {
    GatherETC1BlockPortable(rgba, width, column, row, block);
}

#endif

}  // namespace ETC1Encoder
