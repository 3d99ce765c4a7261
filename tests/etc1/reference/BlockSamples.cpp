/*
 * Builds the varied sample blocks used against the reference compressors. VariedBlocks hands out
 * kinds in turn by index. The first kinds are the shared patterns from BlockGenerator::Next, and
 * the last four are built here from the same generator's draws. One generator is threaded through
 * every helper, so each block depends on every draw made before it, and the same seed reproduces
 * the whole list.
 */
#include "reference/BlockSamples.h"

namespace Etc1Reference {
namespace {

using Reference::BlockGenerator;
using Reference::BlockPattern;

void SetPixel(RgbBlock& block, int32_t x, int32_t y, const int32_t colour[3]) {
    for (int32_t channel = 0; channel < 3; ++channel) {
        int32_t value = colour[channel];
        // Clamps into 0..255, because the split and jittered colours can go past either end.
        block[3 * (4 * y + x) + channel] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }
}

void RandomColour(BlockGenerator& generator, int32_t colour[3]) {
    for (int32_t channel = 0; channel < 3; ++channel) colour[channel] = generator.Uniform(0, 255);
}

RgbBlock ThreeColours(BlockGenerator& generator) {
    int32_t palette[3][3];
    for (auto& colour : palette) RandomColour(generator, colour);
    RgbBlock block{};
    // The palette entry is drawn per pixel, so a block may use fewer than three colours.
    for (int32_t pixel = 0; pixel < 16; ++pixel) SetPixel(block, pixel % 4, pixel / 4, palette[generator.Uniform(0, 2)]);
    return block;
}

RgbBlock SplitHalves(BlockGenerator& generator) {
    int32_t first[3], second[3];
    RandomColour(generator, first);
    for (int32_t channel = 0; channel < 3; ++channel) {
        int32_t steps = generator.Uniform(-10, 9);
        // The step is counted in 5-bit codes and converted at 255/31 per code: -10 gives -2550 /
        // 31 = -82 after truncation, then the -4..4 jitter applies and SetPixel clamps the result.
        second[channel] = first[channel] + steps * 255 / 31 + generator.Uniform(-4, 4);
    }
    bool sideBySide = generator.Uniform(0, 1) == 0;
    RgbBlock block{};
    for (int32_t y = 0; y < 4; ++y) {
        // Side by side splits on x, so columns 0 and 1 take `first`; stacked splits on y.
        for (int32_t x = 0; x < 4; ++x) SetPixel(block, x, y, (sideBySide ? x : y) < 2 ? first : second);
    }
    return block;
}

// Pixel (x, y) equals pixel (y, x): the tall and the wide halves hold the same pixels.
RgbBlock MirroredAcrossDiagonal(BlockGenerator& generator) {
    RgbBlock block = generator.Next(generator.Uniform(0, 1) == 0 ? BlockPattern::Noise : BlockPattern::TwoColours);
    for (int32_t y = 0; y < 4; ++y) {
        // Only x < y is visited, so each lower-triangle pixel copies its mirror from the upper
        // triangle and the diagonal stays as drawn.
        for (int32_t x = 0; x < y; ++x) {
            for (int32_t channel = 0; channel < 3; ++channel) {
                block[3 * (4 * y + x) + channel] = block[3 * (4 * x + y) + channel];
            }
        }
    }
    return block;
}

// One channel pinned at 0 or 255, where the modifiers clamp.
RgbBlock PinnedChannel(BlockGenerator& generator) {
    RgbBlock block = generator.Next(BlockPattern::Noise);
    int32_t channel = generator.Uniform(0, 2);
    auto value = static_cast<uint8_t>(generator.Uniform(0, 1) == 0 ? 0 : 255);
    // The chosen channel is overwritten in all 16 pixels; the other two keep their noise.
    for (int32_t pixel = 0; pixel < 16; ++pixel) block[3 * pixel + channel] = value;
    return block;
}

constexpr int32_t kSharedPatterns = static_cast<int32_t>(BlockPattern::Count);
// The shared patterns (7, from Count) plus the four kinds built here give 11 kinds.
constexpr int32_t kKinds = kSharedPatterns + 4;

RgbBlock NextBlock(BlockGenerator& generator, int32_t kind) {
    if (kind < kSharedPatterns) return generator.Next(static_cast<BlockPattern>(kind));
    switch (kind - kSharedPatterns) {
        case 0: return ThreeColours(generator);
        case 1: return SplitHalves(generator);
        case 2: return MirroredAcrossDiagonal(generator);
        // Kind offsets run only from 0 to 3 because callers pass i % kKinds, so default here means
        // offset 3.
        default: return PinnedChannel(generator);
    }
}

}  // namespace

std::vector<RgbBlock> VariedBlocks(int32_t count, uint32_t seed) {
    BlockGenerator generator(seed);
    std::vector<RgbBlock> blocks;
    blocks.reserve(static_cast<size_t>(count));
    // Kinds cycle by index: 600 blocks give 55 each of kinds 0 to 5 and 54 each of the rest. A
    // count of zero returns an empty list.
    for (int32_t i = 0; i < count; ++i) blocks.push_back(NextBlock(generator, i % kKinds));
    return blocks;
}

}  // namespace Etc1Reference
