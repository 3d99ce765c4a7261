/*
 * Unit tests of the save dialog's option helpers, run without any window. They cover the texture
 * format proposed for each document kind, the mip-level list and how its entries map to and from
 * level counts, the size and zoom texts, and the data size of a document under given options. Each
 * parameterized suite names its cases from the row's name field, so a failing case is reported by
 * that name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Image.h"
#include "plugin/OptionChoices.h"

using namespace ImageLib;
using namespace FormatPlugin;

namespace {

// Indexed documents get RGB8, the same format as RGB documents.
TEST(ProposedFormat, FollowsTheDocumentKind) {
    EXPECT_EQ(ProposedTextureFormat(L), L8);
    EXPECT_EQ(ProposedTextureFormat(LA), LA8);
    EXPECT_EQ(ProposedTextureFormat(RGB), RGB8);
    EXPECT_EQ(ProposedTextureFormat(RGBA), RGBA8);
    EXPECT_EQ(ProposedTextureFormat(Indexed), RGB8);
}

// Entry 0 is "ALL" and stands for a level count of 0. Entry i maps to maxLevels + 1 - i, so with
// 10 levels entry 1 is 10 and entry 9 is 2. The list stops at "2" and never offers a single level.
TEST(MipLevelList, OfA4096SquareDocumentCountsDownFromTen) {
    const int32_t maxLevels = MaxListedMipLevels(4096, 4096);
    ASSERT_EQ(maxLevels, 10);
    const std::vector<std::string> expected{"ALL", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
    EXPECT_EQ(MipLevelEntries(maxLevels), expected);
    EXPECT_EQ(MipLevelsOfEntry(maxLevels, 0), 0);
    EXPECT_EQ(MipLevelsOfEntry(maxLevels, 1), 10);
    EXPECT_EQ(MipLevelsOfEntry(maxLevels, 9), 2);
    EXPECT_EQ(EntryOfMipLevels(maxLevels, 10), 1);
    EXPECT_EQ(EntryOfMipLevels(maxLevels, 2), 9);
}

// 100 and 48 are not powers of two, so each of these documents has a side that only allows "ALL".
TEST(MipLevelList, OfSidesThatAreNotPowersOfTwoHoldsAllAlone) {
    EXPECT_EQ(MipLevelEntries(MaxListedMipLevels(100, 64)), std::vector<std::string>{"ALL"});
    EXPECT_EQ(MipLevelEntries(MaxListedMipLevels(64, 48)), std::vector<std::string>{"ALL"});
}

// With 4 listed levels the list is ALL, 4, 3, 2. A count of 0, a count above the maximum (5) and a
// count below the lowest entry (1) all map to entry 0. A count of 3 maps to 5 - 3 = 2.
TEST(MipLevelList, ACountTheListDoesNotHoldShowsAll) {
    EXPECT_EQ(EntryOfMipLevels(4, 0), 0);
    EXPECT_EQ(EntryOfMipLevels(4, 5), 0);
    EXPECT_EQ(EntryOfMipLevels(4, 1), 0);
    EXPECT_EQ(EntryOfMipLevels(4, 3), 2);
}

// The name is used only as the test's name, through the instantiation's name generator.
struct SizeTextCase {
    const char* name;
    int32_t size;
    const char* text;
};

class SizeTexts : public testing::TestWithParam<SizeTextCase> {};

TEST_P(SizeTexts, Format) { EXPECT_EQ(SizeText(GetParam().size), GetParam().text); }

// Below 1024 the text is the bare byte count. From 1024 up it is one decimal place in the unit,
// followed by the exact count. The unit is chosen from the exact byte count, so 1048575 / 1024 =
// 1023.999 still shows in KB, rounded to 1024.0. 1572864 / 1048576 = 1.5 MB.
INSTANTIATE_TEST_SUITE_P(
    Dialog, SizeTexts,
    testing::Values(SizeTextCase{"Zero", 0, "0 byte"}, SizeTextCase{"JustBelowAKilobyte", 1023, "1023 byte"},
                    SizeTextCase{"OneKilobyte", 1024, "1.0 KB (1024 byte)"},
                    SizeTextCase{"JustBelowAMegabyte", 1048575, "1024.0 KB (1048575 byte)"},
                    SizeTextCase{"OneAndAHalfMegabytes", 1572864, "1.5 MB (1572864 byte)"},
                    // Single precision rounds this one down where a double would give 16.1.
                    SizeTextCase{"SinglePrecision", 16829645, "16.0 MB (16829645 byte)"}),
    [](const testing::TestParamInfo<SizeTextCase>& info) { return std::string(info.param.name); });

// The fields are plain ints so the rows can be brace-initialised; they are cast to the library's
// enum types in the test.
struct DataSizeCase {
    const char* name;
    int32_t width, height, format, mipMode, mipLevels, size;
};

class DataSizes : public testing::TestWithParam<DataSizeCase> {};

TEST_P(DataSizes, OfTheDocument) {
    const DataSizeCase& c = GetParam();
    CImage document;
    // The document is always RGBA, so the expected size depends only on its sides and the chosen
    // options.
    ASSERT_TRUE(document.Create(RGBA, c.width, c.height, 0, 0, 0, 0));
    ImageOptions options;
    options.format = static_cast<ImageLib::TextureFormat>(c.format);
    options.mipMode = static_cast<ImageLib::MipMode>(c.mipMode);
    options.mipLevels = c.mipLevels;
    EXPECT_EQ(TextureDataSizeOf(document, options), c.size);
}

// At 2 bytes per pixel, RGB565 with all levels counts the 64, 32, 16 and 8 squares. ETC1 at half a
// byte per pixel stops after the 16 square. ETC1_A4 takes one byte per pixel: 32 x 32 = 1024.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DataSizes,
    testing::Values(DataSizeCase{"Rgba8NoMipMap", 64, 64, RGBA8, NoMipMap, 0, 64 * 64 * 4},
                    // 100 x 30 pads to 128 x 32 before it is counted.
                    DataSizeCase{"PaddedL8", 100, 30, L8, NoMipMap, 0, 128 * 32},
                    DataSizeCase{"Rgb565AllLevels", 64, 64, RGB565, GenerateMipMap, 0, (4096 + 1024 + 256 + 64) * 2},
                    DataSizeCase{"Rgb565TwoLevels", 64, 64, RGB565, GenerateMipMap, 2, (4096 + 1024) * 2},
                    DataSizeCase{"Etc1AllLevels", 64, 64, ETC1, GenerateMipMap, 0, (4096 + 1024 + 256) / 2},
                    DataSizeCase{"Etc1A4", 32, 32, ETC1_A4, NoMipMap, 0, 1024}),
    [](const testing::TestParamInfo<DataSizeCase>& info) { return std::string(info.param.name); });

// The text is the zoom factor times 100, followed by " %".
TEST(ZoomTextTest, IsAPercentage) {
    EXPECT_EQ(ZoomText(1), "100 %");
    EXPECT_EQ(ZoomText(2), "200 %");
    EXPECT_EQ(ZoomText(16), "1600 %");
}

}  // namespace
