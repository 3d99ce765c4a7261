// The ETC1 block decoder: a portable kernel and an AVX2 one that gives the same
// bytes (ETC1BlockFormatAvx2.cpp), picked by the processor.
#include "image/ETC1BlockFormat.h"

#include <algorithm>
#include <array>

#include "image/ETC1BlockPalette.h"
#include "platform/ProcessorFeatures.h"

namespace ImageLib::ETC1Format {
namespace {

// Built at compile time: the IndexModifier value for each of the 8 codewords and 4 pixel indices,
// so decoding only reads the table.
constexpr IndexModifiers MakeIndexModifiers() {
    IndexModifiers table{};
    for (int32_t codeword = 0; codeword < 8; ++codeword) {
        for (uint32_t index = 0; index < 4; ++index) table.value[codeword][index] = IndexModifier(codeword, index);
    }
    return table;
}

// BaseChannel of every byte value, once with false and once with true, at compile time.
constexpr BaseChannelTable MakeBaseChannels() {
    BaseChannelTable table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        table[0][byte] = BaseChannel(byte, false);
        table[1][byte] = BaseChannel(byte, true);
    }
    return table;
}

using BlockKernel = decltype(&DecodeBlockPortable);

// Picked at the first call, not while statics are being initialised.
BlockKernel ChosenKernel() {
    // A function-local static is initialised once, on the first call, even when several threads
    // call.
    static const BlockKernel kernel = Platform::ProcessorHasAvx2() ? DecodeBlockAvx2 : DecodeBlockPortable;
    return kernel;
}

}  // namespace

constexpr IndexModifiers kIndexModifiers = MakeIndexModifiers();
constexpr BaseChannelTable kBaseChannels = MakeBaseChannels();

void DecodeBlockPortable(uint32_t high, uint32_t low, uint8_t* pixels) {
    const BaseColours bases = DecodeBaseColours(high);
    const bool flipped = (high & kFlipBit) != 0;
    // The four colours each sub-block can take, by pixel index.
    uint8_t palette[2][4][3];
    for (int32_t half = 0; half < 2; ++half) {
        for (uint32_t index = 0; index < 4; ++index) {
            int32_t modifier = kIndexModifiers.value[Codeword(high, half)][index];
            for (int32_t channel = 0; channel < 3; ++channel) {
                // Each channel is clamped to 0..255: a base plus modifier of 267 stores 255, and
                // one of -3 stores 0.
                palette[half][index][channel] = static_cast<uint8_t>(std::clamp(bases.colour[half][channel] + modifier, 0, 255));
            }
        }
    }
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            // Unflipped, columns 0 and 1 are sub-block 0 and columns 2 and 3 are sub-block 1;
            // flipped, rows decide. Pixel x 2, y 0 is in sub-block 1 unflipped and in sub-block 0
            // flipped.
            int32_t half = (flipped ? y : x) >= 2 ? 1 : 0;
            int32_t bit = PixelBit(x, y);
            // The pixel's two-bit index takes its high bit from the plane at kMsbPlaneShift and
            // its low bit from the low plane: high set and low clear gives 2.
            uint32_t index = (((low >> (kMsbPlaneShift + bit)) & 1u) << 1) | ((low >> bit) & 1u);
            const uint8_t* colour = palette[half][index];
            uint8_t* pixel = pixels + 3 * (4 * y + x);
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
        }
    }
}

}  // namespace ImageLib::ETC1Format

namespace ImageLib {

void DecodeETC1Block(uint32_t high, uint32_t low, uint8_t* pixels) { ETC1Format::ChosenKernel()(high, low, pixels); }

}  // namespace ImageLib
