// The hue combinations with AVX2: the eight combinations in the eight lanes of
// one vector. Every lane does the same single-precision operations in the same
// order as the portable loop, so the results are identical.
#include "etc1/ETC1FastQuantizers.h"

#include "etc1/ETC1HueOfSums.h"
#include "platform/ProcessorFeatures.h"

#if BWVOQ_X86_KERNELS
#include <immintrin.h>
#endif

namespace ETC1Encoder {

#if BWVOQ_X86_KERNELS

namespace {

// Lane masks of the combinations taking R, G or B high (combinations 1, 4, 5, 7; 2, 4, 6, 7; 3, 5, 6, 7).
constexpr int kRedHigh = 0xB2;
constexpr int kGreenHigh = 0xD4;
constexpr int kBlueHigh = 0xE8;

BWVOQ_AVX2 inline __m256 WeightedSquare(float weight, __m256 difference) {
    return _mm256_mul_ps(_mm256_set1_ps(weight), _mm256_mul_ps(difference, difference));
}

// D of the channel in every lane, D + K where `mask` takes it high.
template <int mask>
BWVOQ_AVX2 inline __m256 ChannelErrors(const HueChannel& channel) {
    const __m256 low = _mm256_set1_ps(channel.below);
    const __m256 high = _mm256_set1_ps(channel.above);
    return _mm256_blend_ps(low, high, mask);
}

// The eight combinations' errors, combination n in lane n.
BWVOQ_AVX2 inline __m256 CombinationErrors(const HueChannel& red, const HueChannel& green, const HueChannel& blue,
                                           const HueQuantizer& q) {
    const __m256 r = ChannelErrors<kRedHigh>(red);
    const __m256 g = ChannelErrors<kGreenHigh>(green);
    const __m256 b = ChannelErrors<kBlueHigh>(blue);
    return _mm256_add_ps(
        _mm256_add_ps(WeightedSquare(q.weightRG, _mm256_sub_ps(r, g)), WeightedSquare(q.weightRB, _mm256_sub_ps(r, b))),
        WeightedSquare(q.weightGB, _mm256_sub_ps(g, b)));
}

// The first combination reaching the least error.
BWVOQ_AVX2 inline int32_t FirstLeastCombination(__m256 error) {
    __m256 lowest = _mm256_min_ps(error, _mm256_permute2f128_ps(error, error, 1));
    lowest = _mm256_min_ps(lowest, _mm256_shuffle_ps(lowest, lowest, 0x4E));
    lowest = _mm256_min_ps(lowest, _mm256_shuffle_ps(lowest, lowest, 0xB1));
    return __builtin_ctz(static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(error, lowest, _CMP_EQ_OQ))));
}

}  // namespace

BWVOQ_AVX2 int32_t LeastHueCombinationAvx2(const HueChannel channels[3], const HueQuantizer& q) {
    return FirstLeastCombination(CombinationErrors(channels[0], channels[1], channels[2], q));
}

BWVOQ_AVX2 PackedColour QuantizeHueOfSumsAvx2(const int32_t* sums, const HueQuantizer& q) {
    const SumChannels channels = ChannelsOfSums(sums, q);
    const __m256 errors = CombinationErrors(channels.red, channels.green, channels.blue, q);
    return PackedHueLevels(channels, SettleGreyTie(FirstLeastCombination(errors), channels, q));
}

// All errors first, so that the halves' chains of dependent steps overlap.
BWVOQ_AVX2 void QuantizeHalvesHueAvx2(const int32_t sums[kBlockHalves][3], const HueQuantizer& q,
                                      PackedColour levels[kBlockHalves]) {
    const SumChannels channels[kBlockHalves] = {ChannelsOfSums(sums[0], q), ChannelsOfSums(sums[1], q),
                                                ChannelsOfSums(sums[2], q), ChannelsOfSums(sums[3], q)};
    __m256 errors[kBlockHalves];
    for (int32_t half = 0; half < kBlockHalves; ++half) {
        errors[half] = CombinationErrors(channels[half].red, channels[half].green, channels[half].blue, q);
    }
    for (int32_t half = 0; half < kBlockHalves; ++half) {
        const int32_t combination = SettleGreyTie(FirstLeastCombination(errors[half]), channels[half], q);
        levels[half] = PackedHueLevels(channels[half], combination);
    }
}

#else

// Without the x86 kernels the AVX2 names stand for the portable kernels.

int32_t LeastHueCombinationAvx2(const HueChannel channels[3], const HueQuantizer& q) {
    return LeastHueCombinationPortable(channels, q);
}

PackedColour QuantizeHueOfSumsAvx2(const int32_t* sums, const HueQuantizer& q) {
    return QuantizeHueOfSumsPortable(sums, q);
}

void QuantizeHalvesHueAvx2(const int32_t sums[kBlockHalves][3], const HueQuantizer& q,
                           PackedColour levels[kBlockHalves]) {
    QuantizeHalvesHuePortable(sums, q, levels);
}

#endif

}  // namespace ETC1Encoder
