/*
 * Sums each channel over the four halves of a 4x4 RGB block of 48 bytes, three per pixel. Halves 0
 * and 1 are the left and right column pairs; halves 2 and 3 are the top and bottom row pairs. The
 * AVX2 or portable build is chosen once, at the first call.
 */
#include "etc1/ETC1HalfSums.h"

#include "platform/ProcessorFeatures.h"

namespace ETC1Encoder {
namespace {

using SumKernel = decltype(&SumBlockHalvesPortable);

// Picked at the first call, not while statics are being initialised.
SumKernel ChosenKernel() {
    static const SumKernel kernel = Platform::ProcessorHasAvx2() ? SumBlockHalvesAvx2 : SumBlockHalvesPortable;
    return kernel;
}

}  // namespace

void SumBlockHalves(const uint8_t* block, int32_t sums[kBlockHalves][3]) { ChosenKernel()(block, sums); }

void SumBlockHalvesPortable(const uint8_t* block, int32_t sums[kBlockHalves][3]) {
    int32_t pairs[4][2][3];  // row, column pair, channel: two neighbouring pixels
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t pair = 0; pair < 2; ++pair) {
            const uint8_t* pixel = block + 3 * (4 * y + 2 * pair);
            // Each pair sum is at most 510, so a half sum is at most 8 * 255 = 2040.
            for (int32_t c = 0; c < 3; ++c) pairs[y][pair][c] = pixel[c] + pixel[3 + c];
        }
    }
    for (int32_t half = 0; half < 2; ++half) {
        for (int32_t c = 0; c < 3; ++c) {
            // Each pixel pair is counted once in a column half and once in a row half. For
            // example, pairs[1][0] goes into sums[0] and into sums[2].
            sums[half][c] = pairs[0][half][c] + pairs[1][half][c] + pairs[2][half][c] + pairs[3][half][c];
            sums[2 + half][c] = pairs[2 * half][0][c] + pairs[2 * half][1][c] + pairs[2 * half + 1][0][c] +
                                pairs[2 * half + 1][1][c];
        }
    }
}

}  // namespace ETC1Encoder
