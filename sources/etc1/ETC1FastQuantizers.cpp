/*
 * Quantises a half's colour to 5-bit or 4-bit levels. Each channel goes to the level just below or
 * just above it, and of the eight low/high combinations the one with the least weighted squared
 * differences between the channels' errors wins, so the channels err alike. The portable and AVX2
 * combination searches are chosen once, at the first call, through ChosenKernels. The public 555,
 * 444 and perceptual entries differ only in the HueQuantizer they pass. Tables by half sum are
 * built at compile time, so quantising from integer sums needs only lookups.
 */
#include "etc1/ETC1FastQuantizers.h"

#include <cstddef>

#include "etc1/ETC1HueOfSums.h"
#include "platform/ProcessorFeatures.h"

namespace ETC1Encoder {
namespace {

// Grouped as weight * (d * d), the same order the AVX2 lanes multiply in, so both builds give
// identical floats.
float WeightedSquare(float weight, float difference) { return weight * (difference * difference); }

// Array form of the shared grey-tie rule, used by the portable paths.
int32_t SettleGreyTie(int32_t winner, const HueChannel channels[3], const HueQuantizer& q) {
    return SettleGreyTie(winner, channels[0], channels[1], channels[2], q);
}

}  // namespace

int32_t LeastHueCombinationPortable(const HueChannel channels[3], const HueQuantizer& q) {
    int32_t winner = 0;
    float winnerError = 0.0f;
    for (int32_t combination = 0; combination < 8; ++combination) {
        float e[3];
        for (int32_t c = 0; c < 3; ++c) {
            // kTakesHigh[combination][c] says whether channel c takes its above error or its below
            // error in that combination.
            e[c] = kTakesHigh[combination][c] ? channels[c].above : channels[c].below;
        }
        // Summed as (RG + RB) + GB, matching the AVX2 order, so that float rounding agrees between
        // the two builds.
        float error = (WeightedSquare(q.weightRG, e[0] - e[1]) + WeightedSquare(q.weightRB, e[0] - e[2])) +
                      WeightedSquare(q.weightGB, e[1] - e[2]);
        // Strict < keeps the earliest combination on a tie, as the AVX2 lowest-lane pick does. For
        // example, when 0 and 7 tie, 0 wins and SettleGreyTie may then choose 7.
        if (combination == 0 || error < winnerError) {
            winner = combination;
            winnerError = error;
        }
    }
    return winner;
}

QuantizedColor QuantizeHuePortable(const float* average, const HueQuantizer& q) {
    const HueChannel channels[3] = {HueChannelOf(average[0], q), HueChannelOf(average[1], q),
                                    HueChannelOf(average[2], q)};
    // The combination picks, for each channel, its low or high level.
    return HueLevels(channels, SettleGreyTie(LeastHueCombinationPortable(channels, q), channels, q));
}

// Differs from the portable path only in the combination search; with identical errors, both
// return the same colour.
QuantizedColor QuantizeHueAvx2(const float* average, const HueQuantizer& q) {
    const HueChannel channels[3] = {HueChannelOf(average[0], q), HueChannelOf(average[1], q),
                                    HueChannelOf(average[2], q)};
    return HueLevels(channels, SettleGreyTie(LeastHueCombinationAvx2(channels, q), channels, q));
}

// Plain per-channel rounding, with no combination search.
QuantizedColor QuantizeRounded555(const float* average) {
    return {RoundedLevel5(average[0]), RoundedLevel5(average[1]), RoundedLevel5(average[2])};
}

QuantizedColor QuantizeRounded444(const float* average) {
    return {RoundedLevel4(average[0]), RoundedLevel4(average[1]), RoundedLevel4(average[2])};
}

namespace {

// The tables are worked out by the compiler, so a run does not fill them at its start.
constexpr std::array<RoundedLevels, kLargestHalfSum + 1> BuildRoundedLevels() {
    // Indexed by half sum from 0 to kLargestHalfSum. Each entry holds the rounded 5-bit and 4-bit
    // levels of that sum's average.
    std::array<RoundedLevels, kLargestHalfSum + 1> table{};
    for (int32_t sum = 0; sum <= kLargestHalfSum; ++sum) {
        const float average = AverageOfHalfSum(sum);
        table[static_cast<size_t>(sum)] = {static_cast<uint8_t>(RoundedLevel5(average)),
                                           static_cast<uint8_t>(RoundedLevel4(average))};
    }
    return table;
}

constexpr HueChannels BuildHueChannels(const HueQuantizer& q) {
    HueChannels table{};
    for (int32_t sum = 0; sum <= kLargestHalfSum; ++sum) {
        table[static_cast<size_t>(sum)] = HueChannelOf(AverageOfHalfSum(sum), q);
    }
    return table;
}

}  // namespace

constexpr std::array<RoundedLevels, kLargestHalfSum + 1> kRoundedLevels = BuildRoundedLevels();
// Shared with the AVX2 build through ETC1HueOfSums.h; ChannelsOfSums picks one by q.fiveBit.
constexpr HueChannels kHueChannels5 = BuildHueChannels(kHue555);
constexpr HueChannels kHueChannels4 = BuildHueChannels(kHue444);

// Same search as QuantizeHuePortable, but each channel is looked up by its integer sum rather than
// computed from a float average. Every sum must lie within 0..kLargestHalfSum because it indexes
// the table directly.
PackedColour QuantizeHueOfSumsPortable(const int32_t* sums, const HueQuantizer& q) {
    const SumChannels channels = ChannelsOfSums(sums, q);
    const HueChannel values[3] = {channels.red, channels.green, channels.blue};
    return PackedHueLevels(channels, SettleGreyTie(LeastHueCombinationPortable(values, q), channels, q));
}

void QuantizeHalvesHuePortable(const int32_t sums[kBlockHalves][3], const HueQuantizer& q,
                               PackedColour levels[kBlockHalves]) {
    for (int32_t half = 0; half < kBlockHalves; ++half) levels[half] = QuantizeHueOfSumsPortable(sums[half], q);
}

namespace {

// The hue quantisers of one instruction set.
struct HueKernels {
    // The pointer types are taken from the portable functions, so every AVX2 counterpart must
    // share their signatures.
    decltype(&QuantizeHuePortable) ofAverage;
    decltype(&QuantizeHueOfSumsPortable) ofSums;
    decltype(&QuantizeHalvesHuePortable) ofHalves;
};

// Picked at the first call, not while statics are being initialised.
const HueKernels& ChosenKernels() {
    // ProcessorHasAvx2 is asked once; all entries below share that one choice.
    static const HueKernels kernels =
        Platform::ProcessorHasAvx2() ? HueKernels{QuantizeHueAvx2, QuantizeHueOfSumsAvx2, QuantizeHalvesHueAvx2}
                                     : HueKernels{QuantizeHuePortable, QuantizeHueOfSumsPortable,
                                                  QuantizeHalvesHuePortable};
    return kernels;
}

}  // namespace

// Each entry only binds a quantiser: 555 or 444, plain or perceptual.
QuantizedColor QuantizeHue555(const float* average) { return ChosenKernels().ofAverage(average, kHue555); }
QuantizedColor QuantizeHue444(const float* average) { return ChosenKernels().ofAverage(average, kHue444); }
QuantizedColor QuantizeHue555Perceptual(const float* average) {
    return ChosenKernels().ofAverage(average, kHue555Perceptual);
}
QuantizedColor QuantizeHue444Perceptual(const float* average) {
    return ChosenKernels().ofAverage(average, kHue444Perceptual);
}

// All four halves in one call, which lets the AVX2 build compute every half's errors before
// settling any.
void QuantizeHalvesHue555(const int32_t sums[kBlockHalves][3], PackedColour levels[kBlockHalves]) {
    ChosenKernels().ofHalves(sums, kHue555, levels);
}

void QuantizeHalvesHue555Perceptual(const int32_t sums[kBlockHalves][3], PackedColour levels[kBlockHalves]) {
    ChosenKernels().ofHalves(sums, kHue555Perceptual, levels);
}

// Only 444 has single-colour entries from sums here.
PackedColour QuantizeHue444OfSums(const int32_t* sums) { return ChosenKernels().ofSums(sums, kHue444); }
PackedColour QuantizeHue444PerceptualOfSums(const int32_t* sums) {
    return ChosenKernels().ofSums(sums, kHue444Perceptual);
}

}  // namespace ETC1Encoder
