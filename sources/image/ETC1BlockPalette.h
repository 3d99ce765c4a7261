// What the portable and the AVX2 block decoders share: the base colours of a
// block's sub-blocks and the modifiers of their codewords, from tables the
// compiler works out.
#pragma once

#include <array>
#include <cstdint>

#include "image/ETC1BlockFormat.h"

namespace ImageLib::ETC1Format {

// Modifier of each two-bit pixel index for every codeword: +a, +b, -a, -b.
struct IndexModifiers {
    int32_t value[8][4];
};

extern const IndexModifiers kIndexModifiers;

// BaseChannel of every channel byte, individual mode first.
using BaseChannelTable = std::array<std::array<std::array<uint8_t, 2>, 256>, 2>;

extern const BaseChannelTable kBaseChannels;

struct BaseColours {
    int32_t colour[2][3];  // sub-block 1, sub-block 2; R, G, B
};

inline BaseColours DecodeBaseColours(uint32_t high) {
    BaseColours bases;
    const auto& channels = kBaseChannels[(high & kDiffBit) != 0 ? 1 : 0];
    for (int32_t channel = 0; channel < 3; ++channel) {
        const std::array<uint8_t, 2>& base = channels[(high >> kChannelShift[channel]) & 0xFFu];
        bases.colour[0][channel] = base[0];
        bases.colour[1][channel] = base[1];
    }
    return bases;
}

inline int32_t Codeword(uint32_t high, int32_t subBlock) {
    const int32_t shift = subBlock == 0 ? kCodeword1Shift : kCodeword2Shift;
    return static_cast<int32_t>((high >> shift) & FieldMask(kCodewordBits));
}

}  // namespace ImageLib::ETC1Format
