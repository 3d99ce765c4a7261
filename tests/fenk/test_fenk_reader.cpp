/*
 * Checks the FENK reader from four sides. Files made by the writer must read back to what the
 * texture encoder gives; hand-built files around small L8 levels must be refused or accepted as
 * listed; each level's Base64 text is held to the room its level leaves; and a header is held
 * against the file's size before any level is read. Every case goes through ReadFenkText, so
 * ReadHeader, HoldsPixelData and ReadBody run in that order on a real file. The last test reads
 * into one image three times to check that each read starts afresh.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fenk/FenkTestSupport.h"
#include "image/Image.h"
#include "image/ImageFENK.h"
#include "image/TextureCodecs.h"
#include "image/TextureEncoding.h"
#include "image/TextureFormat.h"

using namespace ImageLib;

namespace {

// One writer-to-reader round trip; levelsWritten is the level count EncodeTexture must settle on
// for these options, checked against the reference image before any reading.
struct RoundTripCase {
    int32_t format;
    int32_t width, height;  // of the source; the file holds the padded size
    int32_t mipMode;
    int32_t mipLevels;
    int32_t levelsWritten;
};

// Lets gtest name a case by format, size, mode and level count in its messages.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << GetTextureFormatName(c.format) << " " << c.width << "x" << c.height << " mode " << c.mipMode << " levels "
         << c.mipLevels;
}

class FenkRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// What the writer writes reads back to the padded size and level count, with
// every level equal to decoding that level's texture data.
TEST_P(FenkRoundTrip, ReadsBackWhatWasWritten) {
    const RoundTripCase& c = GetParam();
    ImageOptions options;
    options.format = static_cast<ImageLib::TextureFormat>(c.format);
    options.mipMode = static_cast<ImageLib::MipMode>(c.mipMode);
    options.mipLevels = c.mipLevels;
    FenkTest::WriteResult written = FenkTest::WritePattern(RGBA, c.width, c.height, &options);
    ASSERT_TRUE(written.written);

    // A second, identical image run through EncodeTexture gives the expected texture data and, in
    // its mipWidth, mipHeight and mipLevels, the padded level sizes the file should declare.
    CImage reference;
    FenkTest::FillPattern(reference, RGBA, c.width, c.height);
    ByteBuffer data = EncodeTexture(&reference, &options);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(reference.mipLevels, c.levelsWritten);

    CImageFENK image;
    FenkTest::ReadResult read = FenkTest::ReadFenkText(written.text, image);
    ASSERT_TRUE(read.header);
    EXPECT_TRUE(read.holds);
    ASSERT_TRUE(read.body);
    EXPECT_EQ(image.textureFormat, c.format);
    EXPECT_EQ(image.format, GetImageFormatOf(c.format));
    EXPECT_EQ(image.width, reference.mipWidth[0]);
    EXPECT_EQ(image.height, reference.mipHeight[0]);
    EXPECT_EQ(image.mipLevels, reference.mipLevels);
    EXPECT_EQ(image.paletteCount, 0);

    // The encoded levels lie one after another, so levelData steps on by each level's texture size
    // at the end of the loop.
    const uint8_t* levelData = data.get();
    for (int32_t level = 0; level < reference.mipLevels; ++level) {
        int32_t w = reference.mipWidth[level];
        int32_t h = reference.mipHeight[level];
        ASSERT_EQ(image.mipWidth[level], w);
        ASSERT_EQ(image.mipHeight[level], h);
        std::vector<uint8_t> decoded(static_cast<size_t>(GetImageByteSize(image.format, w, h)));
        DecodeTexture(c.format, levelData, decoded.data(), w, h);
        std::vector<uint8_t> actual(decoded.size());
        ASSERT_TRUE(image.GetMipImage(actual.data(), static_cast<int32_t>(actual.size()), None, level));
        EXPECT_TRUE(actual == decoded) << "level " << level;
        if (level == 0) {
            // Level 0 must also be the image's main pixels.
            EXPECT_EQ(std::memcmp(image.pixels.get(), decoded.data(), decoded.size()), 0);
        }
        levelData += GetTextureDataSize(w, h, 1, c.format);
    }
}

std::vector<RoundTripCase> AllRoundTrips() {
    std::vector<RoundTripCase> cases;
    // Four cases per format from L4 to RGBA8: a 100 x 50 source that the file pads, two generated
    // levels asked for, and mipLevels 0 with generation expected to give 3 levels on 64 x 32 and 1
    // on 24 x 16.
    for (int32_t format = L4; format <= RGBA8; ++format) {
        cases.push_back({format, 100, 50, NoMipMap, 0, 1});
        cases.push_back({format, 64, 32, GenerateMipMap, 2, 2});
        cases.push_back({format, 64, 32, GenerateMipMap, 0, 3});
        cases.push_back({format, 24, 16, GenerateMipMap, 0, 1});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FenkReader, FenkRoundTrip, testing::ValuesIn(AllRoundTrips()));

// Hand-written files around an 8 x 8 L8 level (64 bytes) and a 16 x 16 one (256 bytes).
std::vector<uint8_t> Pattern(size_t count) {
    std::vector<uint8_t> bytes(count);
    // Bytes i * 37 + 11 cut to 8 bits; 64 bytes encode to 88 Base64 characters and 256 bytes to
    // 344, each ending in "==" since one byte is left over.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    return bytes;
}

const std::vector<uint8_t> kLevel8 = Pattern(64);
const std::vector<uint8_t> kLevel16 = Pattern(256);
const std::string kText8 = FenkTest::Base64Of(kLevel8.data(), 64);
const std::string kText16 = FenkTest::Base64Of(kLevel16.data(), 256);

// One level element, ended by CR LF as the writer ends its lines.
std::string Level(const std::string& text) { return "<PixelBasedImageVoq>" + text + "</PixelBasedImageVoq>\r\n"; }

std::string FenkFile(const std::string& attributes, const std::string& levels) {
    // The file starts with the UTF-8 byte order mark before the XML declaration; the texture tag
    // sits inside the root element and the levels inside Images.
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<HalvornIntermediateFile>\r\n"
           "<ImageTextureVoq " + attributes + ">\r\n<Images>\r\n" + levels +
           "</Images>\r\n</ImageTextureVoq>\r\n</HalvornIntermediateFile>\r\n";
}

const std::string kL8 = "Width=\"8\" Height=\"8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"L8\"";
const std::string kL8TwoLevels = "Width=\"16\" Height=\"16\" MipmapSize=\"2\" Encoding=\"Base64\" Format=\"L8\"";

// A file the reader must not finish; header says whether it already fails at ReadHeader or only
// later.
struct RefusalCase {
    const char* name;
    std::string text;
    bool header;  // whether ReadHeader still succeeds
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class FenkRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(FenkRefusals, RefusesTheFile) {
    CImageFENK image;
    FenkTest::ReadResult read = FenkTest::ReadFenkText(GetParam().text, image);
    EXPECT_EQ(read.header, GetParam().header);
    // Whatever the header does, no case may yield a body.
    EXPECT_FALSE(read.body);
}

// Notes on the cases: without the byte order mark the tag starts at byte 0 and the header fails;
// Encoding "base64" and Format "l8" are both refused, so these values are matched with case; 65536
// * 65536 * 4 bytes is 2^34, beyond int32; LevelBelowOneTile declares levels of 16, 8 and 4;
// ShortLevel keeps 84 of 88 characters; kText16 gives 344 characters for a 64-byte level.
INSTANTIATE_TEST_SUITE_P(
    FenkReader, FenkRefusals,
    testing::Values(
        RefusalCase{"EmptyFile", "", false},
        RefusalCase{"NoTextureTag", "\xEF\xBB\xBF<a>" + Level(kText8), false},
        RefusalCase{"TextureTagInTheFirstThreeBytes", "<ImageTextureVoq " + kL8 + ">" + Level(kText8), false},
        RefusalCase{"TextureTagNeverEnds", "\xEF\xBB\xBF<ImageTextureVoq " + kL8, false},
        RefusalCase{"EncodingInSmallLetters",
                    FenkFile("Width=\"8\" Height=\"8\" MipmapSize=\"1\" Encoding=\"base64\" Format=\"L8\"", Level(kText8)),
                    false},
        RefusalCase{"EncodingMissing", FenkFile("Width=\"8\" Height=\"8\" MipmapSize=\"1\" Format=\"L8\"", Level(kText8)),
                    false},
        RefusalCase{"WidthZero",
                    FenkFile("Width=\"0\" Height=\"8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"L8\"", Level(kText8)),
                    false},
        RefusalCase{"HeightNotANumber",
                    FenkFile("Width=\"8\" Height=\"x8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"L8\"", Level(kText8)),
                    false},
        RefusalCase{"NoLevels",
                    FenkFile("Width=\"8\" Height=\"8\" MipmapSize=\"0\" Encoding=\"Base64\" Format=\"L8\"", Level(kText8)),
                    false},
        RefusalCase{"UnknownFormat",
                    FenkFile("Width=\"8\" Height=\"8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"l8\"", Level(kText8)),
                    true},
        RefusalCase{"TenLevels",
                    FenkFile("Width=\"4096\" Height=\"4096\" MipmapSize=\"10\" Encoding=\"Base64\" Format=\"L8\"",
                             Level(kText8)),
                    true},
        RefusalCase{"WidthNotWholeTiles",
                    FenkFile("Width=\"12\" Height=\"8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"L8\"", Level(kText8)),
                    true},
        RefusalCase{"LevelBelowOneTile",
                    FenkFile("Width=\"16\" Height=\"16\" MipmapSize=\"3\" Encoding=\"Base64\" Format=\"L8\"",
                             Level(kText16) + Level(kText8) + Level("AAAA")),
                    true},
        RefusalCase{"DataTooLargeForInt32",
                    FenkFile("Width=\"65536\" Height=\"65536\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"Rgba8\"",
                             Level(kText8)),
                    true},
        RefusalCase{"FewerLevelsThanMipmapSize", FenkFile(kL8TwoLevels, Level(kText16)), true},
        RefusalCase{"ShortLevel", FenkFile(kL8, Level(kText8.substr(0, 84))), true},
        RefusalCase{"CharacterOutsideBase64", FenkFile(kL8, Level("*" + kText8)), true},
        RefusalCase{"LevelTextHoldsMoreThanTheTexture", FenkFile(kL8, Level(kText16)), true},
        RefusalCase{"EmptyLevelElement", FenkFile(kL8, "<PixelBasedImageVoq></PixelBasedImageVoq>"), true},
        RefusalCase{"SelfClosingLevelElement", FenkFile(kL8, "<PixelBasedImageVoq />" + Level(kText8)), true},
        RefusalCase{"LevelElementIsTheLastNode", FenkFile(kL8, "").append("<PixelBasedImageVoq>"), true}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

struct AcceptCase {
    const char* name;
    std::string text;
};

void PrintTo(const AcceptCase& c, std::ostream* out) { *out << c.name; }

class FenkAccepted : public testing::TestWithParam<AcceptCase> {};

// Each file holds the 16 x 16 and 8 x 8 levels of kL8TwoLevels, somehow wrapped.
TEST_P(FenkAccepted, ReadsBothLevels) {
    CImageFENK image;
    FenkTest::ReadResult read = FenkTest::ReadFenkText(GetParam().text, image);
    ASSERT_TRUE(read.header);
    EXPECT_TRUE(read.holds);
    ASSERT_TRUE(read.body);
    // The 16 x 16 level's 256 decoded bytes come first in mipChain and the 8 x 8 level's 64 right
    // after, 320 in all; pixels holds only the first level.
    std::vector<uint8_t> expected(256 + 64);
    DecodeTexture(L8, kLevel16.data(), expected.data(), 16, 16);
    DecodeTexture(L8, kLevel8.data(), expected.data() + 256, 8, 8);
    EXPECT_EQ(std::vector<uint8_t>(image.mipChain.get(), image.mipChain.get() + 320), expected);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + 256),
              std::vector<uint8_t>(expected.begin(), expected.begin() + 256));
    // L8 texture data reads into an L image.
    EXPECT_EQ(image.format, L);
}

std::string Wrapped(const std::string& text) {
    // Starts with CR LF and two tabs and adds them again after every 76 characters, so kText16's
    // 344 characters become 5 pieces, the last of 40.
    std::string wrapped = "\r\n\t\t";
    for (size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n\t\t";
    return wrapped;
}

// LevelsOutsideImages has one level before the texture tag and no closing tags, yet still gives
// both levels; in the last case replace turns "Pixel" into "pixel" in one start tag, so element
// names are matched with case, and the level after the two MipmapSize asks for does no harm.
INSTANTIATE_TEST_SUITE_P(
    FenkReader, FenkAccepted,
    testing::Values(
        AcceptCase{"Plain", FenkFile(kL8TwoLevels, Level(kText16) + Level(kText8))},
        AcceptCase{"HandWrappedText", FenkFile(kL8TwoLevels, Level(Wrapped(kText16)) + Level(" " + kText8 + " \n"))},
        AcceptCase{"LevelsOutsideImages",
                   "\xEF\xBB\xBF" + Level(kText16) + "<ImageTextureVoq " + kL8TwoLevels + ">" + Level(kText8)},
        AcceptCase{"OtherElementsCommentsAndAttributesIgnored",
                   FenkFile(kL8TwoLevels + " Path=\"x\" Name=\"y\" ColorCorrection=\"VOQ_AVG\"",
                            "<!-- <PixelBasedImageVoq>AAAA</PixelBasedImageVoq> -->" +
                                Level("*").replace(1, 5, "pixel") + "<PixelBasedImageVoqX>*</PixelBasedImageVoqX>" +
                                Level(kText16) + "<!-- note -->" + Level(kText8) + Level("*"))}),
    [](const testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

// A level text may hold at most 4 bytes more than the room left for it, as
// counted from its length (3 bytes for every 4 characters, white space and
// padding included), whatever it decodes to.
struct RoomCase {
    const char* name;
    std::string text;
    // Whether ReadBody must succeed.
    bool accepted;
};

void PrintTo(const RoomCase& c, std::ostream* out) { *out << c.name; }

class FenkLevelRoom : public testing::TestWithParam<RoomCase> {};

const std::vector<uint8_t> kRgbLevel8 = Pattern(192);
// 192 bytes are 8 x 8 Rgb8 texels at 3 bytes each and, as 64 groups of 3, need no padding.
const std::string kRgbText8 = FenkTest::Base64Of(kRgbLevel8.data(), 192);  // 256 characters, no padding
const std::string kRgb8 = "Width=\"8\" Height=\"8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"Rgb8\"";

TEST_P(FenkLevelRoom, AcceptsUpToFourBytesMore) {
    CImageFENK image;
    FenkTest::ReadResult read = FenkTest::ReadFenkText(GetParam().text, image);
    ASSERT_TRUE(read.header);
    ASSERT_EQ(read.body, GetParam().accepted);
    if (!read.body) return;
    // The level itself is read whole and nothing else reaches the pixels.
    bool rgb = image.textureFormat == RGB8;
    // The expected pixels decode whichever level the case's format names.
    std::vector<uint8_t> expected(rgb ? 192 : 64);
    DecodeTexture(image.textureFormat, rgb ? kRgbLevel8.data() : kLevel8.data(), expected.data(), 8, 8);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + expected.size()), expected);
}

// Counting 3 bytes for every 4 characters, rounded down: OneGroupMoreAfterThePadding counts 95
// characters as 71 bytes, over 68; UnpaddedLevelOneCharacterTooLong counts 263 as 197, over 196;
// WhiteSpaceBeyondTheRoom counts 96 as 72; the doubled text counts 688 as 516 against 256 + 4.
INSTANTIATE_TEST_SUITE_P(
    FenkReader, FenkLevelRoom,
    testing::Values(RoomCase{"ExactlyItsLevel", FenkFile(kL8, Level(kText8)), true},
                    // 88 + 3 characters count as 68 bytes: 64 and the 4 to spare.
                    RoomCase{"FourBytesMoreAfterThePadding", FenkFile(kL8, Level(kText8 + "AAA")), true},
                    RoomCase{"OneGroupMoreAfterThePadding", FenkFile(kL8, Level(kText8 + "AAAAAAA")), false},
                    // 256 + 6 characters decode to 196 bytes: the last 4 land in the room to spare.
                    RoomCase{"UnpaddedLevelDecodingFourBytesMore", FenkFile(kRgb8, Level(kRgbText8 + "AAAAAA")), true},
                    RoomCase{"UnpaddedLevelOneCharacterTooLong", FenkFile(kRgb8, Level(kRgbText8 + "AAAAAAA")), false},
                    // White space counts towards the length.
                    RoomCase{"WhiteSpaceBeyondTheRoom", FenkFile(kL8, Level(kText8 + "       x")), false},
                    // The first "=" ends the decoding, so only the length shows the second copy.
                    RoomCase{"DoubledTextInTheFirstOfTwoLevels",
                             FenkFile(kL8TwoLevels, Level(kText16 + kText16) + Level(kText8)), false}),
    [](const testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

// Before anything is allocated for it, a header is held to the file's size: each
// level needs at least one Base64 character per 6 bits of its texture data.
struct BoundCase {
    const char* name;
    std::string attributes;
    size_t fileSize;  // the start tag padded with spaces
    bool holds;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class FenkHeaderBound : public testing::TestWithParam<BoundCase> {};

// The file is only the byte order mark and the start tag, padded with spaces to fileSize; the
// ASSERT_LE makes sure the padding never cuts the tag.
TEST_P(FenkHeaderBound, HoldsTheFileToTheShortestTexts) {
    std::string text = "\xEF\xBB\xBF<ImageTextureVoq " + GetParam().attributes + ">";
    ASSERT_LE(text.size(), GetParam().fileSize);
    text.resize(GetParam().fileSize, ' ');
    CImageFENK image;
    FenkTest::ReadResult read = FenkTest::ReadFenkText(text, image);
    ASSERT_TRUE(read.header);
    EXPECT_EQ(read.holds, GetParam().holds);
    EXPECT_FALSE(read.body) << "the file holds no level";
}

const std::string kL8Sixteen = "Width=\"16\" Height=\"16\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"L8\"";

// OneByteShorter falls short of 342; two levels need 341 1/3 + 85 1/3, rounded up to 427
// characters, more than 400 though 342 would fit the first; 23168 * 23168 * 4 = 2147024896 bytes
// still fits int32 yet needs far more than 4096 characters; the last two cases are refused with
// room to spare.
INSTANTIATE_TEST_SUITE_P(
    FenkReader, FenkHeaderBound,
    testing::Values(
        // 256 bytes take 341 1/3 characters.
        BoundCase{"AsLongAsTheShortestText", kL8Sixteen, 342, true},
        BoundCase{"OneByteShorter", kL8Sixteen, 341, false},
        BoundCase{"RoomForTheFirstOfTwoLevelsOnly", kL8TwoLevels, 400, false},
        BoundCase{"GigabytesInAFewKilobytes",
                  "Width=\"23168\" Height=\"23168\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"Rgba8\"", 4096,
                  false},
        BoundCase{"LevelBelowOneTile", "Width=\"16\" Height=\"16\" MipmapSize=\"3\" Encoding=\"Base64\" Format=\"L8\"",
                  4096, false},
        BoundCase{"UnknownFormat", "Width=\"8\" Height=\"8\" MipmapSize=\"1\" Encoding=\"Base64\" Format=\"l8\"", 4096,
                  false}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST(FenkReader, ReadingAgainReplacesTheEarlierImage) {
    CImageFENK image;
    // A one-level 8 x 8 image is read first, so the second read has an earlier image to replace.
    ASSERT_TRUE(FenkTest::ReadFenkText(FenkFile(kL8, Level(kText8)), image).body);
    FenkTest::ReadResult read = FenkTest::ReadFenkText(FenkFile(kL8TwoLevels, Level(kText16) + Level(kText8)), image);
    ASSERT_TRUE(read.body);
    std::vector<uint8_t> expected(256);
    DecodeTexture(L8, kLevel16.data(), expected.data(), 16, 16);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + 256), expected);
    // A header that fails leaves no pixels from the earlier reads.
    EXPECT_FALSE(FenkTest::ReadFenkText("\xEF\xBB\xBF<a>", image).header);
    EXPECT_EQ(image.pixels, nullptr);
}

}  // namespace
