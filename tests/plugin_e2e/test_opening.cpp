// Opening files through editor-host: what the host receives equals what the
// image library reads from the same file, and files that cannot be read give
// -30501 while the host goes on.
#include <cstdio>
#include <string>

#include "HostWorld.h"
#include "image/TextureFormat.h"
#include "support/TgaBuilder.h"

namespace HostTests {
namespace {

using namespace ImageLib;

// The line editor-host prints for a document that holds `image`.
std::string DocumentLine(const CImage& image) {
    // Mode 1 stands for both grey layouts (L and LA), 2 for Indexed and 3 for every other layout.
    // "planes" takes GetBytesPerPixel of the format and "lut" the palette count, so the line
    // changes whenever the host gets the layout or palette size wrong.
    const int mode = image.format == L || image.format == LA ? 1 : image.format == Indexed ? 2 : 3;
    // Five integers of at most 11 characters each, plus the fixed text, fit well inside 128
    // characters, and snprintf cuts rather than overruns in any case.
    char line[128];
    std::snprintf(line, sizeof line, "mode %d size %dx%d depth 8 planes %d lut %d\n", mode, image.width,
                  image.height, GetBytesPerPixel(image.format), image.paletteCount);
    return line;
}

// Holds the one check shared by the TGA and FENK opening tests.
class Opening : public HostWorld {
protected:
    // Opens `path` through `module` and expects what the image library reads from it.
    void ExpectOpenedAsTheLibraryReads(const std::string& module, const std::string& path) {
        // The host writes what it received into dump.tga. The image library then reads that file
        // back, so both sides of the comparison go through the same reader.
        const std::string dump = files.File("dump.tga");
        const TestSupport::ConverterResult run = RunHost({module, "open", path, "--dump", dump});
        // A fatal assertion in this helper returns only from the helper. The calling test's later
        // lines still run, which is why a caller that reads dump.tga checks for null again.
        ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
        std::unique_ptr<CImage> expected = LoadImage(path);
        std::unique_ptr<CImage> received = LoadImage(dump);
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(received, nullptr);
        // The expected line comes from the library's own reading of `path`. A wrong size, layout
        // or palette count therefore fails here, apart from the pixel comparison below.
        EXPECT_EQ(run.output, DocumentLine(*expected));
        ExpectSameImage(*received, *expected);
    }
};

// One TGA variant. alphaBits goes straight into the descriptor byte, whose low bits count the
// alpha bits per pixel.
struct TgaCase {
    const char* name;
    uint8_t imageType;  // 1 to 3 raw, 9 to 11 RLE
    uint8_t depth;
    uint8_t alphaBits;
};

// Makes gtest print only the case's name when it shows a failing parameter.
void PrintTo(const TgaCase& c, std::ostream* out) { *out << c.name; }

// Every variant is 19 x 7 pixels. Byte i of the stored data is (i / 5) * 37 truncated to 8 bits:
// bytes 0 to 4 are 0, bytes 5 to 9 are 37, and bytes 35 to 39 are 259, which wraps to 3. With
// 8-bit pixels this gives runs of five equal pixels for the RLE variants.
TgaFile PatternTga(const TgaCase& c) {
    TgaFile file;
    file.imageType = c.imageType;
    file.pixelDepth = c.depth;
    file.descriptor = c.alphaBits;
    file.width = 19;
    file.height = 7;
    // Only types 1 and 9 are colour-mapped. They get a full map of 256 three-byte entries, where
    // entry i holds i, i * 7 and ~i, each truncated to a byte; entry 2, for example, holds 2, 14
    // and 253.
    const bool indexed = c.imageType == 1 || c.imageType == 9;
    if (indexed) {
        file.colorMapType = 1;
        file.colorMapLength = 256;
        file.colorMapEntrySize = 24;
        for (int i = 0; i < 256; ++i) {
            file.colorMap.insert(file.colorMap.end(),
                                 {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), static_cast<uint8_t>(~i)});
        }
    }
    // 1 byte for the grey and indexed variants, 3 for RGB and 4 for RGBA.
    const size_t pixelSize = c.depth / 8;
    std::vector<uint8_t> stored;
    // 133 bytes at one byte per pixel, 399 for RGB and 532 for RGBA.
    for (size_t i = 0; i < size_t{19} * 7 * pixelSize; ++i) stored.push_back(static_cast<uint8_t>((i / 5) * 37));
    // Types 9 to 11 are the RLE forms of types 1 to 3; PackRle receives the raw bytes with the
    // pixel size.
    file.data = c.imageType >= 9 ? PackRle(stored, pixelSize) : stored;
    return file;
}

class OpenedTga : public Opening, public testing::WithParamInterface<TgaCase> {};

TEST_P(OpenedTga, GivesWhatTheImageLibraryReads) {
    const std::string path = files.File("opened.tga");
    TestSupport::WriteBytes(path, PatternTga(GetParam()).Bytes());
    ExpectOpenedAsTheLibraryReads(kTgaModule, path);
}

// The name generator's result becomes the test name, so every case name must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Host, OpenedTga,
                         testing::Values(TgaCase{"Grey", 3, 8, 0}, TgaCase{"GreyRle", 11, 8, 0},
                                         TgaCase{"Rgb", 2, 24, 0}, TgaCase{"RgbRle", 10, 24, 0},
                                         TgaCase{"Rgba", 2, 32, 8}, TgaCase{"RgbaRle", 10, 32, 8},
                                         TgaCase{"Indexed256", 1, 8, 0}, TgaCase{"Indexed256Rle", 9, 8, 0}),
                         [](const testing::TestParamInfo<TgaCase>& info) { return info.param.name; });

// A TGA picture to convert from: grey, grey with alpha, RGB or RGBA by the format's pixels.
std::string SourceFor(int32_t format, const TestSupport::TempFolder& folder) {
    // The source's channels follow the texture format's pixel layout. Grey layouts store equal
    // blue, green and red bytes.
    const int32_t layout = GetImageFormatOf(format);
    TgaFile file;
    file.width = 32;
    file.height = 16;
    const bool grey = layout == L || layout == LA;
    const bool alpha = layout == LA || layout == RGBA;
    // Always a raw true-colour TGA, even for grey layouts. It is 24 bits per pixel, or 32 with 8
    // alpha bits when the layout has alpha.
    file.imageType = 2;
    file.pixelDepth = alpha ? 32 : 24;
    file.descriptor = alpha ? 8 : 0;
    // Bytes go in blue, green, red order, as TGA stores them. For pixel 100, value is 300 wrapped
    // to 44, so a grey layout stores 44, 44, 44. A colour layout stores 244, 76, 44, and alpha is
    // 155; at pixel 300, alpha 255 - 300 wraps to 211.
    for (int i = 0; i < 32 * 16; ++i) {
        const uint8_t value = static_cast<uint8_t>(i * 3);
        const uint8_t b = grey ? value : static_cast<uint8_t>(i * 5);
        const uint8_t g = grey ? value : static_cast<uint8_t>(i * 11);
        file.data.insert(file.data.end(), {b, g, value});
        if (alpha) file.data.push_back(static_cast<uint8_t>(255 - i));
    }
    const std::string path = folder.File("source.tga");
    TestSupport::WriteBytes(path, file.Bytes());
    return path;
}

// The parameter is a texture format number.
class OpenedFenk : public Opening, public testing::WithParamInterface<int32_t> {};

TEST_P(OpenedFenk, GivesWhatTheImageLibraryReads) {
    const int32_t format = GetParam();
    const std::string path = files.File("opened.fenk");
    // The real converter makes the FENK file, so the module is checked against files the converter
    // writes for every format.
    const TestSupport::ConverterResult conversion =
        TestSupport::RunConverter({"-i", SourceFor(format, files), "-o", path, "-f", GetTextureFormatName(format),
                                   "-e", "Fast"});
    ASSERT_EQ(conversion.exitStatus, 0) << conversion.output;
    ExpectOpenedAsTheLibraryReads(kFenkModule, path);
}

// Covers every format number from 0 to kTextureFormatCount - 1, each named by its format name.
INSTANTIATE_TEST_SUITE_P(Host, OpenedFenk, testing::Range(0, kTextureFormatCount),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return std::string(GetTextureFormatName(info.param));
                         });

// `text` is the whole file written as text; `fenk` picks the module and the file extension.
struct BrokenCase {
    const char* name;
    bool fenk;
    std::string text;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenFiles : public HostWorld, public testing::WithParamInterface<BrokenCase> {
protected:
    // The peak of the host refusing an empty file: a child's peak counts this
    // process's own before the child starts.
    long BaselineKilobytes(const std::string& module) {
        // The empty file is itself one of the refused cases, so the baseline run also ends in
        // refusal.
        const std::string empty = files.File("empty");
        TestSupport::WriteText(empty, "");
        // Subtracting this peak leaves only what the broken file adds to the host's peak.
        return RunHost({module, "open", empty}).maxResidentKilobytes;
    }
};

TEST_P(BrokenFiles, CannotBeReadAndTheHostGoesOn) {
    const BrokenCase& c = GetParam();
    const std::string module = c.fenk ? kFenkModule : kTgaModule;
    const std::string path = files.File(c.fenk ? "broken.fenk" : "broken.tga");
    TestSupport::WriteText(path, c.text);
    const long baseline = BaselineKilobytes(module);
    const TestSupport::ConverterResult run = RunHost({module, "open", path});
    // The host reports the module's refusal as exit status 1, with the result code as its only
    // output.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, "result -30501\n");
    // 64 * 1024 KB is 64 MB. The lying TGA header claims 32767 * 16383 * 4 = 2147287044 bytes, so
    // the host must refuse it before allocating anything near that size.
    EXPECT_LT(run.maxResidentKilobytes - baseline, 64 * 1024) << "peak " << run.maxResidentKilobytes << " KB";
}

// Keeps the first half of the raw RGB pattern file's bytes, rounded down, so the pixel data stops
// partway.
std::string TruncatedTga() {
    TgaFile file = PatternTga(TgaCase{"Rgb", 2, 24, 0});
    std::vector<uint8_t> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
}

// Builds a FENK document of one square level of side `side`, with `levelText` as its Base64 level.
// "AAAA" decodes to 3 bytes, fewer than the 64 an 8 x 8 L8 level needs, so it serves as the short
// level.
std::string FenkText(const std::string& format, const std::string& levelText, const std::string& side = "8") {
    return "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<ImageTextureVoq Width=\"" + side + "\" Height=\"" + side +
           "\" MipmapSize=\"1\" Format=\"" + format + "\" Encoding=\"Base64\">\r\n<PixelBasedImageVoq>" + levelText +
           "</PixelBasedImageVoq>\r\n</ImageTextureVoq>\r\n";
}

// 18 bytes of 7 give an image type of 7, which is none of the raw or RLE types. The truncated FENK
// keeps only its first 120 characters, so its closing tags are lost.
INSTANTIATE_TEST_SUITE_P(
    Host, BrokenFiles,
    testing::Values(BrokenCase{"EmptyTga", false, ""}, BrokenCase{"TgaOfUnknownType", false, std::string(18, '\x07')},
                    BrokenCase{"TruncatedTga", false, TruncatedTga()}, BrokenCase{"EmptyFenk", true, ""},
                    BrokenCase{"FenkWithoutTexture", true, "\xEF\xBB\xBF<Other/>"},
                    BrokenCase{"FenkOfUnknownFormat", true, FenkText("Rgb9", "AAAA")},
                    BrokenCase{"FenkWithShortLevel", true, FenkText("L8", "AAAA")},
                    BrokenCase{"TruncatedFenk", true, FenkText("L8", std::string(88, 'A')).substr(0, 120)}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Grey pixels in RLE run packets of 128, the least data that can give them, less `missing` bytes.
std::string SmallestRleTga(uint16_t width, uint16_t height, size_t missing) {
    // Each packet is a header byte of 0x7F + n, which has its high bit set and n - 1 in the low
    // seven bits, followed by one grey byte, for n up to 128. For 32767 x 16383 = 536821761
    // pixels, that is 4193920 full packets plus one packet of 1 pixel.
    TgaFile file;
    file.imageType = 11, file.pixelDepth = 8, file.width = width, file.height = height;
    // A 64-bit count, because the product of two 16-bit sizes can reach 4294836225, beyond a
    // 32-bit int.
    for (int64_t left = int64_t{width} * height; left > 0; left -= 128) {
        file.data.insert(file.data.end(), {static_cast<uint8_t>(0x7F + (left < 128 ? left : 128)), 0x55});
    }
    const std::vector<uint8_t> bytes = file.Bytes();
    // Drops the last `missing` bytes of the whole file.
    return std::string(bytes.begin(), bytes.end() - static_cast<long>(missing));
}

// Headers of pictures far larger than their files (the TGA: an 18-byte header of
// 32767 x 16383 pixels of 32 bits) are refused before the host sizes a document by them.
INSTANTIATE_TEST_SUITE_P(
    LyingHeader, BrokenFiles,
    testing::Values(BrokenCase{"RawTga", false, std::string("\0\0\2\0\0\0\0\0\0\0\0\0\xFF\x7F\xFF\x3F\x20\0", 18)},
                    BrokenCase{"RleTgaOneByteShort", false, SmallestRleTga(32767, 16383, 1)},
                    BrokenCase{"Fenk", true, FenkText("Rgba8", std::string(1800, 'A'), "23168")}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// The FENK level of 2048 x 2048 L8 pixels is 1398101 groups of four characters and "AA==".
TEST_F(Opening, LargeFilesOpenWhole) {
    TestSupport::WriteText(files.File("large.tga"), SmallestRleTga(4096, 4096, 0));
    ExpectOpenedAsTheLibraryReads(kTgaModule, files.File("large.tga"));
    // 2048 x 2048 is 4194304 bytes. 1398101 groups carry 4194303 of them, and "AA==" carries the
    // last one.
    TestSupport::WriteText(files.File("large.fenk"), FenkText("L8", std::string(4 * 1398101, 'A') + "AA==", "2048"));
    ExpectOpenedAsTheLibraryReads(kFenkModule, files.File("large.fenk"));
}

// Stored entries red, green, blue from entry 5 on, under indices 4, 5, 7 and 8.
TEST_F(Opening, ColourMapStartingAtEntryFiveGivesIndexFiveItsFirstEntry) {
    TgaFile file;
    // Only the four indices 4, 5, 7 and 8 are stored; no height is set here.
    file.imageType = 1, file.pixelDepth = 8, file.width = 4, file.data = {4, 5, 7, 8};
    file.colorMapType = 1, file.colorMapFirst = 5, file.colorMapLength = 3, file.colorMapEntrySize = 24;
    // Stored in blue, green, red order: entry 5 is red, entry 6 green and entry 7 blue.
    file.colorMap = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    TestSupport::WriteBytes(files.File("mapped.tga"), file.Bytes());
    ExpectOpenedAsTheLibraryReads(kTgaModule, files.File("mapped.tga"));
    // dump.tga is what the host received in the open run above.
    const std::unique_ptr<CImage> received = LoadImage(files.File("dump.tga"));
    ASSERT_NE(received, nullptr);
    // Index 5 gives red and index 7 gives blue. Indices 4 and 8 lie outside the map's entries 5 to
    // 7 and come back black.
    EXPECT_EQ(PixelsAs(*received, RGB), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0}));
}

}  // namespace
}  // namespace HostTests
