/*
 * Moves data between an RGBA level and ETC1 blocks. It gathers a block's 16 pixels as 48 RGB
 * bytes, packs their alpha into two words of 4-bit values, and writes finished blocks' words
 * little-endian in 2x2 tile order. Block (column, row) reads pixels 4*column to 4*column+3 of rows
 * 4*row to 4*row+3. The gather kernel is picked once, at the first call.
 */
#include "etc1/ETC1LevelBlocks.h"

#include <cstddef>

#include "platform/ProcessorFeatures.h"

namespace ETC1Encoder {
namespace {

const uint8_t* PixelAt(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, int32_t x, int32_t y) {
    // Converted to size_t before multiplying, so large levels do not overflow int32. For example,
    // column 2, row 1, x 1, y 3 is pixel (9, 7), at index 7 * width + 9.
    size_t index = static_cast<size_t>(4 * row + y) * static_cast<size_t>(width) + static_cast<size_t>(4 * column + x);
    return rgba + 4 * index;
}

uint8_t* WriteLittleEndian(uint8_t* out, uint32_t word) {
    // Byte i takes bits 8i to 8i+7, low byte first, whatever the host's byte order.
    for (int32_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(word >> (8 * i));
    return out + 4;
}

using GatherKernel = decltype(&GatherETC1BlockPortable);

// Picked at the first call, not while statics are being initialised.
GatherKernel ChosenKernel() {
    static const GatherKernel kernel = Platform::ProcessorHasAvx2() ? GatherETC1BlockAvx2 : GatherETC1BlockPortable;
    return kernel;
}

}  // namespace

void GatherETC1Block(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, uint8_t* block) {
    ChosenKernel()(rgba, width, column, row, block);
}

void GatherETC1BlockPortable(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, uint8_t* block) {
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const uint8_t* pixel = PixelAt(rgba, width, column, row, x, y);
            // Three bytes per pixel in row-major order within the block; alpha is dropped here.
            for (int32_t c = 0; c < 3; ++c) block[3 * (4 * y + x) + c] = pixel[c];
        }
    }
}

void PackETC1AlphaBlock(const uint8_t* rgba, int32_t width, int32_t column, int32_t row, uint32_t* words) {
    for (int32_t w = 0; w < 2; ++w) {
        uint32_t word = 0;
        for (int32_t j = 0; j < 8; ++j) {
            // Word w holds columns 2w and 2w+1, each column's four rows in order, with value j at
            // bits 4j. For example, j = 5 gives x = 2w+1, y = 1. Only the top four alpha bits are
            // kept, so 200 becomes 12.
            int32_t x = 2 * w + j / 4;
            int32_t y = j % 4;
            word |= static_cast<uint32_t>(PixelAt(rgba, width, column, row, x, y)[3] >> 4) << (4 * j);
        }
        words[w] = word;
    }
}

void WriteETC1Tiles(const uint32_t* colours, const uint32_t* alphas, int32_t blockColumns, int32_t blockRows,
                    uint8_t* destination) {
    // Top-left, top-right, bottom-left, bottom-right.
    constexpr int32_t kTileBlocks[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};  // row, column within the tile
    uint8_t* out = destination;
    for (int32_t tileRow = 0; tileRow < blockRows; tileRow += 2) {
        for (int32_t tileColumn = 0; tileColumn < blockColumns; tileColumn += 2) {
            for (const auto& place : kTileBlocks) {
                size_t n = static_cast<size_t>(tileRow + place[0]) * static_cast<size_t>(blockColumns) +
                           static_cast<size_t>(tileColumn + place[1]);
                // With alpha, a block takes 16 bytes: its two alpha words, then its two colour
                // words. Without alpha, it takes 8 bytes.
                if (alphas != nullptr) {
                    out = WriteLittleEndian(out, alphas[2 * n]);
                    out = WriteLittleEndian(out, alphas[2 * n + 1]);
                }
                out = WriteLittleEndian(out, colours[2 * n]);
                out = WriteLittleEndian(out, colours[2 * n + 1]);
            }
        }
    }
}

}  // namespace ETC1Encoder
