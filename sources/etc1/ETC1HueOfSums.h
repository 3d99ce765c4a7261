// What the hue quantisers of sums share, in the portable and the AVX2 build:
// each channel looked up by its sum, the grey tie, and the packing of levels.
#pragma once

#include <array>
#include <cstdint>

#include "etc1/ETC1FastQuantizers.h"

namespace ETC1Encoder {

using HueChannels = std::array<HueChannel, kLargestHalfSum + 1>;

// The channels by sum, for 5-bit and 4-bit levels; the quantisers of one step share them.
extern const HueChannels kHueChannels5;
extern const HueChannels kHueChannels4;

// The table entries of the three channel sums, R, G, B.
struct SumChannels {
    const HueChannel& red;
    const HueChannel& green;
    const HueChannel& blue;
};

inline SumChannels ChannelsOfSums(const int32_t* sums, const HueQuantizer& q) {
    const HueChannels& table = q.fiveBit ? kHueChannels5 : kHueChannels4;
    return {table[static_cast<uint32_t>(sums[0])], table[static_cast<uint32_t>(sums[1])],
            table[static_cast<uint32_t>(sums[2])]};
}

inline PackedColour PackedHueLevels(const SumChannels& channels, int32_t combination) {
    const bool* high = kTakesHigh[combination];
    return (uint32_t{high[0] ? channels.red.high : channels.red.low} << 16) |
           (uint32_t{high[1] ? channels.green.high : channels.green.low} << 8) |
           uint32_t{high[2] ? channels.blue.high : channels.blue.low};
}

// With K_R = K_G = K_B combinations 0 and 7 tie; some quantisers decide again by distance.
inline int32_t SettleGreyTie(int32_t winner, const HueChannel& red, const HueChannel& green, const HueChannel& blue,
                             const HueQuantizer& q) {
    if (!q.settlesGreyTies || (winner != 0 && winner != 7)) return winner;
    const float r = red.below;
    const float g = green.below;
    const float b = blue.below;
    float distance = (g * g + r * r) + b * b;
    return distance > kGreyTieThreshold ? 7 : 0;
}

inline int32_t SettleGreyTie(int32_t winner, const SumChannels& channels, const HueQuantizer& q) {
    return SettleGreyTie(winner, channels.red, channels.green, channels.blue, q);
}

}  // namespace ETC1Encoder
