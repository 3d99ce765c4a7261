/*
 * Tests CImageTGA reading of files built with TgaFile and written to a temporary folder. LoadTga
 * goes through Load on a path, while OpenTga keeps a handle open so ReadHeader and ReadBody can be
 * called apart and the file position checked between them. Tables cover the accepted types and
 * depths with and without RLE under all four origin settings, odd sizes, colour maps that start
 * past index 0, and malformed files that must fail and leave no pixels behind. Expected pixels
 * come from InImageOrder, which places file rows the way the descriptor bits say.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "image/ImageTGA.h"
#include "support/TestFiles.h"
#include "support/TgaBuilder.h"

using namespace ImageLib;
using Bytes = std::vector<uint8_t>;
using TestSupport::TempFolder;

namespace {

// Writes the bytes to a fresh temporary folder that lasts only for this call and returns what Load
// reports. The image keeps whatever it read after the folder is gone.
bool LoadTga(const Bytes& bytes, CImageTGA& image) {
    TempFolder folder;
    std::string path = folder.File("image.tga");
    TestSupport::WriteBytes(path, bytes);
    return image.Load(path.c_str());
}

bool LoadTga(const TgaFile& file, CImageTGA& image) { return LoadTga(file.Bytes(), image); }

// An open file holding the bytes, for reading in steps.
class OpenTga {
public:
    // folder_ is declared before path_, so it already exists when path_ is built from it. handle
    // is assigned in the body, after the file is written.
    explicit OpenTga(const TgaFile& file) : path_(folder_.File("image.tga")) {
        TestSupport::WriteBytes(path_, file.Bytes());
        handle = Platform::OpenFileForReading(path_.c_str());
    }
    // The destructor body closes the handle before the members are destroyed, so the file is
    // closed before folder_ goes away.
    ~OpenTga() { Platform::CloseFile(handle); }
    Platform::FileHandle handle;

private:
    TempFolder folder_;
    std::string path_;
};

// Copies the base pixels, GetImageSize bytes of them.
Bytes PixelsOf(const CImage& image) {
    int32_t size = image.GetImageSize(None, nullptr);
    return Bytes(image.pixels.get(), image.pixels.get() + size);
}

// Four-entry colour map as stored (B, G, R) and the palette it gives (R, G, B).
const Bytes kStoredMap = {0, 0, 255, 0, 255, 0, 255, 0, 0, 9, 8, 7};
const Bytes kPalette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 7, 8, 9};

// A 4 x 2 image per accepted depth, rows in file order. Equal pixels meet
// across the row boundary, so RLE packets run from one row into the next.
struct DepthCase {
    const char* name;
    uint8_t type;  // the uncompressed type; +8 is its RLE form
    uint8_t depth;
    int32_t format;
    Bytes stored;
    Bytes pixels;  // the same rows as image pixels
};

// In every case, the last two pixels of row 0 and the first two of row 1 are equal (grey8: 30, 30
// | 30, 30), so PackRle emits a run across the row boundary. For 24 and 32 bits, each stored B, G,
// R becomes R, G, B in pixels.
const DepthCase kDepthCases[] = {
    {"grey8", 3, 8, L, {10, 20, 30, 30, 30, 30, 40, 50}, {10, 20, 30, 30, 30, 30, 40, 50}},
    {"indexed8", 1, 8, Indexed, {0, 1, 3, 3, 3, 3, 2, 1}, {0, 1, 3, 3, 3, 3, 2, 1}},
    {"rgb16", 2, 16, RGB,
     {0xFF, 0x7F, 0x00, 0x80, 0x10, 0x42, 0x10, 0x42, 0x10, 0x42, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00},
     {255, 255, 255, 0, 0, 0, 131, 131, 131, 131, 131, 131, 131, 131, 131, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
    {"rgb24", 2, 24, RGB,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 8, 9, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
     {3, 2, 1, 6, 5, 4, 9, 8, 7, 9, 8, 7, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}},
    {"rgba32", 2, 32, RGBA,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 9, 10, 11, 12, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
     {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 11, 10, 9, 12, 11, 10, 9, 12, 15, 14, 13, 16, 19, 18, 17, 20, 23, 22, 21, 24}},
};

// File-order rows rearranged as the descriptor says: bottom row first unless
// bit 5 is set, columns mirrored when bit 4 is set.
Bytes InImageOrder(const Bytes& rows, int32_t width, int32_t height, int32_t bytesPerPixel, uint8_t descriptor) {
    // Image row y reads file row y when bit 0x20 is set, otherwise height - 1 - y; with bit 0x10
    // the column is mirrored. For example, in a 4 x 2 image with descriptor 0, image row 0 comes
    // from file row 1.
    Bytes out(rows.size());
    for (int32_t y = 0; y < height; ++y) {
        int32_t fileRow = (descriptor & 0x20) ? y : height - 1 - y;
        for (int32_t x = 0; x < width; ++x) {
            int32_t fileColumn = (descriptor & 0x10) ? width - 1 - x : x;
            std::memcpy(&out[(y * width + x) * bytesPerPixel], &rows[(fileRow * width + fileColumn) * bytesPerPixel],
                        bytesPerPixel);
        }
    }
    return out;
}

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

using DepthParam = std::tuple<DepthCase, bool, uint8_t>;

class TgaDepthTable : public testing::TestWithParam<DepthParam> {};

TEST_P(TgaDepthTable, ReadsEveryTypeDepthAndOrigin) {
    const auto& [c, rle, descriptor] = GetParam();
    TgaFile file;
    // The RLE form of a type is that type plus 8, so 2 becomes 10.
    file.imageType = static_cast<uint8_t>(c.type + (rle ? 8 : 0));
    file.pixelDepth = c.depth;
    file.width = 4;
    file.height = 2;
    file.descriptor = descriptor;
    // PackRle groups depth / 8 bytes per pixel, which is 2 for 16-bit files.
    file.data = rle ? PackRle(c.stored, c.depth / 8) : c.stored;
    // Indexed files need the four-entry 24-bit map so that indices 0 to 3 resolve.
    if (c.format == Indexed) {
        file.colorMapType = 1;
        file.colorMapLength = 4;
        file.colorMapEntrySize = 24;
        file.colorMap = kStoredMap;
    }
    CImageTGA image;
    ASSERT_TRUE(LoadTga(file, image));
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    // The reader builds no mip chain.
    EXPECT_EQ(image.mipLevels, 0);
    // Pixels are reordered by the output size per pixel, so rgb16 is placed as 3-byte RGB pixels.
    EXPECT_EQ(PixelsOf(image), InImageOrder(c.pixels, 4, 2, GetBytesPerPixel(c.format), descriptor));
    if (c.format == Indexed) {
        EXPECT_EQ(image.paletteCount, 4);
        EXPECT_EQ(Bytes(image.palette.get(), image.palette.get() + 12), kPalette);
    }
}

// That makes 5 cases times RLE on or off times 4 descriptors, 40 tests in all. Descriptors appear
// in names as decimal 0, 32, 16 and 48.
INSTANTIATE_TEST_SUITE_P(TgaReader, TgaDepthTable,
                         testing::Combine(testing::ValuesIn(kDepthCases), testing::Bool(),
                                          testing::Values(uint8_t{0x00}, uint8_t{0x20}, uint8_t{0x10}, uint8_t{0x30})),
                         [](const testing::TestParamInfo<DepthParam>& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_rle" : "") +
                                    "_descriptor" + std::to_string(std::get<2>(info.param));
                         });

// Odd sides leave a middle row and a middle column that stay in place while
// the others trade places.
struct OddSideCase {
    const char* name;
    uint8_t type;
    uint8_t depth;
};

using OddSideParam = std::tuple<OddSideCase, uint8_t>;

class TgaOddSideTable : public testing::TestWithParam<OddSideParam> {};

TEST_P(TgaOddSideTable, PlacesEveryPixelOfA3x5Image) {
    const auto& [c, descriptor] = GetParam();
    const int32_t bytesPerPixel = c.depth / 8;
    TgaFile file;
    file.imageType = c.type;
    file.pixelDepth = c.depth;
    file.width = 3;
    file.height = 5;
    file.descriptor = descriptor;
    // Bytes are numbered 1 upward, so each one is unique and any misplaced pixel shows. With 3
    // columns and 5 rows, the middle row and column stay put under every flip.
    Bytes fileRows(static_cast<size_t>(3 * 5 * bytesPerPixel));
    for (size_t i = 0; i < fileRows.size(); ++i) fileRows[i] = static_cast<uint8_t>(i + 1);
    file.data = fileRows;
    // Stored B,G,R(,A) reads as R,G,B(,A).
    Bytes converted = fileRows;
    // The condition leaves grey pixels alone; 3- and 4-byte pixels swap their bytes 0 and 2.
    for (size_t i = 0; bytesPerPixel >= 3 && i < converted.size(); i += bytesPerPixel) {
        std::swap(converted[i], converted[i + 2]);
    }
    CImageTGA image;
    ASSERT_TRUE(LoadTga(file, image));
    EXPECT_EQ(PixelsOf(image), InImageOrder(converted, 3, 5, bytesPerPixel, descriptor));
}

INSTANTIATE_TEST_SUITE_P(TgaReader, TgaOddSideTable,
                         testing::Combine(testing::Values(OddSideCase{"grey8", 3, 8}, OddSideCase{"rgb24", 2, 24},
                                                          OddSideCase{"rgba32", 2, 32}),
                                          testing::Values(uint8_t{0x00}, uint8_t{0x20}, uint8_t{0x10}, uint8_t{0x30})),
                         [](const testing::TestParamInfo<OddSideParam>& info) {
                             return std::string(std::get<0>(info.param).name) + "_descriptor" +
                                    std::to_string(std::get<1>(info.param));
                         });

struct OriginCase {
    uint8_t descriptor;
    Bytes pixels;
};

void PrintTo(const OriginCase& c, std::ostream* out) { *out << int(c.descriptor); }

class TgaOriginTable : public testing::TestWithParam<OriginCase> {};

// 2 x 2 true colour, stored bottom row (B,G,R) 1..6, then top row 7..12.
TEST_P(TgaOriginTable, PlacesRowsAndColumnsByTheDescriptor) {
    // The 12 data bytes are two rows of 2 pixels at 3 bytes. With descriptor 0 the origin is at
    // the bottom, so image row 0 is file row 7..12, reversed per pixel to 9, 8, 7, 12, 11, 10.
    // With 0x30, row 0 is file row 1..6 with its columns mirrored.
    TgaFile file;
    file.width = 2;
    file.height = 2;
    file.descriptor = GetParam().descriptor;
    file.data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    CImageTGA image;
    ASSERT_TRUE(LoadTga(file, image));
    EXPECT_EQ(PixelsOf(image), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(TgaReader, TgaOriginTable,
                         testing::Values(OriginCase{0x00, {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
                                         OriginCase{0x20, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
                                         OriginCase{0x30, {6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7}},
                                         OriginCase{0x10, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
                                         // The other descriptor bits (alpha depth) change nothing.
                                         OriginCase{0x28, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}}));

TEST(TgaReader, SkipsAnImageIdOfAnyLength) {
    // 255 is the largest length the one-byte id field can hold. The pixel must still be read as 42
    // right after the id.
    for (size_t length : {0, 1, 255}) {
        TgaFile file;
        file.imageType = 3;
        file.pixelDepth = 8;
        file.id.assign(length, 0xEE);
        file.data = {42};
        CImageTGA image;
        ASSERT_TRUE(LoadTga(file, image)) << length;
        EXPECT_EQ(image.pixels[0], 42) << length;
    }
}

TEST(TgaReader, TrailingDataChangesNothing) {
    for (bool rle : {false, true}) {
        TgaFile file;
        file.imageType = rle ? 10 : 2;
        file.width = 2;
        // 0x81 is a run packet: the high bit marks a run, and 1 + 1 gives two copies of the
        // following pixel. Both forms decode to two pixels 3, 2, 1, whatever follows the data.
        file.data = rle ? Bytes{0x81, 1, 2, 3} : Bytes{1, 2, 3, 1, 2, 3};
        file.trailer = {'Q', 'X', 0x81, 0xFF, 0, 0, 'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O', 'N', '.', 0};
        CImageTGA image;
        ASSERT_TRUE(LoadTga(file, image)) << rle;
        EXPECT_EQ(PixelsOf(image), (Bytes{3, 2, 1, 3, 2, 1})) << rle;
    }
}

// A true-colour or grey file may carry a colour map; the pixels follow it.
TEST(TgaReader, SkipsTheColourMapOfTrueColourAndGreyFiles) {
    struct MapCase {
        uint8_t type, depth, entrySize;
        uint16_t length;
    };
    // Types 10 and 11 (type & 8) are RLE forms. Map entries take whole bytes, so 3 entries of 15
    // bits take 3 * 2 = 6 bytes. Each case must still find 0x11 as the first pixel byte after the
    // id and map.
    for (MapCase m : {MapCase{2, 24, 24, 2}, MapCase{3, 8, 15, 3}, MapCase{11, 8, 32, 1}, MapCase{10, 32, 16, 5}}) {
        TgaFile file;
        file.imageType = m.type;
        file.pixelDepth = m.depth;
        file.colorMapType = 1;
        file.colorMapLength = m.length;
        file.colorMapEntrySize = m.entrySize;
        file.id = {1, 2, 3};
        file.colorMap.assign(m.length * ((m.entrySize + 7) / 8), 0xCC);
        Bytes pixel(m.depth / 8, 0x11);
        // For RLE types, header byte 0x00 starts a raw packet of one pixel.
        file.data = m.type & 8 ? Bytes{0x00} : Bytes{};
        file.data.insert(file.data.end(), pixel.begin(), pixel.end());
        CImageTGA image;
        ASSERT_TRUE(LoadTga(file, image)) << int(m.type);
        EXPECT_EQ(image.pixels[0], 0x11) << int(m.type);
    }
}

// Index 1 picks the second entry, stored 40, 50, 60, which reads as 60, 50, 40. Indices 2 and 255
// have no entry and read as black, and paletteCount stays 2.
TEST(TgaReader, IndicesPastThePaletteReadAsBlack) {
    TgaFile file;
    file.imageType = 1;
    file.pixelDepth = 8;
    file.width = 3;
    file.colorMapType = 1;
    file.colorMapLength = 2;
    file.colorMapEntrySize = 24;
    file.colorMap = {10, 20, 30, 40, 50, 60};
    file.data = {1, 2, 255};
    CImageTGA image;
    ASSERT_TRUE(LoadTga(file, image));
    EXPECT_EQ(image.paletteCount, 2);
    Bytes rgb(9);
    ASSERT_TRUE(image.GetPixels(rgb.data(), 9, RGB));
    EXPECT_EQ(rgb, (Bytes{60, 50, 40, 0, 0, 0, 0, 0, 0}));
}

// kStoredMap stored from entry `first` on: index i is stored entry i - first;
// an index without a stored entry is black. Pixels are indices 4, 5, 6, 8, 9, 254, 255.
struct MapStartCase {
    const char* name;
    uint16_t first;
    Bytes rgb;
};

void PrintTo(const MapStartCase& c, std::ostream* out) { *out << c.name; }

class TgaMapStartTable : public testing::TestWithParam<MapStartCase> {};

// With first at 5, index 4 is black, 5 and 6 take entries 0 and 1, 8 takes entry 3 (7, 8, 9), and
// 9 is black. With first at 254, only 254 and 255 get colours, since entries 2 and 3 would fall
// past 255. With 300, every pixel is black.
TEST_P(TgaMapStartTable, IndexNamesTheEntryCountedFromTheFirst) {
    TgaFile file;
    file.imageType = 1, file.pixelDepth = 8, file.width = 7, file.data = {4, 5, 6, 8, 9, 254, 255};
    file.colorMapType = 1, file.colorMapFirst = GetParam().first, file.colorMapLength = 4, file.colorMapEntrySize = 24;
    file.colorMap = kStoredMap;
    CImageTGA image;
    ASSERT_TRUE(LoadTga(file, image));
    Bytes rgb(21);
    ASSERT_TRUE(image.GetPixels(rgb.data(), 21, RGB));
    EXPECT_EQ(rgb, GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(
    TgaReader, TgaMapStartTable,
    testing::Values(MapStartCase{"AtFive", 5, {0, 0, 0, 255, 0, 0, 0, 255, 0, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                    MapStartCase{"RunningPastTheLastIndex", 254,
                                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0}},
                    MapStartCase{"PastEveryIndex", 300, Bytes(21, 0)}),
    [](const testing::TestParamInfo<MapStartCase>& info) { return std::string(info.param.name); });

// Run packet 0x81 repeats B, G, R 7, 8, 9 twice, giving R, G, B 9, 8, 7 twice.
TEST(TgaReader, RunPacketFillsEqualPixels) {
    TgaFile file;
    file.imageType = 10;
    file.width = 2;
    file.data = {0x81, 7, 8, 9};
    CImageTGA image;
    ASSERT_TRUE(LoadTga(file, image));
    EXPECT_EQ(PixelsOf(image), (Bytes{9, 8, 7, 9, 8, 7}));
}

TEST(TgaReader, ReadHeaderLeavesTheFileAtThePixelData) {
    TgaFile file;
    file.imageType = 9;
    file.pixelDepth = 8;
    file.colorMapType = 1;
    file.colorMapLength = 4;
    file.colorMapEntrySize = 24;
    file.colorMap = kStoredMap;
    file.id = {5, 5};
    file.data = {0x00, 3};
    OpenTga open(file);
    CImageTGA image;
    // ReadHeader consumes the 18-byte header, the 2-byte id and the 4 * 3 map bytes, stopping at
    // offset 32, which is where the RLE data begins. The format is known by then, but pixels are
    // allocated only by ReadBody.
    ASSERT_TRUE(image.ReadHeader(open.handle));
    EXPECT_EQ(image.format, Indexed);
    EXPECT_EQ(image.pixels, nullptr);
    // Seeking by 0 from the current position returns the position itself.
    EXPECT_EQ(Platform::SeekFile(open.handle, 0, Platform::SeekOrigin::Current), 18 + 2 + 12);
    ASSERT_TRUE(image.ReadBody(open.handle));
    EXPECT_EQ(image.pixels[0], 3);
}

TEST(TgaReader, NullHandlesAndABodyWithoutHeaderFail) {
    CImageTGA image;
    // A default-constructed handle fails in all three calls.
    EXPECT_FALSE(image.Read(Platform::FileHandle()));
    EXPECT_FALSE(image.ReadHeader(Platform::FileHandle()));
    EXPECT_FALSE(image.ReadBody(Platform::FileHandle()));
    OpenTga open{TgaFile{}};
    // ReadBody on an image whose header was never read fails even on a readable file.
    EXPECT_FALSE(image.ReadBody(open.handle));
}

// Files the reader refuses, each a valid 1 x 1 true-colour file with one fault.
struct RefusalCase {
    // spoil turns the default file into one fault case.
    const char* name;
    void (*spoil)(TgaFile&);
};

// The refusals cover: types 0, 4, 8, 12 and 32; true colour at depths 8 and 15; grey at depth 16,
// and grey RLE at the default depth; mapped files with 16-bit indices or 16-bit entries; empty
// maps, maps of 257 entries and maps cut short; zero sides; missing or short data; and RLE packets
// that overfill, fall short or are cut inside a packet.
const RefusalCase kRefusals[] = {
    {"type0", [](TgaFile& f) { f.imageType = 0; }},
    {"type4", [](TgaFile& f) { f.imageType = 4; }},
    {"type8", [](TgaFile& f) { f.imageType = 8; }},
    {"type12", [](TgaFile& f) { f.imageType = 12; }},
    {"type32", [](TgaFile& f) { f.imageType = 32; }},
    {"truecolour_depth8", [](TgaFile& f) { f.pixelDepth = 8; f.data = {1}; }},
    {"truecolour_depth15", [](TgaFile& f) { f.pixelDepth = 15; f.data = {1, 2}; }},
    {"grey_depth16", [](TgaFile& f) { f.imageType = 3; f.pixelDepth = 16; f.data = {1, 2}; }},
    {"grey_rle_depth24", [](TgaFile& f) { f.imageType = 11; f.data = {0, 1, 2, 3}; }},
    {"mapped_depth16",
     [](TgaFile& f) {
         f.imageType = 1, f.pixelDepth = 16, f.colorMapLength = 1, f.colorMapEntrySize = 24;
         f.colorMap = {1, 2, 3};
         f.data = {0, 0};
     }},
    {"mapped_entry16",
     [](TgaFile& f) {
         f.imageType = 1, f.pixelDepth = 8, f.colorMapLength = 1, f.colorMapEntrySize = 16;
         f.colorMap = {1, 2};
         f.data = {0};
     }},
    {"mapped_empty_map", [](TgaFile& f) { f.imageType = 1, f.pixelDepth = 8, f.colorMapEntrySize = 24, f.data = {0}; }},
    {"mapped_rle_empty_map",
     [](TgaFile& f) { f.imageType = 9, f.pixelDepth = 8, f.colorMapEntrySize = 24, f.data = {0, 0}; }},
    {"mapped_257_entries",
     [](TgaFile& f) {
         // 257 entries is one more than an 8-bit index can address.
         f.imageType = 1, f.pixelDepth = 8, f.colorMapLength = 257, f.colorMapEntrySize = 24;
         f.colorMap.assign(257 * 3, 1);
         f.data = {0};
     }},
    {"mapped_short_map",
     [](TgaFile& f) {
         // Four entries need 12 bytes, but only 3 follow and no data comes after them, so the map
         // cannot be read in full.
         f.imageType = 1, f.pixelDepth = 8, f.colorMapLength = 4, f.colorMapEntrySize = 24;
         f.colorMap = {1, 2, 3};
         f.data.clear();
     }},
    {"width0", [](TgaFile& f) { f.width = 0; }},
    {"height0", [](TgaFile& f) { f.height = 0; }},
    {"mapped_width0",
     [](TgaFile& f) {
         f.imageType = 1, f.pixelDepth = 8, f.colorMapLength = 1, f.colorMapEntrySize = 24, f.width = 0;
         f.colorMap = {1, 2, 3};
     }},
    {"raw_data_short", [](TgaFile& f) { f.data = {1, 2}; }},
    {"no_data", [](TgaFile& f) { f.data.clear(); }},
    {"rle_no_data", [](TgaFile& f) { f.imageType = 10, f.data.clear(); }},
    {"rle_run_overfills", [](TgaFile& f) { f.imageType = 10, f.data = {0x81, 1, 2, 3}; }},
    {"rle_raw_overfills", [](TgaFile& f) { f.imageType = 10, f.data = {0x01, 1, 2, 3, 4, 5, 6}; }},
    {"rle_one_pixel_short", [](TgaFile& f) { f.imageType = 10, f.width = 3, f.data = {0x81, 1, 2, 3}; }},
    {"rle_raw_packet_cut", [](TgaFile& f) { f.imageType = 10, f.width = 2, f.data = {0x01, 1, 2, 3, 4}; }},
    {"rle_run_value_cut", [](TgaFile& f) { f.imageType = 10, f.width = 2, f.data = {0x81, 1, 2}; }},
    // Buffers over int32: refused from the header, before anything is allocated.
    {"rgba_65535_square", [](TgaFile& f) { f.pixelDepth = 32, f.width = 65535, f.height = 65535; }},
    {"rgb16_expands_past_int32", [](TgaFile& f) { f.pixelDepth = 16, f.width = 65535, f.height = 16384; }},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class TgaRefusalTable : public testing::TestWithParam<RefusalCase> {};

// Establishes that the default file with 3 data bytes loads, so each failure below is due to its
// spoil.
TEST(TgaRefusalTable, TheUnspoiledFileLoads) {
    TgaFile file;
    file.data = {1, 2, 3};
    CImageTGA image;
    EXPECT_TRUE(LoadTga(file, image));
}

TEST_P(TgaRefusalTable, ReadFails) {
    TgaFile file;
    file.data = {1, 2, 3};
    // Applies the case's fault to the otherwise valid file.
    GetParam().spoil(file);
    CImageTGA image;
    // The reader must refuse the spoiled file.
    EXPECT_FALSE(LoadTga(file, image));
    // Nothing half read stays behind to be used as pixels.
    EXPECT_FALSE(image.pixels);
}

INSTANTIATE_TEST_SUITE_P(TgaReader, TgaRefusalTable, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// 17 bytes is one short of the 18-byte header.
TEST(TgaReader, FileShorterThanAHeaderFails) {
    Bytes bytes = TgaFile{}.Bytes();
    bytes.resize(17);
    CImageTGA image;
    EXPECT_FALSE(LoadTga(bytes, image));
}

// A header of 2 GiB of grey pixels over three bytes of data: the header is
// accepted, the body is refused without allocating for the pixels.
TEST(TgaReader, DataTooShortForItsHeaderIsRefusedBeforeAllocating) {
    // 46340 * 46340 = 2147395600 fits in int32, so the header passes its size check. The 3 data
    // bytes cannot supply that many pixels, either raw (type 3) or as a 0xFF run header of 128
    // pixels followed by a header with no value (type 11). ReadBody must fail with pixels still
    // null.
    for (uint8_t type : {3, 11}) {
        TgaFile file;
        file.imageType = type;
        file.pixelDepth = 8;
        file.width = 46340;
        file.height = 46340;
        file.data = {0xFF, 1, 0xFF};
        OpenTga open(file);
        CImageTGA image;
        EXPECT_TRUE(image.ReadHeader(open.handle));
        EXPECT_FALSE(image.ReadBody(open.handle));
        EXPECT_EQ(image.pixels, nullptr);
    }
}

}  // namespace
