/*
 * Tests the texture encoders: EncodeTexture takes a CImage and ImageOptions, leaves a mip chain on
 * the image (mipLevels, mipChain) and returns the chain packed level after level in the target
 * format, while EncodeMipLevels encodes an existing chain directly. Results are checked against
 * re-encoding the decoded levels, against encoding an RGB conversion or a colour-corrected copy,
 * and against the per-level encoders from GetLevelEncoder. A recording ETC callback shows the
 * per-level calls. Images are filled from RandomBytes with fixed seeds so every run sees the same
 * data, and failure cases cover missing encoders, null inputs, a missing chain and sizes past
 * int32.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "TextureTestInputs.h"
#include "image/ColorCorrection.h"
#include "image/Image.h"
#include "image/TextureCodecs.h"
#include "image/TextureEncoding.h"
#include "image/TextureFormat.h"

using namespace ImageLib;

namespace {

// Writes exactly as many seeded bytes as GetImageSize reports for the base image, so the same seed
// always gives the same image. The pixels must already be allocated at that size.
void FillRandom(CImage& image, uint32_t seed) {
    const std::vector<uint8_t> bytes = RandomBytes(static_cast<size_t>(image.GetImageSize(None, nullptr)), seed);
    std::copy(bytes.begin(), bytes.end(), image.pixels.get());
}

// Copies the first size bytes so EXPECT_EQ prints readable differences. A null buffer becomes an
// empty vector, so a failed encode compares unequal to a real result instead of being
// dereferenced.
std::vector<uint8_t> Bytes(const ByteBuffer& buffer, int32_t size) {
    return buffer ? std::vector<uint8_t>(buffer.get(), buffer.get() + size) : std::vector<uint8_t>{};
}

// Total bytes of every level in format, taken from the base size and level count. For example, 64
// x 32 with 3 levels in RGB565 is (2048 + 512 + 128) * 2.
int32_t ChainDataSize(const CImage& image, int32_t format) {
    return GetTextureDataSize(image.mipWidth[0], image.mipHeight[0], image.mipLevels, format);
}

// Sizes (not all powers of two) and mip modes.
using RoundTripCase = std::tuple<int32_t, std::tuple<int32_t, int32_t, int32_t>>;
// Each parameter pairs a texture format with a (width, height, mip mode) shape.
class TextureRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Decoding every level of the texture data and encoding the chain again gives the same bytes.
TEST_P(TextureRoundTrip, DecodingAndEncodingAgainGivesTheSameBytes) {
    const auto [format, shape] = GetParam();
    const auto [width, height, mode] = shape;
    CImage image;
    ASSERT_TRUE(image.Create(RGBA, width, height, 0, 0, 0, 0));
    // The seed comes from the shape, so each shape gets different content; 37 x 130 uses seed
    // 37130.
    FillRandom(image, static_cast<uint32_t>(width * 1000 + height));
    const ImageOptions options = MipOptions(format, mode);
    const ByteBuffer texture = EncodeTexture(&image, &options);
    ASSERT_NE(texture, nullptr);
    // This is the size of the whole chain, so the comparison below covers every level and not just
    // the first.
    const int32_t size = ChainDataSize(image, format);

    CImage decoded;
    // The decoded image takes the pixel layout the format decodes to, plus the chain's base size
    // and level count, so its mipWidth and mipHeight match the encoded levels.
    ASSERT_TRUE(decoded.Create(GetImageFormatOf(format), image.mipWidth[0], image.mipHeight[0], 0, image.mipLevels,
                               image.mipWidth[0], image.mipHeight[0]));
    const uint8_t* level = texture.get();
    uint8_t* pixels = decoded.mipChain.get();
    // Levels are packed back to back, so each step moves the texture pointer by that level's
    // encoded size and the pixel pointer by its decoded size.
    for (int32_t i = 0; i < decoded.mipLevels; ++i) {
        DecodeTexture(format, level, pixels, decoded.mipWidth[i], decoded.mipHeight[i]);
        level += GetTextureDataSize(decoded.mipWidth[i], decoded.mipHeight[i], 1, format);
        pixels += decoded.GetMipImageSize(i, None);
    }
    // The decoded chain is encoded again without rebuilding mips. Equal bytes mean decoding a
    // stored level and encoding it again reproduces the stored bits.
    const ByteBuffer again = EncodeMipLevels(&decoded, static_cast<ImageLib::TextureFormat>(format), Fast, nullptr);
    EXPECT_EQ(Bytes(again, size), Bytes(texture, size));
}

// Range(L4, ETC1) takes every format number from L4 up to but not including ETC1. Sizes such as 5
// x 3 and 37 x 130 exercise sides that are not powers of two in all three mip modes.
INSTANTIATE_TEST_SUITE_P(
    Texture, TextureRoundTrip,
    testing::Combine(testing::Range<int32_t>(L4, ETC1),
                     testing::Values(std::tuple{5, 3, NoMipMap}, std::tuple{100, 60, NoMipMap},
                                     std::tuple{37, 130, GenerateMipMap}, std::tuple{64, 32, GenerateMipMap},
                                     std::tuple{128, 128, GenerateMipMap}, std::tuple{56, 20, UseMipMap},
                                     std::tuple{61, 33, UseMipMap})));

// The 12 palette bytes are 4 RGB entries, and 180 is 10 * 6 * 3 bytes of RGB. Random indices may
// point past the palette; the encoded bytes must simply equal those of whatever GetPixels converts
// them to.
TEST(EncodeTexture, IndexedImagesAreEncodedFromTheirRgbConversion) {
    CImage indexed;
    ASSERT_TRUE(indexed.Create(Indexed, 10, 6, 4, 0, 0, 0));
    FillRandom(indexed, 5);
    for (int32_t i = 0; i < 12; ++i) indexed.palette[i] = static_cast<uint8_t>(20 * i + 3);
    CImage rgb;
    ASSERT_TRUE(rgb.Create(RGB, 10, 6, 0, 0, 0, 0));
    ASSERT_TRUE(indexed.GetPixels(rgb.pixels.get(), 180, RGB));
    const ImageOptions options = MipOptions(RGB565, NoMipMap);
    const ByteBuffer fromIndexed = EncodeTexture(&indexed, &options);
    const ByteBuffer fromRgb = EncodeTexture(&rgb, &options);
    EXPECT_EQ(Bytes(fromIndexed, 128), Bytes(fromRgb, 128));
    // Encoding from the conversion leaves the indexed image itself without a chain.
    EXPECT_EQ(indexed.mipLevels, 0);
    EXPECT_EQ(indexed.mipChain, nullptr);
}

// With VOQ_TOP set, EncodeTexture must give the same bytes as encoding an ApplyColorCorrection
// copy with no correction (384 = 16 * 8 * 3 bytes of RGB8). The image's own one-level chain must
// still hold its uncorrected pixels.
TEST(EncodeTexture, CorrectedPixelsAreEncodedWhileTheImageGetsAChainOfItsOwn) {
    CImage image;
    ASSERT_TRUE(image.Create(RGB, 16, 8, 0, 0, 0, 0));
    FillRandom(image, 6);
    ImageOptions options = MipOptions(RGB8, NoMipMap);
    options.colorCorrection = VOQ_TOP;
    CImage corrected;
    ASSERT_TRUE(ApplyColorCorrection(&image, &corrected, &options));
    const ByteBuffer texture = EncodeTexture(&image, &options);
    options.colorCorrection = NONE;
    const ByteBuffer expected = EncodeTexture(&corrected, &options);
    EXPECT_EQ(Bytes(texture, 384), Bytes(expected, 384));
    ASSERT_EQ(image.mipLevels, 1);
    EXPECT_EQ(std::vector<uint8_t>(image.mipChain.get(), image.mipChain.get() + 384),
              std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + 384));
}

// ETC1_AUTO, INVALID and -1 each return null, yet the image is left with a one-level chain, so the
// chain is built before the missing encoder is noticed. A null image or null options also return
// null.
TEST(EncodeTexture, FormatsWithoutAnEncoderFailAfterTheChainIsBuilt) {
    for (int32_t format : {static_cast<int32_t>(ETC1_AUTO), static_cast<int32_t>(INVALID), -1}) {
        CImage image;
        ASSERT_TRUE(image.Create(RGB, 8, 8, 0, 0, 0, 0));
        const ImageOptions options = MipOptions(format, NoMipMap);
        EXPECT_EQ(EncodeTexture(&image, &options), nullptr) << format;
        EXPECT_EQ(image.mipLevels, 1) << format;
    }
    CImage image;
    ASSERT_TRUE(image.Create(RGB, 8, 8, 0, 0, 0, 0));
    const ImageOptions options = MipOptions(RGB8, NoMipMap);
    EXPECT_EQ(EncodeTexture(nullptr, &options), nullptr);
    EXPECT_EQ(EncodeTexture(&image, nullptr), nullptr);
}

// Arguments of one call to the ETC encoder callback.
struct EtcCall {
    int32_t width, height, format, quality;
};
// Global because the callback is a plain function pointer with no context argument; each test
// clears it before encoding.
std::vector<EtcCall> g_etcCalls;

// Records the call and marks the first destination byte with 0xEE so the test can see where each
// level was written. Returning 0 reports success.
int32_t RecordingEtcEncoder(const uint8_t*, uint8_t* destination, int32_t width, int32_t height,
                            ImageLib::TextureFormat format, ImageLib::EtcQuality quality) {
    g_etcCalls.push_back({width, height, format, quality});
    destination[0] = 0xEE;
    return 0;
}

// With ETC1 and GenerateMipMap, a 64 x 32 image yields two levels here. ETC1 takes half a byte per
// pixel, so level 1 starts at 64 * 32 / 2 = 1024, where the second marker must appear.
TEST(EncodeMipLevels, EtcLevelsGoToTheEncoderOneByOne) {
    CImage image;
    ASSERT_TRUE(image.Create(RGB, 64, 32, 0, 0, 0, 0));
    ImageOptions options = MipOptions(ETC1, GenerateMipMap);
    options.etcEncoder = RecordingEtcEncoder;
    options.etcQuality = MediumPerceptual;
    g_etcCalls.clear();
    const ByteBuffer texture = EncodeTexture(&image, &options);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(g_etcCalls.size(), 2u);
    EXPECT_EQ(g_etcCalls[0].width, 64);
    EXPECT_EQ(g_etcCalls[0].height, 32);
    EXPECT_EQ(g_etcCalls[1].width, 32);
    EXPECT_EQ(g_etcCalls[1].height, 16);
    EXPECT_EQ(g_etcCalls[1].format, ETC1);
    EXPECT_EQ(g_etcCalls[1].quality, MediumPerceptual);
    EXPECT_EQ(texture[0], 0xEE);
    EXPECT_EQ(texture[64 * 32 / 2], 0xEE);
}

// ETC1_A4 uses one byte per pixel, so the two levels, 16 x 16 and 8 x 8, take 256 + 64 bytes. With
// no etcEncoder set, all of those bytes stay zero.
TEST(EncodeMipLevels, EtcLevelsWithoutAnEncoderAreZero) {
    CImage image;
    ASSERT_TRUE(image.Create(RGBA, 16, 16, 0, 0, 0, 0));
    FillRandom(image, 7);
    const ImageOptions options = MipOptions(ETC1_A4, GenerateMipMap);
    const ByteBuffer texture = EncodeTexture(&image, &options);
    ASSERT_EQ(image.mipLevels, 2);
    EXPECT_EQ(Bytes(texture, 256 + 64), std::vector<uint8_t>(256 + 64, 0));
}

// An RGBA chain is encoded from its own levels: every level gives what its
// encoder gives for a separate copy of that level's pixels.
class RgbaChainLevels : public testing::TestWithParam<int32_t> {};

// Each level is fetched as RGBA with GetMipImage, encoded alone with GetLevelEncoder, and the
// results are concatenated. Equality shows the chain is stored level after level with no padding,
// and that each level depends only on its own pixels.
TEST_P(RgbaChainLevels, EachLevelIsEncodedFromItsOwnPixels) {
    const int32_t format = GetParam();
    CImage image;
    ASSERT_TRUE(image.Create(RGBA, 64, 32, 0, 0, 0, 0));
    FillRandom(image, 11);
    const ImageOptions options = MipOptions(format, GenerateMipMap);
    const ByteBuffer texture = EncodeTexture(&image, &options);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(image.mipLevels, 3);

    std::vector<uint8_t> expected;
    for (int32_t i = 0; i < image.mipLevels; ++i) {
        const int32_t width = image.mipWidth[i];
        const int32_t height = image.mipHeight[i];
        std::vector<uint8_t> pixels(static_cast<size_t>(image.GetMipImageSize(i, None)));
        ASSERT_TRUE(image.GetMipImage(pixels.data(), static_cast<int32_t>(pixels.size()), RGBA, i));
        std::vector<uint8_t> level(static_cast<size_t>(GetTextureDataSize(width, height, 1, format)));
        GetLevelEncoder(format)(pixels.data(), level.data(), width, height);
        expected.insert(expected.end(), level.begin(), level.end());
    }
    EXPECT_EQ(Bytes(texture, ChainDataSize(image, format)), expected);
}

// Test names come from GetTextureFormatName, so a failure names its format.
INSTANTIATE_TEST_SUITE_P(Texture, RgbaChainLevels, testing::Range<int32_t>(L4, ETC1),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return std::string(GetTextureFormatName(info.param));
                         });

TEST(EncodeMipLevels, AWorkBufferBeyondInt32FailsBeforeAnythingIsAllocated) {
    // 4 x 32768 x 32768 bytes of RGBA would wrap to 0 in 32 bits.
    CImage image;
    // The image claims a 32768 x 32768 L level but owns only a one-byte chain, so EncodeMipLevels
    // must refuse on size alone, before allocating or reading.
    ASSERT_TRUE(image.SetInfo(L, 1, 1, 0, 1, 32768, 32768));
    image.mipChain = AllocateBytes(1);
    EXPECT_EQ(EncodeMipLevels(&image, L8, Fast, nullptr), nullptr);
    // A null image, or an image whose chain was never built, also returns null.
    EXPECT_EQ(EncodeMipLevels(nullptr, L8, Fast, nullptr), nullptr);
    CImage noChain;
    ASSERT_TRUE(noChain.Create(L, 8, 8, 0, 0, 0, 0));
    EXPECT_EQ(EncodeMipLevels(&noChain, L8, Fast, nullptr), nullptr);
}

}  // namespace
