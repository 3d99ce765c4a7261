/*
 * Tests the format tables and per-level codecs. It covers name lookups in both directions for
 * texture formats and colour corrections, ImageOptions equality, GetTextureDataSize with its zero
 * results for bad or overflowing input, and the image format each texture format decodes to. It
 * also checks the tile and Morton order in which pixels are stored, and the exact stored bytes and
 * decoded pixels of two pixels for each format. Parameterized tables supply name generators and
 * PrintTo overloads so a failing case reads as its format and sizes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TextureTestInputs.h"
#include "TextureReference.h"
#include "image/Image.h"
#include "image/TextureCodecs.h"
#include "image/TextureFormat.h"

using namespace ImageLib;

namespace {

// Every format number below kTextureFormatCount must map to its name and back. Names capitalise
// only the first letter, the table ends in a null entry, and ETC1_AUTO has no name.
TEST(TextureFormatNames, StoredNamesFindTheirFormat) {
    for (int32_t format = 0; format < kTextureFormatCount; ++format) {
        EXPECT_EQ(FindTextureFormat(GetTextureFormatName(format)), format);
    }
    EXPECT_EQ(FindTextureFormat("Rgb5_a1"), RGB5_A1);
    EXPECT_STREQ(GetTextureFormatName(LA4), "La4");
    EXPECT_STREQ(GetTextureFormatName(ETC1_A4), "Etc1_a4");
    EXPECT_EQ(FormatNameTable[kTextureFormatCount], nullptr);
    EXPECT_EQ(GetTextureFormatName(ETC1_AUTO), nullptr);
}

TEST(TextureFormatNames, OnlyTheExactNameMatches) {
    // Matching is exact: a different case, a prefix, a trailing space, the empty string or an
    // unlisted name all give INVALID.
    for (const char* name : {"rgb5_a1", "RGB5_A1", "Rgb5_a", "Rgb5_a1 ", "", "ETC1_AUTO", "L16"}) {
        EXPECT_EQ(FindTextureFormat(name), INVALID) << name;
    }
    // A null name gives INVALID rather than being read.
    EXPECT_EQ(FindTextureFormat(nullptr), INVALID);
}

TEST(TextureFormatNames, ColorCorrectionNames) {
    const std::array<const char*, 7> names = {"NONE",        "VOQ_TOP",     "VOQ_BTM",    "VOQ_AVG",
                                              "VOQ_INV_TOP", "VOQ_INV_BTM", "VOQ_INV_AVG"};
    // Names follow correction numbers 0 to 6; number 7 hits the null end of the table and gives
    // null.
    for (int32_t i = 0; i < 7; ++i) EXPECT_STREQ(GetColorCorrectionName(i), names[i]);
    EXPECT_EQ(ColorCorrectionNameTable[7], nullptr);
    EXPECT_EQ(GetColorCorrectionName(7), nullptr);
}

// kName and kSameText are distinct arrays, so they hold equal text at different addresses. The
// options compare unequal, which shows path is compared by pointer and not by text.
TEST(ImageOptionsRecord, EqualOnlyWithEveryFieldAndTheSameStrings) {
    static const char kName[] = "a";
    static const char kSameText[] = "a";
    ImageOptions first;
    first.path = kName;
    ImageOptions second = first;
    EXPECT_TRUE(first == second);
    second.colorCorrection = VOQ_AVG;
    EXPECT_FALSE(first == second);
    second = first;
    second.path = kSameText;
    EXPECT_FALSE(first == second);
}

struct DataSizeCase {
    int32_t width, height, levels, format, bytes;
};

// A count for a test name: negative ones begin with "Minus".
std::string CountLabel(int32_t value) {
    // Test names accept only letters, digits and underscores, so -16 becomes "Minus16". Widening
    // to int64 before negating keeps INT32_MIN from overflowing.
    return value < 0 ? "Minus" + std::to_string(-static_cast<int64_t>(value)) : std::to_string(value);
}

std::string DataSizeCaseName(const DataSizeCase& c) {
    return TextureFormatLabel(c.format) + "_" + CountLabel(c.width) + "x" + CountLabel(c.height) + "_Levels" +
           CountLabel(c.levels);
}

// Makes gtest print a case as its name and expected size instead of raw bytes.
void PrintTo(const DataSizeCase& c, std::ostream* os) { *os << DataSizeCaseName(c) << ": " << c.bytes << " bytes"; }


class TextureDataSize : public testing::TestWithParam<DataSizeCase> {};

TEST_P(TextureDataSize, Bytes) {
    const DataSizeCase& c = GetParam();
    EXPECT_EQ(GetTextureDataSize(c.width, c.height, c.levels, c.format), c.bytes);
}

// Worked sizes: L4 takes half a byte per pixel, so 8 x 8 is 32. Three RGB565 levels of 64 x 32
// hold 2048 + 512 + 128 pixels at 2 bytes each. Two RGB8 levels of 16 x 16 hold (256 + 64) * 3 =
// 960 bytes. ETC1_AUTO, INVALID, -1, zero levels and zero or negative sides give 0. 32768 x 32768
// L8 is 2^30 and fits, while RGBA8 at that size would be 2^32, so it gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texture, TextureDataSize,
    testing::Values(DataSizeCase{8, 8, 1, L4, 32}, DataSizeCase{8, 8, 1, ETC1_A4, 64},
                    DataSizeCase{64, 32, 3, RGB565, (2048 + 512 + 128) * 2}, DataSizeCase{16, 16, 2, RGB8, 960},
                    DataSizeCase{16, 16, 1, RGBA8, 1024}, DataSizeCase{16, 16, 1, ETC1, 128},
                    DataSizeCase{16, 16, 1, LA8, 512}, DataSizeCase{16, 16, 1, ETC1_AUTO, 0},
                    DataSizeCase{16, 16, 1, INVALID, 0}, DataSizeCase{16, 16, 1, -1, 0}, DataSizeCase{16, 16, 0, L8, 0},
                    DataSizeCase{0, 16, 1, L8, 0}, DataSizeCase{-16, -16, 1, L8, 0},
                    // Levels past a side of 1 halve to nothing and add nothing.
                    DataSizeCase{2, 1, 9, L8, 2},
                    // An odd pixel count of a 4-bit format truncates.
                    DataSizeCase{3, 3, 1, L4, 4},
                    // Sizes that do not fit in int32 are 0, never wrapped.
                    DataSizeCase{32768, 32768, 1, L8, 1 << 30}, DataSizeCase{32768, 32768, 1, RGBA8, 0},
                    DataSizeCase{65536, 65537, 1, L8, 0}, DataSizeCase{40000, 40000, 1, RGB8, 0},
                    DataSizeCase{65536, 65536, 1, L4, 0}, DataSizeCase{2147483647, 2147483647, 9, RGBA8, 0}),
    [](const testing::TestParamInfo<DataSizeCase>& info) {
        // The index suffix keeps every name unique even when two cases would otherwise print
        // alike.
        return DataSizeCaseName(info.param) + "_Case" + std::to_string(info.index);
    });

TEST(TextureFormat, DecodedImageFormats) {
    // The entries are in format-number order, so renumbering formats means updating this array.
    const std::array<int32_t, 14> expected = {L, L, LA, LA, LA, LA, RGB, RGB, RGB, RGBA, RGBA, RGBA, RGB, RGBA};
    for (int32_t format = 0; format < kTextureFormatCount; ++format) {
        EXPECT_EQ(GetImageFormatOf(format), expected[format]) << format;
    }
    EXPECT_EQ(GetImageFormatOf(ETC1_AUTO), None);
    EXPECT_EQ(GetImageFormatOf(-1), None);
}

// A 16 x 16 level whose every pixel holds its own number x + 16y as grey, so
// that an L8 encoding names the pixel of every stored position.
std::vector<uint8_t> NumberedLevel() {
    // Pixel i, which is x + 16y, gets grey i with full alpha. Since (i + i + i) / 3 = i, an L8
    // encoding stores each pixel's own number.
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (int32_t i = 0; i < 256; ++i) {
        pixels[i * 4 + 0] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = static_cast<uint8_t>(i);
        pixels[i * 4 + 3] = 255;
    }
    return pixels;
}

// Stored positions 0 to 63 hold the top-left 8 x 8 tile, 64 starts the tile to its right and 128
// the tile below. Inside a tile the position bits alternate x and y: 4 (binary 100) is (2, 0), 8
// (binary 1000) is (0, 2), and 69 = 64 + 5 is (8 + 3, 0).
TEST(TextureTiles, StoredPositionsFollowTilesAndMortonOrder) {
    const std::vector<uint8_t> level = NumberedLevel();
    std::vector<uint8_t> stored(256);
    EncodeLevelL8(level.data(), stored.data(), 16, 16);
    // Turns the pixel number stored at position n back into its (x, y).
    auto pixelAt = [&](int32_t n) { return std::array<int32_t, 2>{stored[n] % 16, stored[n] / 16}; };
    EXPECT_EQ(pixelAt(64), (std::array<int32_t, 2>{8, 0}));
    EXPECT_EQ(pixelAt(128), (std::array<int32_t, 2>{0, 8}));
    EXPECT_EQ(pixelAt(69), (std::array<int32_t, 2>{11, 0}));
    const std::array<std::array<int32_t, 2>, 7> inTile = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 0}, {0, 2}}};
    const std::array<int32_t, 7> positions = {0, 1, 2, 3, 4, 5, 8};
    for (size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(pixelAt(positions[i]), inTile[i]) << positions[i];
    EXPECT_EQ(pixelAt(63), (std::array<int32_t, 2>{7, 7}));
    // Every position must agree with TextureReference::TilePosition.
    for (int32_t n = 0; n < 256; ++n) {
        int32_t x, y;
        TextureReference::TilePosition(n, 16, x, y);
        EXPECT_EQ(pixelAt(n), (std::array<int32_t, 2>{x, y})) << n;
    }
}

// Given pixels at (0, 0) and (1, 0) of an 8 x 8 level (the rest black), the
// first stored bytes and the two decoded pixels.
struct PixelCase {
    int32_t format;
    std::array<uint8_t, 4> first, second;
    std::vector<uint8_t> stored;
    std::vector<uint8_t> decodedFirst, decodedSecond;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << TextureFormatLabel(c.format); }


class TexturePixelBytes : public testing::TestWithParam<PixelCase> {};

// Pixels (0, 0) and (1, 0) are the first two in memory and, by the tile order, the first two
// stored. Only the first stored.size() bytes are compared, then the first two pixels of the
// decoded layout.
TEST_P(TexturePixelBytes, EncodeAndDecode) {
    const PixelCase& c = GetParam();
    std::vector<uint8_t> level(8 * 8 * 4);
    std::copy(c.first.begin(), c.first.end(), level.begin());
    std::copy(c.second.begin(), c.second.end(), level.begin() + 4);
    std::vector<uint8_t> texture(static_cast<size_t>(GetTextureDataSize(8, 8, 1, c.format)));
    GetLevelEncoder(c.format)(level.data(), texture.data(), 8, 8);
    EXPECT_EQ(std::vector<uint8_t>(texture.begin(), texture.begin() + c.stored.size()), c.stored);

    // The decoded size per pixel follows the image format the texture decodes to, for example LA
    // for A8.
    const int32_t pixelBytes = GetBytesPerPixel(GetImageFormatOf(c.format));
    std::vector<uint8_t> pixels(static_cast<size_t>(64 * pixelBytes));
    DecodeTexture(c.format, texture.data(), pixels.data(), 8, 8);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + pixelBytes), c.decodedFirst);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + pixelBytes, pixels.begin() + 2 * pixelBytes), c.decodedSecond);
}

// Traced cases: in L4, 0x3F keeps nibble 3 and 0xA0 keeps A, packed as 0xA3 with the first pixel
// in the low nibble, and decoding repeats each nibble to give 0x33 and 0xAA. In L8, (10 + 20 + 31)
// / 3 = 20 and 764 / 3 = 254. LA8 stores alpha before L. RGB8 stores B, G, R, and RGBA8 stores A,
// B, G, R. A8 decodes with L 0.
INSTANTIATE_TEST_SUITE_P(
    Texture, TexturePixelBytes,
    testing::Values(
        PixelCase{L4, {0x3F, 0x3F, 0x3F, 0}, {0xA0, 0xA0, 0xA0, 0}, {0xA3}, {0x33}, {0xAA}},
        // L is (R + G + B) / 3, truncated.
        PixelCase{L8, {10, 20, 31, 0}, {255, 255, 254, 0}, {20, 254}, {20}, {254}},
        PixelCase{A4, {9, 9, 9, 0x3F}, {0, 0, 0, 0xA0}, {0xA3}, {0, 0x33}, {0, 0xAA}},
        PixelCase{A8, {9, 9, 9, 0x7E}, {0, 0, 0, 1}, {0x7E, 1}, {0, 0x7E}, {0, 1}},
        PixelCase{LA4, {0x9C, 0x9C, 0x9C, 0x4F}, {0, 0, 0, 0}, {0x94}, {0x99, 0x44}, {0, 0}},
        PixelCase{LA8, {10, 20, 31, 7}, {0, 0, 0, 0}, {7, 20}, {20, 7}, {0, 0}},
        PixelCase{HILO8, {0x11, 0x22, 0x33, 0x44}, {0, 0, 0, 0}, {0x22, 0x11}, {0x11, 0x22, 0}, {0, 0, 0}},
        PixelCase{RGB565, {255, 255, 255, 0}, {128, 128, 0, 0}, {0xFF, 0xFF, 0x00, 0x84}, {255, 255, 255},
                  {131, 129, 0}},
        PixelCase{RGB8, {1, 2, 3, 4}, {0, 0, 0, 0}, {3, 2, 1}, {1, 2, 3}, {0, 0, 0}},
        PixelCase{RGB5_A1, {255, 0, 8, 127}, {0, 255, 0, 128}, {0x02, 0xF8, 0xC1, 0x07}, {255, 0, 8, 0},
                  {0, 255, 0, 255}},
        PixelCase{RGBA4, {0x12, 0x34, 0x56, 0x78}, {0xFF, 0, 0, 0}, {0x57, 0x13, 0x00, 0xF0}, {0x11, 0x33, 0x55, 0x77},
                  {255, 0, 0, 0}},
        PixelCase{RGBA8, {1, 2, 3, 4}, {5, 6, 7, 8}, {4, 3, 2, 1, 8, 7, 6, 5}, {1, 2, 3, 4}, {5, 6, 7, 8}}),
    [](const testing::TestParamInfo<PixelCase>& info) { return TextureFormatLabel(info.param.format); });

}  // namespace
