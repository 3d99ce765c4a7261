// What the progress window makes of a message: the text cut to the buffer and
// at its first backspace, and the bar position read from the encoder's lines.
#include <gtest/gtest.h>

#include <cstdarg>
#include <optional>
#include <ostream>
#include <string>

#include "converter/ProgressText.h"

using namespace Converter;

namespace {

// Wraps FormatMessage's va_list interface so the tests can pass ordinary variadic arguments;
// va_end runs only after the text is built.
std::string Formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatMessage(format, args);
    va_end(args);
    return text;
}

// 2000 characters cycling a to z, longer than both text limits, so a cut at the wrong offset ends
// on a different letter.
std::string LongLine() {
    std::string line(2000, 'x');
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('a' + i % 26);
    return line;
}

TEST(MessageText, TheWindowKeepsTheFirst1023Characters) {
    MessageText text;
    CutToMessageText(text, LongLine());
    // Of the 2000 characters only the first 1023 reach the window's buffer.
    EXPECT_EQ(std::string(text), LongLine().substr(0, 1023));
}

TEST(MessageText, TheConsoleKeepsTheWholeFormattedText) {
    // FormatMessage itself sets no limit: the same 2000-character line comes back whole.
    EXPECT_EQ(Formatted("not support (%s)\n", "in.tga"), "not support (in.tga)\n");
    EXPECT_EQ(Formatted("%s", LongLine().c_str()), LongLine());
}

TEST(ConversionLine, IsInputArrowOutputWithTrailingBlankAndBreak) {
    CaptionText text;
    FormatConversionLine(text, "in/a.tga", "out/b.voq");
    EXPECT_STREQ(text, "in/a.tga -> out/b.voq \n");
}

TEST(ConversionLine, LongPathsAreCutTo255Characters) {
    std::string input(200, 'i');
    std::string output(200, 'o');
    CaptionText text;
    FormatConversionLine(text, input.c_str(), output.c_str());
    // 200 + 4 + 200 + 2 = 406 characters are cut to 255, so after the 204 characters of input and
    // arrow only 51 'o's remain, and the trailing blank and line break are lost.
    EXPECT_EQ(std::string(text), (input + " -> " + output + " \n").substr(0, 255));
}

struct BackspaceCase {
    const char* name;
    const char* text;
    const char* shown;
};

void PrintTo(const BackspaceCase& c, std::ostream* out) { *out << c.name; }

class CutAtBackspaceCases : public testing::TestWithParam<BackspaceCase> {};

TEST_P(CutAtBackspaceCases, EndsTheTextAtItsFirstBackspace) {
    std::string text = GetParam().text;
    // Works in place on the buffer; c_str() is then read as a C string, so the string's size is
    // unchanged but the text ends at the first backspace.
    CutAtBackspace(text.data());
    EXPECT_STREQ(text.c_str(), GetParam().shown);
}

// "ab\bcd\bef" gives "ab" because only the first backspace counts, and a leading backspace leaves
// an empty text.
INSTANTIATE_TEST_SUITE_P(
    ProgressText, CutAtBackspaceCases,
    testing::Values(BackspaceCase{"NoBackspace", "Compressed 1 of 2 blocks", "Compressed 1 of 2 blocks"},
                    BackspaceCase{"TrailingBackspaces", "Compressed 7 of 56 blocks, 12.5% finished.\b\b\b\b",
                                  "Compressed 7 of 56 blocks, 12.5% finished."},
                    BackspaceCase{"BackspaceInTheMiddle", "ab\bcd\bef", "ab"},
                    BackspaceCase{"LeadingBackspace", "\bhidden", ""}, BackspaceCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<BackspaceCase>& info) { return std::string(info.param.name); });

struct PositionCase {
    const char* name;
    const char* text;
    // Empty when the text is not an encoder line or its percentage cannot be read as a number.
    std::optional<int32_t> position;
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class ProgressPositionCases : public testing::TestWithParam<PositionCase> {};

TEST_P(ProgressPositionCases, RoundsThePercentageHalfUp) {
    EXPECT_EQ(ProgressPosition(GetParam().text), GetParam().position);
}

// 12.5 rounds to 13 and 12.4 to 12, 99.9 reaches 100, backspaces after the line are ignored, and
// "1e30", which no integer can hold, gives no position.
INSTANTIATE_TEST_SUITE_P(
    ProgressText, ProgressPositionCases,
    testing::Values(PositionCase{"HalfGoesUp", "Compressed 7 of 56 blocks, 12.5% finished.", 13},
                    PositionCase{"BelowHalfGoesDown", "Compressed 7 of 56 blocks, 12.4% finished.", 12},
                    PositionCase{"Start", "Compressed 0 of 56 blocks, 0.0% finished.", 0},
                    PositionCase{"End", "Compressed 56 of 56 blocks, 100.0% finished.", 100},
                    PositionCase{"NearTheEnd", "Compressed 1023 of 1024 blocks, 99.9% finished.", 100},
                    PositionCase{"BackspacesAfterTheLine", "Compressed 7 of 56 blocks, 12.5% finished.\b\b\b", 13},
                    PositionCase{"OtherText", "not support (in.tga)\n", std::nullopt},
                    PositionCase{"NoPercentage", "Compressed 7 of 56 blocks, done", std::nullopt},
                    PositionCase{"NoNumberIntegerCanHold", "Compressed 1 of 1 blocks, 1e30% finished.", std::nullopt},
                    PositionCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

}  // namespace
