/*
 * Plain per-pixel encoder and decoder for texture levels; the texture codec tests use its output
 * as the expected result for the tuned codecs. EncodeLevel walks the stored texels in order n. For
 * each n it finds image coordinates with TilePosition, reads that pixel as RGBA with GetPixel and
 * writes its stored bytes at n * StoredBytes(format). L4 and A4 instead pack texels n and n + 1
 * into byte n / 2. DecodeLevel runs the same walk backwards, placing each decoded texel with
 * SetPixel in an image of GetImageFormatOf(format), while ETC1 and ETC1_A4 are decoded by 4 x 4
 * block through ETC1Block.
 */
#include "TextureReference.h"

#include <array>

#include "image/ETC1Block.h"
#include "image/Image.h"
#include "image/TextureFormat.h"

using namespace ImageLib;

namespace TextureReference {
namespace {

// L4 and A4 keep two texels per byte, which makes EncodeLevel step by two and DecodeLevel pick a
// nibble.
bool IsFourBit(int32_t format) { return format == L4 || format == A4; }

// Bytes per pixel of the formats that take whole bytes, L4 to RGBA8.
constexpr std::array<int32_t, 12> kStoredBytes = {0, 1, 0, 1, 1, 2, 2, 2, 3, 2, 2, 4};
// The format is used as the index with no range check, so it must lie inside the table; the
// four-bit formats never reach this call.
int32_t StoredBytes(int32_t format) { return kStoredBytes[format]; }

// Truncated mean of red, green and blue: (10, 20, 31) gives 61 / 3 = 20, and the largest sum, 765,
// still gives 255, so the byte casts lose nothing.
uint32_t Luminance(const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3u; }

// Little-endian, low byte first: 0xFC00 is stored as 0x00 then 0xFC.
void Put16(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v & 0xFF);
    out[1] = static_cast<uint8_t>(v >> 8);
}

// The stored bytes of one pixel of a format that takes whole bytes.
void EncodePixel(int32_t format, const uint8_t* p, uint8_t* out) {
    // Channels are cut to their top bits, not rounded: for RGB565, (255, 128, 0) gives 31 << 11 |
    // 32 << 5 | 0 = 0xFC00. A format with no case writes nothing.
    const uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
    switch (format) {
        case L8: out[0] = static_cast<uint8_t>(Luminance(p)); break;
        case A8: out[0] = p[3]; break;
        // High nibble luminance, low nibble alpha; << binds tighter than |, so the halves do not
        // mix.
        case LA4: out[0] = static_cast<uint8_t>((Luminance(p) >> 4) << 4 | a >> 4); break;
        case LA8: out[0] = p[3]; out[1] = static_cast<uint8_t>(Luminance(p)); break;
        case HILO8: out[0] = p[1]; out[1] = p[0]; break;
        case RGB565: Put16(out, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3); break;
        case RGB8: out[0] = p[2]; out[1] = p[1]; out[2] = p[0]; break;
        // Alpha keeps only its top bit, so 128 to 255 store 1 and 0 to 127 store 0.
        case RGB5_A1: Put16(out, (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | a >> 7); break;
        case RGBA4: Put16(out, (r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | a >> 4); break;
        case RGBA8: out[0] = p[3]; out[1] = p[2]; out[2] = p[1]; out[3] = p[0]; break;
        default: break;
    }
}

// The top four bits of luminance for L4, and of alpha for every other format, which in this file
// means A4.
uint8_t FourBits(int32_t format, const uint8_t* p) {
    return static_cast<uint8_t>((format == L4 ? Luminance(p) : p[3]) >> 4);
}

// Scales an n-bit value to 0..255 with truncating division: 5-bit 16 gives 4080 / 31 = 131, and
// the top value 31 gives exactly 255.
uint8_t Expand(uint32_t v, int32_t bits) { return static_cast<uint8_t>(v * 255 / ((1u << bits) - 1)); }

// One decoded pixel of a format that takes whole bytes.
void DecodePixel(int32_t format, const uint8_t* in, uint8_t* out) {
    // Joins two stored bytes little-endian when the format holds more than one byte; only the
    // 16-bit cases read v.
    const uint32_t v = in[0] | (StoredBytes(format) > 1 ? in[1] << 8 : 0);
    switch (format) {
        case L8: out[0] = in[0]; break;
        // A8 decodes to two bytes, zero then alpha, as A4 does in DecodeFourBit.
        case A8: out[0] = 0; out[1] = in[0]; break;
        case LA4: out[0] = Expand(in[0] >> 4, 4); out[1] = Expand(in[0] & 15u, 4); break;
        case LA8: out[0] = in[1]; out[1] = in[0]; break;
        case HILO8: out[0] = in[1]; out[1] = in[0]; out[2] = 0; break;
        case RGB565: out[0] = Expand(v >> 11, 5); out[1] = Expand((v >> 5) & 63, 6); out[2] = Expand(v & 31, 5); break;
        case RGB8: out[0] = in[2]; out[1] = in[1]; out[2] = in[0]; break;
        case RGB5_A1:
            out[0] = Expand(v >> 11, 5);
            out[1] = Expand((v >> 6) & 31, 5);
            out[2] = Expand((v >> 1) & 31, 5);
            out[3] = (v & 1) != 0 ? 255 : 0;
            break;
        case RGBA4:
            out[0] = Expand(v >> 12, 4);
            out[1] = Expand((v >> 8) & 15, 4);
            out[2] = Expand((v >> 4) & 15, 4);
            out[3] = Expand(v & 15, 4);
            break;
        case RGBA8: out[0] = in[3]; out[1] = in[2]; out[2] = in[1]; out[3] = in[0]; break;
        default: break;
    }
}

// value * 17 maps 0..15 onto 0..255 exactly (15 * 17 = 255), the same as Expand(value, 4).
void DecodeFourBit(int32_t format, uint8_t value, uint8_t* out) {
    if (format == L4) {
        out[0] = static_cast<uint8_t>(value * 17);
    } else {
        out[0] = 0;
        out[1] = static_cast<uint8_t>(value * 17);
    }
}

// Stored blocks run in 8 x 8 tiles of 2 x 2 blocks, tiles left to right and then down. For width
// 16, n = 5 gives q = 5, x = 8 * 1 + 4 * 1 = 12 and y = 4 * ((5 % 4) / 2) = 0, and n = 8 starts
// the next tile row at (0, 8). The y term uses n % 4 rather than q % 4; the two agree when width /
// 2 is a multiple of 4, that is for widths that are multiples of 8.
void DecodeEtc1Level(int32_t format, const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    const int32_t blockBytes = format == ETC1 ? 8 : 16;
    const int32_t blocks = width / 4 * (height / 4);
    for (int32_t n = 0; n < blocks; ++n) {
        const int32_t q = n % (width / 2);
        const int32_t x = 8 * (q / 4) + 4 * (q % 2);
        const int32_t y = 8 * (n / (width / 2)) + 4 * ((n % 4) / 2);
        const uint8_t* stored = source + n * blockBytes;
        ETC1Block block;
        // The colour half is the last 8 bytes of a stored block. ETC1_A4 passes the whole stored
        // block, alpha bytes first, to Decode, and ETC1 passes nullptr.
        for (int32_t i = 0; i < 8; ++i) block.bytes[i] = stored[blockBytes - 8 + i];
        block.Decode(destination, width, height, x, y, format == ETC1 ? nullptr : stored);
    }
}

}  // namespace

// Turns texel n into image coordinates. Tiles of 8 x 8 run in row order across the width, and
// inside a tile the six low bits of n are interleaved, even bits to x and odd bits to y. For width
// 16, n = 70 is tile 1 with k = 6 (binary 110), giving x = 8 + 2 = 10 and y = 1. The width must be
// at least 8, since width / 8 is a divisor.
void TilePosition(int32_t n, int32_t width, int32_t& x, int32_t& y) {
    const int32_t tile = n / 64;
    const int32_t k = n % 64;
    x = 8 * (tile % (width / 8)) + ((k & 1) | (k >> 1 & 2) | (k >> 2 & 4));
    y = 8 * (tile / (width / 8)) + ((k >> 1 & 1) | (k >> 2 & 2) | (k >> 3 & 4));
}

// Reads an RGBA image of width x height. When GetPixel fails the texel is skipped and its
// destination bytes keep their old values; a four-bit byte is written only after both of its
// pixels are read.
void EncodeLevel(int32_t format, const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    const int32_t count = width * height;
    for (int32_t n = 0; n < count; n += IsFourBit(format) ? 2 : 1) {
        std::array<uint8_t, 4> first{}, second{};
        int32_t x, y;
        TilePosition(n, width, x, y);
        if (!GetPixel(RGBA, source, width, height, x, y, first.data())) continue;
        if (!IsFourBit(format)) {
            EncodePixel(format, first.data(), destination + n * StoredBytes(format));
            continue;
        }
        TilePosition(n + 1, width, x, y);
        if (!GetPixel(RGBA, source, width, height, x, y, second.data())) continue;
        const int32_t low = FourBits(format, first.data());
        // The first texel goes in the low nibble and the second in the high, matching the nibble
        // DecodeLevel picks for even and odd n.
        destination[n / 2] = static_cast<uint8_t>(low | FourBits(format, second.data()) << 4);
    }
}

void DecodeLevel(int32_t format, const uint8_t* source, uint8_t* destination, int32_t width, int32_t height) {
    if (format == ETC1 || format == ETC1_A4) {
        DecodeEtc1Level(format, source, destination, width, height);
        return;
    }
    const int32_t imageFormat = GetImageFormatOf(format);
    const int32_t count = width * height;
    for (int32_t n = 0; n < count; ++n) {
        // Zeroed first, so channels a decode case does not write reach SetPixel as 0.
        std::array<uint8_t, 4> pixel{};
        if (IsFourBit(format)) {
            // Even n reads the low nibble, odd n the high.
            DecodeFourBit(format, static_cast<uint8_t>(source[n / 2] >> (4 * (n % 2)) & 15), pixel.data());
        } else {
            DecodePixel(format, source + n * StoredBytes(format), pixel.data());
        }
        int32_t x, y;
        TilePosition(n, width, x, y);
        SetPixel(imageFormat, destination, width, height, x, y, pixel.data());
    }
}

}  // namespace TextureReference
