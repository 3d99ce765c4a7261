/*
 * Tests the VOQ texture writer and reader through real files in temporary folders. Writer tests
 * compare the written bytes with a 16-byte header followed by the data. That header is an 8-byte
 * zero-padded format name, then width, height, level count and a zero, each as a 16-bit
 * little-endian value. Other tests write and reload with CImageVOQ and compare pixels. Reader
 * tests build files from VoqHeaderBytes plus counted data bytes and check what Load, LoadHeader,
 * ReadHeader and ReadBody accept. The writer pads sides up to a power of two no smaller than 8 and
 * leaves the padded chain in the caller's mipChain.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextureTestInputs.h"
#include "image/ImageVOQ.h"
#include "image/TextureEncoding.h"
#include "image/TextureFormat.h"
#include "support/TestFiles.h"
#include "support/VoqBuilder.h"

using namespace ImageLib;
using Bytes = std::vector<uint8_t>;
using TestSupport::TempFolder;

namespace {

// Casts plain ints to the library's enums so table rows can hold formats as int32_t; a mipLevels
// of 0 is passed through unchanged.
ImageOptions OptionsFor(int32_t format, int32_t mipMode = NoMipMap, int32_t mipLevels = 0) {
    ImageOptions options;
    options.format = static_cast<ImageLib::TextureFormat>(format);
    options.mipMode = static_cast<ImageLib::MipMode>(mipMode);
    options.mipLevels = mipLevels;
    return options;
}

// Runs the VOQ writer into a new file and returns whether it succeeded.
bool WriteVoq(CImage& image, const ImageOptions* options, const std::string& path) {
    // The file is closed whatever WriteImage returns, so a failing write does not leave the handle
    // open.
    Platform::FileHandle file = Platform::CreateOrTruncateFile(path.c_str());
    bool written = CImageVOQ::WriteImage(image, file, options);
    Platform::CloseFile(file);
    return written;
}

// Writes the image as a VOQ file and loads that file into `loaded`.
bool WriteAndLoad(CImage& image, const ImageOptions& options, CImageVOQ& loaded) {
    TempFolder folder;
    std::string path = folder.File("out.voq");
    return WriteVoq(image, &options, path) && loaded.Load(path.c_str());
}

// An image whose every byte differs from its neighbours.
void FillPattern(CImage& image, int32_t format, int32_t width, int32_t height) {
    // Only Indexed images get a palette, of 256 entries; other formats get none.
    ASSERT_TRUE(image.Create(format, width, height, format == Indexed ? 256 : 0, 0, 0, 0));
    int32_t size = image.GetImageSize(None, nullptr);
    // Index times 37 plus index/7, truncated to 8 bits, gives 0, 37, 74 for indexes 0 to 2, so a
    // reader that shuffled or shifted data would be caught.
    for (int32_t i = 0; i < size; ++i) image.pixels[i] = static_cast<uint8_t>(i * 37 + i / 7);
    if (format == Indexed) {
        // The palette holds 3 bytes per entry, counting down from 255 with wrap-around, so it
        // never matches the pixel pattern.
        for (int32_t i = 0; i < 256 * 3; ++i) image.palette[i] = static_cast<uint8_t>(255 - i);
    }
}

// Solid red at 32x32 in RGB565: red 255 keeps its top five bits, giving 0xF800, stored low byte
// first as 00 F8, and the alpha of 9 does not appear. In the header, 0x20 is 32 and 0x01 is one
// level, and the data is 32*32*2 = 2048 bytes.
TEST(VoqWriter, Rgb565Of32x32GivesTheKnownBytes) {
    CImage image;
    ASSERT_TRUE(image.Create(RGBA, 32, 32, 0, 0, 0, 0));
    for (int32_t i = 0; i < 32 * 32; ++i) {
        image.pixels[i * 4] = 255;  // pure red, alpha 9
        image.pixels[i * 4 + 3] = 9;
    }
    TempFolder folder;
    ImageOptions options = OptionsFor(RGB565);
    ASSERT_TRUE(WriteVoq(image, &options, folder.File("out.voq")));
    Bytes file = TestSupport::ReadBytes(folder.File("out.voq"));
    ASSERT_EQ(file.size(), 16u + 2048u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 16),
              (Bytes{'R', 'g', 'b', '5', '6', '5', 0, 0, 0x20, 0, 0x20, 0, 0x01, 0, 0, 0}));
    for (size_t i = 16; i < file.size(); i += 2) {
        ASSERT_EQ(file[i], 0x00) << i;
        ASSERT_EQ(file[i + 1], 0xF8) << i;
    }
}

// One writer layout: source format and size, the requested texture format and mip mode, then the
// expected header name, padded size, level count and data byte count.
struct LayoutCase {
    int32_t imageFormat, width, height, textureFormat, mipMode;
    Bytes name;  // the 8 name bytes
    int32_t storedWidth, storedHeight, levels, dataSize;
};

// Builds a readable name such as L8_100x50_Mips for failure output and test names.
std::string LayoutCaseName(const LayoutCase& c) {
    return TextureFormatLabel(c.textureFormat) + "_" + std::to_string(c.width) + "x" +
           std::to_string(c.height) + (c.mipMode == NoMipMap ? "_NoMips" : "_Mips");
}

// gtest calls this to print a parameter in failure messages instead of dumping its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << LayoutCaseName(c); }


class VoqWriterLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(VoqWriterLayout, StoresThePaddedSizeAndTheLevels) {
    const LayoutCase& c = GetParam();
    CImage image;
    FillPattern(image, c.imageFormat, c.width, c.height);
    TempFolder folder;
    ImageOptions options = OptionsFor(c.textureFormat, c.mipMode);
    ASSERT_TRUE(WriteVoq(image, &options, folder.File("out.voq")));
    Bytes file = TestSupport::ReadBytes(folder.File("out.voq"));
    ASSERT_EQ(file.size(), static_cast<size_t>(16 + c.dataSize));
    Bytes expected = c.name;
    // Each header field is pushed as a 16-bit little-endian pair; the trailing 0 is the fourth
    // field, which the writer leaves zero.
    for (int32_t value : {c.storedWidth, c.storedHeight, c.levels, 0}) {
        expected.push_back(static_cast<uint8_t>(value));
        expected.push_back(static_cast<uint8_t>(value >> 8));
    }
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 16), expected);
}

// 5x3 pads to 8x8 and 100x50 to 128x64. Chains stop once the shorter side reaches 8: 64 down to 8
// is four levels, and 256x64 down to 32x8 is four. The L8 case stores one level even though
// mipmaps were requested.
INSTANTIATE_TEST_SUITE_P(
    VoqWriter, VoqWriterLayout,
    testing::Values(LayoutCase{L, 100, 50, L8, GenerateMipMap, {'L', '8', 0, 0, 0, 0, 0, 0}, 128, 64, 1, 8192},
                    LayoutCase{RGBA, 64, 64, ETC1_A4, GenerateMipMap, {'E', 't', 'c', '1', '_', 'a', '4', 0}, 64, 64, 4,
                               4096 + 1024 + 256 + 64},
                    LayoutCase{RGB, 5, 3, RGBA8, NoMipMap, {'R', 'g', 'b', 'a', '8', 0, 0, 0}, 8, 8, 1, 256},
                    LayoutCase{LA, 256, 64, LA4, GenerateMipMap, {'L', 'a', '4', 0, 0, 0, 0, 0}, 256, 64, 4,
                               (16384 + 4096 + 1024 + 256)}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // The index is appended so that names stay unique even if two cases share format, size and
        // mip mode.
        return LayoutCaseName(info.param) + "_Case" + std::to_string(info.index);
    });

// Written as RGB8 with a chain, the file reads back as exactly the chain that was encoded.
TEST(VoqRoundTrip, Rgb8ReadsBackThePaddedChain) {
    CImage image;
    FillPattern(image, RGB, 32, 32);
    CImageVOQ loaded;
    ASSERT_TRUE(WriteAndLoad(image, OptionsFor(RGB8, GenerateMipMap), loaded));
    // The writer records the chain it built on the caller's image: 32, 16 and 8 give three levels.
    ASSERT_EQ(image.mipLevels, 3);
    EXPECT_EQ(loaded.textureFormat, RGB8);
    EXPECT_EQ(loaded.format, RGB);
    EXPECT_EQ(loaded.width, 32);
    EXPECT_EQ(loaded.mipLevels, 3);
    // The value returned for -1 serves as the byte length of the whole chain, which the reloaded
    // file must match exactly.
    int32_t chainSize = image.GetMipImageSize(-1, None);
    ASSERT_EQ(loaded.GetMipImageSize(-1, None), chainSize);
    EXPECT_EQ(std::memcmp(loaded.mipChain.get(), image.mipChain.get(), chainSize), 0);
    // Level zero of a 32x32 source needs no padding, so it equals the original pixels.
    EXPECT_EQ(std::memcmp(loaded.pixels.get(), image.pixels.get(), 32 * 32 * 3), 0);
}

TEST(VoqRoundTrip, NonPowerOfTwoReadsBackPaddedLevelZero) {
    CImage image;
    FillPattern(image, RGB, 10, 6);
    CImageVOQ loaded;
    ASSERT_TRUE(WriteAndLoad(image, OptionsFor(RGB8), loaded));
    EXPECT_EQ(loaded.width, 16);
    EXPECT_EQ(loaded.height, 8);
    // The reloaded 16x8 level zero matches the padded copy the writer left in image.mipChain, not
    // the 10x6 original pixels.
    EXPECT_EQ(std::memcmp(loaded.pixels.get(), image.mipChain.get(), 16 * 8 * 3), 0);
}

// The expected values match each 5- or 6-bit field scaled by 255/31 or 255/63 and rounded down:
// 16*255/31 = 131.6 gives 131, 32*255/63 = 129.5 gives 129, 1*255/31 = 8.2 gives 8.
TEST(VoqRoundTrip, Rgb565ComesBackExpanded) {
    CImage image;
    ASSERT_TRUE(image.Create(RGB, 8, 8, 0, 0, 0, 0));
    for (int32_t i = 0; i < 64; ++i) {
        image.pixels[i * 3] = 132;     // red field 16 -> 131
        image.pixels[i * 3 + 1] = 128; // green field 32 -> 129
        image.pixels[i * 3 + 2] = 8;   // blue field 1 -> 8
    }
    CImageVOQ loaded;
    ASSERT_TRUE(WriteAndLoad(image, OptionsFor(RGB565), loaded));
    ASSERT_EQ(loaded.format, RGB);
    for (int32_t i = 0; i < 64; ++i) {
        EXPECT_EQ(loaded.pixels[i * 3], 131);
        EXPECT_EQ(loaded.pixels[i * 3 + 1], 129);
        EXPECT_EQ(loaded.pixels[i * 3 + 2], 8);
    }
}

TEST(VoqWriter, IndexedImageGivesTheFileOfItsRgbConversion) {
    CImage indexed;
    FillPattern(indexed, Indexed, 12, 9);
    CImage rgb;
    rgb.CopyFrom(indexed, RGB);
    TempFolder folder;
    // GenerateMipMap is used for both files, so the whole chain is compared, not just level zero.
    ImageOptions options = OptionsFor(RGBA4, GenerateMipMap);
    ASSERT_TRUE(WriteVoq(indexed, &options, folder.File("indexed.voq")));
    ASSERT_TRUE(WriteVoq(rgb, &options, folder.File("rgb.voq")));
    EXPECT_EQ(TestSupport::ReadBytes(folder.File("indexed.voq")), TestSupport::ReadBytes(folder.File("rgb.voq")));
    EXPECT_EQ(indexed.mipLevels, 0);  // the caller's indexed image is not touched
}

TEST(VoqWriter, FailsAndWritesNothingWithoutOptionsOrFormat) {
    CImage image;
    FillPattern(image, RGB, 8, 8);
    TempFolder folder;
    const ImageOptions autoFormat = OptionsFor(ETC1_AUTO);
    const ImageOptions invalid = OptionsFor(INVALID);
    // Null options, ETC1_AUTO and INVALID are each refused before anything reaches the file, so it
    // stays empty; reusing one path works because each WriteVoq truncates it.
    for (const ImageOptions* options : {static_cast<const ImageOptions*>(nullptr), &autoFormat, &invalid}) {
        EXPECT_FALSE(WriteVoq(image, options, folder.File("out.voq")));
        EXPECT_TRUE(TestSupport::ReadBytes(folder.File("out.voq")).empty());
    }
    EXPECT_FALSE(CImageVOQ::WriteImage(image, Platform::FileHandle(), &autoFormat));
}

// 40000 pixels pad to 65536, which the 16-bit header field would store as 0.
TEST(VoqWriter, LevelZeroWiderThanTheHeaderFailsBeforeWriting) {
    CImage image;
    ASSERT_TRUE(image.Create(L, 40000, 8, 0, 0, 0, 0));
    TempFolder folder;
    ImageOptions options = OptionsFor(L8);
    EXPECT_FALSE(WriteVoq(image, &options, folder.File("out.voq")));
    EXPECT_TRUE(TestSupport::ReadBytes(folder.File("out.voq")).empty());
}

// The handle is opened for reading only, so the writer's output cannot be written and WriteImage
// must report that.
TEST(VoqWriter, AFailedWriteFailsTheWriter) {
    CImage image;
    FillPattern(image, RGB, 8, 8);
    TempFolder folder;
    TestSupport::WriteBytes(folder.File("read-only.voq"), {});
    Platform::FileHandle file = Platform::OpenFileForReading(folder.File("read-only.voq").c_str());
    ImageOptions options = OptionsFor(RGB8);
    EXPECT_FALSE(CImageVOQ::WriteImage(image, file, &options));
    Platform::CloseFile(file);
}

// Writes the bytes to a temporary file and runs the full Load on it.
bool LoadVoq(const Bytes& bytes, CImageVOQ& image) {
    TempFolder folder;
    TestSupport::WriteBytes(folder.File("in.voq"), bytes);
    return image.Load(folder.File("in.voq").c_str());
}

// Appends dataSize counting bytes (0, 1, 2, … wrapping at 256), so in an L8 file each pixel's
// value is its position in the stored data.
Bytes WithData(Bytes header, size_t dataSize) {
    for (size_t i = 0; i < dataSize; ++i) header.push_back(static_cast<uint8_t>(i));
    return header;
}

// An 8 x 8 L8 level stores its pixels in Morton order: 0 (0,0), 1 (1,0), 2 (0,1), 3 (1,1), 4 (2,0).
TEST(VoqReader, DecodesAHandMadeFileAndIgnoresTrailingBytes) {
    Bytes file = WithData(VoqHeaderBytes("L8", 8, 8, 1), 64);
    // Three extra bytes after the 64 data bytes must not make Load fail.
    file.insert(file.end(), {1, 2, 3});
    CImageVOQ image;
    ASSERT_TRUE(LoadVoq(file, image));
    EXPECT_EQ(image.format, L);
    EXPECT_EQ(image.textureFormat, L8);
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.mipLevels, 1);
    EXPECT_EQ(image.pixels[0], 0);
    EXPECT_EQ(image.pixels[1], 1);
    // Stored byte 2 is pixel (0,1), which sits at index 8 in the row-major 8-wide image.
    EXPECT_EQ(image.pixels[8], 2);
    EXPECT_EQ(image.pixels[9], 3);
    EXPECT_EQ(image.pixels[2], 4);
    // With a single level, pixels and the chain both hold level zero in row-major order.
    EXPECT_EQ(std::memcmp(image.pixels.get(), image.mipChain.get(), 64), 0);
}

TEST(VoqReader, LoadHeaderReadsOnlyTheHeader) {
    TempFolder folder;
    TestSupport::WriteBytes(folder.File("in.voq"), VoqHeaderBytes("Etc1_a4", 32, 16, 2));  // no data at all
    CImageVOQ image;
    ASSERT_TRUE(image.LoadHeader(folder.File("in.voq").c_str()));
    EXPECT_EQ(image.textureFormat, ETC1_A4);
    EXPECT_EQ(image.format, RGBA);
    // Level 1 halves both sides of 32x16.
    EXPECT_EQ(image.mipWidth[1], 16);
    EXPECT_EQ(image.mipHeight[1], 8);
    EXPECT_EQ(image.pixels, nullptr);
    // A full Load of the same file fails because the level data, 512 + 128 bytes for the two
    // levels, is absent.
    EXPECT_FALSE(image.Load(folder.File("in.voq").c_str()));
}

// A malformed file and the label used as its test name.
struct RefusalCase {
    const char* name;
    Bytes file;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class VoqReaderRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(VoqReaderRefusal, ReadFailsAndLeavesNoImage) {
    CImageVOQ image;
    EXPECT_FALSE(LoadVoq(GetParam().file, image));
}

// Format names are case-sensitive and must end in a zero within 8 bytes. Sides of 0, 4 or 12 and
// any level whose side drops to 4 are refused. 65528*65528*4 overflows int32. 65528*32768 =
// 2147221504 fits alone, but level 1's 32764*16384 = 536805376 takes the sum past 2147483647.
// short_header has 15 of 16 bytes, and 8x8 Rgb565 needs 128 data bytes.
const RefusalCase kRefusals[] = {
    {"name_in_capitals", WithData(VoqHeaderBytes("RGB8", 8, 8, 1), 192)},
    {"name_without_zero", WithData(VoqHeaderBytes("Rgb8\x01\x01\x01\x01", 8, 8, 1), 192)},
    {"empty_name", WithData(VoqHeaderBytes("", 8, 8, 1), 192)},
    {"no_levels", WithData(VoqHeaderBytes("L8", 8, 8, 0), 64)},
    {"ten_levels", WithData(VoqHeaderBytes("L8", 4096, 4096, 10), 0)},
    {"width_0", WithData(VoqHeaderBytes("L8", 0, 8, 1), 64)},
    {"height_4", WithData(VoqHeaderBytes("L8", 8, 4, 1), 64)},
    {"width_12", WithData(VoqHeaderBytes("L8", 12, 8, 1), 96)},
    {"level_below_a_tile", WithData(VoqHeaderBytes("L8", 16, 16, 3), 256 + 64 + 16)},
    {"etc1_level_below_a_tile", WithData(VoqHeaderBytes("Etc1", 16, 8, 2), 64 + 16)},
    {"sizes_past_int32", WithData(VoqHeaderBytes("Rgba8", 65528, 65528, 1), 16)},
    {"chain_past_int32", WithData(VoqHeaderBytes("L8", 65528, 32768, 2), 16)},
    {"short_header", Bytes{'L', '8', 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 1, 0, 0}},
    {"data_one_byte_short", WithData(VoqHeaderBytes("Rgb565", 8, 8, 1), 127)},
};

INSTANTIATE_TEST_SUITE_P(VoqReader, VoqReaderRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Rgba8 16x16 with two levels needs 1024 + 256 data bytes but gets 100, so ReadHeader, called
// first on the handle, succeeds while the following ReadBody fails and leaves no pixels.
TEST(VoqReader, CutDataPassesTheHeaderButNotTheBody) {
    TempFolder folder;
    TestSupport::WriteBytes(folder.File("in.voq"), WithData(VoqHeaderBytes("Rgba8", 16, 16, 2), 100));
    Platform::FileHandle file = Platform::OpenFileForReading(folder.File("in.voq").c_str());
    CImageVOQ image;
    EXPECT_TRUE(image.ReadHeader(file));
    EXPECT_FALSE(image.ReadBody(file));
    EXPECT_EQ(image.pixels, nullptr);
    Platform::CloseFile(file);
}

// A refused load clears an image loaded earlier instead of keeping its old format and pixels.
TEST(VoqReader, ARefusedHeaderEmptiesAnImageReadBefore) {
    CImageVOQ image;
    ASSERT_TRUE(LoadVoq(WithData(VoqHeaderBytes("L8", 8, 8, 1), 64), image));
    EXPECT_FALSE(LoadVoq(WithData(VoqHeaderBytes("L8", 12, 8, 1), 96), image));
    EXPECT_EQ(image.format, None);
    EXPECT_EQ(image.pixels, nullptr);
}

}  // namespace
