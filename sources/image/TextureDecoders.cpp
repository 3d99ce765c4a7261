// The twelve level decoders of the uncompressed formats, and DecodeTexture.
// RGB565, RGB5_A1 and RGBA4 have an AVX2 twin as well (TextureDecodersAvx2.cpp).
#include <array>
#include <iterator>

#include "image/DecoderPaths.h"
#include "image/TextureCodecs.h"
#include "image/TextureTiles.h"
#include "platform/ProcessorFeatures.h"

namespace ImageLib {
namespace {

// An n-bit value v expands to v * 255 / (2^n - 1), truncated.
template <int32_t kBits>
constexpr std::array<uint32_t, (1 << kBits)> ExpansionTable() {
    std::array<uint32_t, (1 << kBits)> table{};
    // Each table entry is v * 255 / (2^n - 1), truncated, so 0 gives 0 and the largest n-bit value
    // gives 255. For 5 bits, v = 16 gives 4080 / 31 = 131.6, stored as 131.
    for (uint32_t v = 0; v < (1u << kBits); ++v) table[v] = v * 255 / ((1u << kBits) - 1);
    return table;
}
constexpr auto kExpand5 = ExpansionTable<5>();
constexpr auto kExpand6 = ExpansionTable<6>();

// Both 4-bit values of a byte expanded (times 17) into two bytes, the low
// nibble's first or the high nibble's first.
constexpr std::array<uint32_t, 256> NibbleTable(bool lowFirst) {
    std::array<uint32_t, 256> table{};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t low = (b & 0xF) * 17;
        uint32_t high = (b >> 4) * 17;
        // For b = 0x3A, low = 10 * 17 = 170 (0xAA) and high = 3 * 17 = 51 (0x33). With lowFirst
        // the entry is 0x33AA, with the low nibble's value in bits 0–7; otherwise it is 0xAA33.
        table[b] = lowFirst ? low | high << 8 : high | low << 8;
    }
    return table;
}
constexpr auto kNibblesLowFirst = NibbleTable(true);
constexpr auto kNibblesHighFirst = NibbleTable(false);

// Both 4-bit alphas of an A4 byte as two LA pixels: L = 0, A = value * 17.
constexpr std::array<uint32_t, 256> AlphaPairTable() {
    std::array<uint32_t, 256> table{};
    // For b = 0x3A the entry is 0x3300AA00. The low nibble's alpha 170 sits in bits 8–15 and the
    // high nibble's 51 in bits 24–31, while bits 0–7 and 16–23, the two L values, stay 0.
    for (uint32_t b = 0; b < 256; ++b) table[b] = (b & 0xF) * 17 << 8 | (b >> 4) * 17 << 24;
    return table;
}
constexpr auto kAlphaPairs = AlphaPairTable();

// Byte 1 of a 16-bit value first: LA8 gives L, A and HILO8 gives R, G.
uint32_t SwapBytes(uint32_t in) { return (in >> 8) | (in & 0xFF) << 8; }

}  // namespace

void DecodeLevelL4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // The value handed in indexes kNibblesLowFirst, so the low nibble's luminance comes out before
    // the high nibble's.
    DecodeTiles<2, 1, 1>(source, destination, width, height, [](uint64_t in) { return kNibblesLowFirst[in]; });
}

void DecodeLevelL8(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // L8 passes each value through unchanged.
    DecodePixelPairs<1, 1>(source, destination, width, height, [](uint32_t in) { return in; });
}

void DecodeLevelA4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    DecodeTiles<2, 1, 2>(source, destination, width, height, [](uint64_t in) { return kAlphaPairs[in]; });
}

void DecodeLevelA8(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // The alpha moves to bits 8–15 and leaves L = 0 in bits 0–7, the same two-byte layout that
    // kAlphaPairs gives each A4 pixel.
    DecodePixelPairs<1, 2>(source, destination, width, height, [](uint32_t in) { return in << 8; });
}

void DecodeLevelLA4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // kNibblesHighFirst puts the high nibble's value (L) in bits 0–7 and the low nibble's (A) in
    // bits 8–15.
    DecodePixelPairs<1, 2>(source, destination, width, height, [](uint32_t in) { return kNibblesHighFirst[in]; });
}

void DecodeLevelLA8(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // SwapBytes turns 0x1234 into 0x3412.
    DecodePixelPairs<2, 2>(source, destination, width, height, SwapBytes);
}

void DecodeLevelHILO8(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // R = byte 1, G = byte 0, B = 0.
    DecodePixelPairs<2, 3>(source, destination, width, height, SwapBytes);
}

void Portable::DecodeLevelRGB565(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    DecodePixelPairs<2, 3>(source, destination, width, height, [](uint32_t in) {
        // Bits 15–11 are R, 10–5 are G and 4–0 are B, with R written to bits 0–7. For example, in
        // = 0xF800 gives kExpand5[31] = 255 for R and 0 for G and B, which is 0x0000FF.
        return kExpand5[in >> 11] | kExpand6[(in >> 5) & 0x3F] << 8 | kExpand5[in & 0x1F] << 16;
    });
}

void DecodeLevelRGB8(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    DecodePixelPairs<3, 3>(source, destination, width, height, [](uint32_t in) { return __builtin_bswap32(in) >> 8; });
}

void Portable::DecodeLevelRGB5A1(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    DecodePixelPairs<2, 4>(source, destination, width, height, [](uint32_t in) {
        uint32_t alpha = (in & 1) != 0 ? 0xFFu : 0u;
        // Bits 15–11 are R, 10–6 are G, 5–1 are B and bit 0 is A, which becomes 0 or 0xFF. For
        // example, in = 0x0001 gives 0xFF000000.
        return kExpand5[in >> 11] | kExpand5[(in >> 6) & 0x1F] << 8 | kExpand5[(in >> 1) & 0x1F] << 16 | alpha << 24;
    });
}

void Portable::DecodeLevelRGBA4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // Byte 1 holds R and G, byte 0 B and A, each high nibble first.
    DecodePixelPairs<2, 4>(source, destination, width, height,
                           [](uint32_t in) { return kNibblesHighFirst[in >> 8] | kNibblesHighFirst[in & 0xFF] << 16; });
}

void DecodeLevelRGBA8(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // The four bytes come out in reverse order: 0xDDCCBBAA becomes 0xAABBCCDD.
    DecodePixelPairs<4, 4>(source, destination, width, height, [](uint32_t in) { return __builtin_bswap32(in); });
}

void DecodeLevelRGB565(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    // This goes through the decoder chosen at start-up (AVX2 or portable) and runs only for sizes
    // that IsWholeTiles accepts.
    DecodeWholeTiles(ChosenLevelDecoders().rgb565, source, destination, width, height);
}

void DecodeLevelRGB5A1(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    DecodeWholeTiles(ChosenLevelDecoders().rgb5a1, source, destination, width, height);
}

void DecodeLevelRGBA4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    DecodeWholeTiles(ChosenLevelDecoders().rgba4, source, destination, width, height);
}

const LevelDecoders& ChosenLevelDecoders() {
    // A function-local static is built once, on the first call, so the processor check runs once
    // per process and every later call gets the same table.
    static const LevelDecoders decoders =
        Platform::ProcessorHasAvx2()
            ? LevelDecoders{Avx2::DecodeLevelRGB565, Avx2::DecodeLevelRGB5A1, Avx2::DecodeLevelRGBA4,
                            Avx2::DecodeLevelETC1, Avx2::DecodeLevelETC1A4}
            : LevelDecoders{Portable::DecodeLevelRGB565, Portable::DecodeLevelRGB5A1, Portable::DecodeLevelRGBA4,
                            Portable::DecodeLevelETC1, Portable::DecodeLevelETC1A4};
    return decoders;
}

void DecodeWholeTiles(LevelDecoder decoder, const uint8_t* source, uint8_t* destination, int32_t width,
                      int32_t height) {
    // When IsWholeTiles rejects the size, nothing is written to destination.
    if (IsWholeTiles(width, height)) decoder(source, destination, width, height);
}

void DecodeTexture(int32_t format, const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    static constexpr LevelDecoder kDecoders[] = {
        DecodeLevelL4,    DecodeLevelL8,     DecodeLevelA4,   DecodeLevelA8,     DecodeLevelLA4,   DecodeLevelLA8,
        DecodeLevelHILO8, DecodeLevelRGB565, DecodeLevelRGB8, DecodeLevelRGB5A1, DecodeLevelRGBA4, DecodeLevelRGBA8,
        DecodeLevelETC1,  DecodeLevelETC1A4,
    };
    // The format number is the index into the table: 0 is L4, 7 is RGB565 and 13 is ETC1A4. A
    // negative or larger number decodes nothing.
    if (format >= 0 && format < static_cast<int32_t>(std::size(kDecoders))) {
        kDecoders[format](source, destination, width, height);
    }
}

}  // namespace ImageLib
