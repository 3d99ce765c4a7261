// The tuned level encoders and decoders against the plain per-pixel walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "TextureReference.h"
#include "TextureTestInputs.h"
#include "image/DecoderPaths.h"
#include "image/Image.h"
#include "image/TextureCodecs.h"
#include "image/TextureFormat.h"

using namespace ImageLib;

namespace {

// Stored size of a width x height texture in this format.
size_t TextureBytes(int32_t format, int32_t width, int32_t height) {
    return static_cast<size_t>(GetTextureDataSize(width, height, 1, format));
}

// Size of the decoded image, in the image format that GetImageFormatOf pairs with the texture
// format.
size_t PixelBytes(int32_t format, int32_t width, int32_t height) {
    return static_cast<size_t>(GetImageByteSize(GetImageFormatOf(format), width, height));
}

// Sizes of whole tiles, square and not, powers of two and not.
const std::vector<std::pair<int32_t, int32_t>> kSizes = {{8, 8},  {16, 8},  {8, 16},   {24, 40},
                                                         {64, 32}, {40, 24}, {128, 8}, {8, 136}};

using FormatAndSize = std::tuple<int32_t, std::pair<int32_t, int32_t>>;
class LevelEncoding : public testing::TestWithParam<FormatAndSize> {};
class LevelDecoding : public testing::TestWithParam<FormatAndSize> {};

// Both encoders get the same seeded RGBA input, and both outputs start as 0xCD, so a byte written
// by one side and skipped by the other also fails.
TEST_P(LevelEncoding, EncoderWritesWhatTheWalkWrites) {
    const auto [format, size] = GetParam();
    const auto [width, height] = size;
    const std::vector<uint8_t> pixels = RandomBytes(static_cast<size_t>(width) * height * 4, 1);
    std::vector<uint8_t> fast(TextureBytes(format, width, height), 0xCD);
    std::vector<uint8_t> walk(fast.size(), 0xCD);
    GetLevelEncoder(format)(pixels.data(), fast.data(), width, height);
    TextureReference::EncodeLevel(format, pixels.data(), walk.data(), width, height);
    EXPECT_EQ(fast, walk);
}

TEST_P(LevelDecoding, DecoderWritesWhatTheWalkWrites) {
    const auto [format, size] = GetParam();
    const auto [width, height] = size;
    // Random stored bytes reach every bit pattern a texel can hold.
    const std::vector<uint8_t> texture = RandomBytes(TextureBytes(format, width, height), 2);
    std::vector<uint8_t> fast(PixelBytes(format, width, height), 0xCD);
    std::vector<uint8_t> walk(fast.size(), 0xCD);
    DecodeTexture(format, texture.data(), fast.data(), width, height);
    TextureReference::DecodeLevel(format, texture.data(), walk.data(), width, height);
    EXPECT_EQ(fast, walk);
}

// Decoding must lose nothing the encoder needs: a random texture that is decoded, converted to
// RGBA and encoded again must give back the same bytes. With the reference scaling, 5-bit 16
// decodes to 16 * 255 / 31 = 131, and 131 >> 3 is 16 again.
TEST_P(LevelEncoding, DecodingThenEncodingGivesTheSameBytes) {
    const auto [format, size] = GetParam();
    const auto [width, height] = size;
    const std::vector<uint8_t> texture = RandomBytes(TextureBytes(format, width, height), 3);
    std::vector<uint8_t> pixels(PixelBytes(format, width, height));
    DecodeTexture(format, texture.data(), pixels.data(), width, height);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // Widens the decoded image to RGBA, the input format of the encoders; ASSERT ends the test if
    // the conversion fails.
    ASSERT_TRUE(ConvertPixels(GetImageFormatOf(format), RGBA, pixels.data(), rgba.data(), nullptr, width, height));
    std::vector<uint8_t> again(texture.size());
    GetLevelEncoder(format)(rgba.data(), again.data(), width, height);
    EXPECT_EQ(again, texture);
}

// A level that is not whole tiles is left alone, never divided by a zero tile count.
TEST_P(LevelDecoding, LevelsThatAreNotWholeTilesAreSkipped) {
    const auto format = std::get<0>(GetParam());
    // Sizes that are not whole 8 x 8 tiles, plus a zero width.
    for (auto [width, height] : std::vector<std::pair<int32_t, int32_t>>{{4, 8}, {8, 4}, {12, 8}, {8, 12}, {0, 8}}) {
        const std::vector<uint8_t> input(1024, 0x5A);
        std::vector<uint8_t> output(1024, 0xCD);
        DecodeTexture(format, input.data(), output.data(), width, height);
        EXPECT_EQ(output, std::vector<uint8_t>(1024, 0xCD)) << width << "x" << height;
        // Only formats before ETC1 have level encoders here; GetLevelEncoder(ETC1) is nullptr, as
        // UnknownFormatsWriteNothing checks.
        if (format < ETC1) {
            GetLevelEncoder(format)(input.data(), output.data(), width, height);
            EXPECT_EQ(output, std::vector<uint8_t>(1024, 0xCD)) << width << "x" << height;
        }
    }
}

// ETC1 data is made by the ETC1 encoder, so only the twelve others are encoded here.
INSTANTIATE_TEST_SUITE_P(Texture, LevelEncoding,
                         testing::Combine(testing::Range<int32_t>(L4, ETC1), testing::ValuesIn(kSizes)));
// Range excludes its end, so ETC1_A4 + 1 adds both ETC1 formats to the twelve before them.
INSTANTIATE_TEST_SUITE_P(Texture, LevelDecoding,
                         testing::Combine(testing::Range<int32_t>(L4, ETC1_A4 + 1), testing::ValuesIn(kSizes)));

// A texture format with its portable and AVX2 level decoders.
struct DecoderPath {
    int32_t format;
    LevelDecoder portable, avx2;
};

// Prints the format's name, or a Format<n> label if it has none.
void PrintTo(const DecoderPath& path, std::ostream* os) { *os << TextureFormatLabel(path.format); }

using PathAndSize = std::tuple<DecoderPath, std::pair<int32_t, int32_t>>;
class DecoderPaths : public testing::TestWithParam<PathAndSize> {};

// Names each case format_WxH, for example RGB565_8x8.
std::string DecoderPathName(const testing::TestParamInfo<PathAndSize>& info) {
    const DecoderPath& path = std::get<0>(info.param);
    const std::pair<int32_t, int32_t>& size = std::get<1>(info.param);
    return std::string(GetTextureFormatName(path.format)) + "_" + std::to_string(size.first) + "x" +
           std::to_string(size.second);
}

// The portable and the AVX2 path both give what the per-pixel walk gives.
TEST_P(DecoderPaths, EveryPathMatchesTheWalk) {
    const auto [path, size] = GetParam();
    const auto [width, height] = size;
    // The seed changes with the size: 8 x 8 uses 64, 16 x 16 uses 128.
    const std::vector<uint8_t> texture = RandomBytes(TextureBytes(path.format, width, height), width * 7 + height);
    std::vector<uint8_t> walk(PixelBytes(path.format, width, height), 0xCD);
    TextureReference::DecodeLevel(path.format, texture.data(), walk.data(), width, height);
    std::vector<uint8_t> portable(walk.size(), 0xCD);
    path.portable(texture.data(), portable.data(), width, height);
    EXPECT_EQ(portable, walk);
    // The portable result is checked first, so it still counts on processors without AVX2; only
    // the AVX2 half is skipped.
    if (!Avx2::Supported()) GTEST_SKIP() << "no AVX2 on this processor";
    std::vector<uint8_t> avx2(walk.size(), 0xCD);
    path.avx2(texture.data(), avx2.data(), width, height);
    EXPECT_EQ(avx2, walk);
}

INSTANTIATE_TEST_SUITE_P(
    Texture, DecoderPaths,
    testing::Combine(testing::Values(DecoderPath{RGB565, Portable::DecodeLevelRGB565, Avx2::DecodeLevelRGB565},
                                     DecoderPath{RGB5_A1, Portable::DecodeLevelRGB5A1, Avx2::DecodeLevelRGB5A1},
                                     DecoderPath{RGBA4, Portable::DecodeLevelRGBA4, Avx2::DecodeLevelRGBA4},
                                     DecoderPath{ETC1, Portable::DecodeLevelETC1, Avx2::DecodeLevelETC1},
                                     DecoderPath{ETC1_A4, Portable::DecodeLevelETC1A4, Avx2::DecodeLevelETC1A4}),
                     testing::Values(std::pair{8, 8}, std::pair{16, 16}, std::pair{24, 8}, std::pair{8, 40},
                                     std::pair{64, 32}, std::pair{256, 256})),
    DecoderPathName);

TEST(DecodeTexture, UnknownFormatsWriteNothing) {
    const std::vector<uint8_t> input(256, 0x5A);
    // Values outside the known formats must leave the whole output at 0xCD.
    for (int32_t format : {-1, 14, 15, 100}) {
        std::vector<uint8_t> output(256, 0xCD);
        DecodeTexture(format, input.data(), output.data(), 8, 8);
        EXPECT_EQ(output, std::vector<uint8_t>(256, 0xCD)) << format;
    }
    EXPECT_EQ(GetLevelEncoder(ETC1), nullptr);
    EXPECT_EQ(GetLevelEncoder(-1), nullptr);
}

// Set by CountingEtcEncoder; the checks in HandsTheLevelToTheEncoder expect the count to start at
// 0.
int32_t g_etcCalls = 0;
int32_t g_etcFormat = -1;
int32_t g_etcQuality = -1;

int32_t CountingEtcEncoder(const uint8_t*, uint8_t* destination, int32_t width, int32_t height,
                           ImageLib::TextureFormat format, ImageLib::EtcQuality quality) {
    ++g_etcCalls;
    g_etcFormat = format;
    g_etcQuality = quality;
    // Marks the output so a test can tell the encoder wrote it: 16 + 8 gives the 24 checked below.
    destination[0] = static_cast<uint8_t>(width + height);
    return 0;
}

TEST(EncodeLevelEtc1, HandsTheLevelToTheEncoder) {
    std::vector<uint8_t> pixels(16 * 8 * 4), texture(128, 0);
    // EncodeLevelETC1 passes ETC1 and the chosen quality through to the given encoder.
    EncodeLevelETC1(pixels.data(), texture.data(), 16, 8, SlowPerceptual, CountingEtcEncoder);
    EXPECT_EQ(g_etcCalls, 1);
    EXPECT_EQ(g_etcFormat, ETC1);
    EXPECT_EQ(g_etcQuality, SlowPerceptual);
    EXPECT_EQ(texture[0], 24);
    EncodeLevelETC1A4(pixels.data(), texture.data(), 16, 8, Fast, CountingEtcEncoder);
    EXPECT_EQ(g_etcCalls, 2);
    EXPECT_EQ(g_etcFormat, ETC1_A4);
    EXPECT_EQ(g_etcQuality, Fast);
    // Cleared so that any write by the calls below would show.
    texture.assign(texture.size(), 0);
    // With no encoder, neither call writes anything or adds to the count.
    EncodeLevelETC1(pixels.data(), texture.data(), 16, 8, Fast, nullptr);
    EncodeLevelETC1A4(pixels.data(), texture.data(), 16, 8, Fast, nullptr);
    EXPECT_EQ(texture, std::vector<uint8_t>(128, 0));
    EXPECT_EQ(g_etcCalls, 2);
}

}  // namespace
