// The tables of a block's halves, in every instruction-set build:
// - the least sums worked out for all four halves at once are those that
//   preparing each half gives, for both measures, over the individual codes and
//   over windows of 5-bit codes;
// - the quick bounds on them never exceed them, and meet them where a half's
//   pixels are all alike (one R code then serves every pixel);
// - a half prepared from quarters that other halves of the block left behind
//   gets the tables of one prepared from empty quarters.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "etc1/ETC1ColourSearch.h"
#include "reference/BlockSamples.h"

using namespace ETC1Encoder;

namespace {

// Pairs a box of codes with the code width handed to the kernels alongside it; the name is only
// used to label the test instance.
struct BoxCase {
    const char* name;
    int32_t bits;
    CodeBox box;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// IndividualCodes spans 4-bit codes 0..14 in every channel. MiddleWindow spans seven 5-bit codes
// per channel. WindowsAtTheEnds reaches code 0 in red and blue and code 31 in green. UnevenWindow
// spans 11, 11 and 12 codes.
const BoxCase kBoxes[] = {
    {"IndividualCodes", 4, {{0, 0, 0}, {14, 14, 14}}},
    {"MiddleWindow", 5, {{12, 13, 10}, {18, 19, 16}}},
    {"WindowsAtTheEnds", 5, {{0, 21, 0}, {10, 31, 6}}},
    {"UnevenWindow", 5, {{5, 9, 20}, {15, 19, 31}}},
};

// Each set runs only where ColourSearchAvailable reports it, so a processor without Avx512 still
// checks the other two.
constexpr InstructionSet kInstructionSets[] = {InstructionSet::Avx512, InstructionSet::Avx2, InstructionSet::AnyProcessor};

class HalfLowests : public testing::TestWithParam<BoxCase> {};

// For every available set, both measures and 400 varied blocks, the four-half results of
// halfLowests and halfLowerBounds are checked against one another and against a separate prepare
// of each half.
TEST_P(HalfLowests, MatchPreparedTables) {
    const BoxCase& box = GetParam();
    const std::vector<Etc1Reference::RgbBlock> blocks = Etc1Reference::VariedBlocks(400, 77u);
    // Static storage keeps these tables out of the stack frame and reuses the same objects across
    // every iteration; scratch is handed to both four-half calls.
    static HalfTables scratch, prepared;
    static BlockQuarters quarters;
    int32_t failures = 0;
    for (InstructionSet set : kInstructionSets) {
        if (!ColourSearchAvailable(set)) continue;
        const ColourSearchKernel& kernel = ColourSearchFor(set);
        for (ErrorMeasure measure : {ErrorMeasure::Plain, ErrorMeasure::Perceptual}) {
            for (const Etc1Reference::RgbBlock& block : blocks) {
                // Half 0 and 1 are tall halves at columns 0 and 2; half 2 and 3 are wide halves at
                // rows 0 and 2. The order matches the shape and first row or column chosen below.
                uint32_t lowest[4], bounds[4];
                kernel.halfLowests(scratch, block.data(), measure, box.bits, box.box, lowest);
                kernel.halfLowerBounds(scratch, block.data(), measure, box.bits, box.box, bounds);
                for (int32_t half = 0; half < 4; ++half) {
                    // The && short-circuits, so failures only grows when a bound exceeds its least
                    // sum, and only the first five are reported.
                    if (bounds[half] > lowest[half] && ++failures <= 5) {
                        ADD_FAILURE() << "bound " << bounds[half] << " above the least sum " << lowest[half];
                    }
                    const HalfShape shape = half < 2 ? HalfShape::Tall : HalfShape::Wide;
                    // The quarters are forgotten before every prepare, so this comparison always
                    // starts from empty quarters; reuse of quarters is checked in PreparedHalves.
                    ForgetQuarters(quarters);
                    kernel.prepare(prepared, quarters, GatherHalf(block.data(), shape, 2 * (half % 2)), 2 * (half % 2),
                                   measure, shape, box.bits, box.box);
                    // Only the least sum is compared here; the full tables are compared by
                    // ExpectSameTables.
                    if (lowest[half] == prepared.lowest) continue;
                    if (++failures <= 5) {
                        ADD_FAILURE() << "instruction set " << static_cast<int>(set) << ", measure "
                                      << static_cast<int>(measure) << ", half " << half << ": " << lowest[half]
                                      << " against " << prepared.lowest;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Every pixel of each block has the same colour, here under the perceptual measure only, so each
// half's bound must equal its least sum exactly.
TEST_P(HalfLowests, BoundsMeetThemOnFlatBlocks) {
    const BoxCase& box = GetParam();
    static HalfTables scratch;
    for (InstructionSet set : kInstructionSets) {
        if (!ColourSearchAvailable(set)) continue;
        const ColourSearchKernel& kernel = ColourSearchFor(set);
        for (int32_t value : {0, 3, 77, 128, 200, 254}) {
            Etc1Reference::RgbBlock block{};
            // The channel i % 3 gets value + 41 × channel, wrapped at 256; for value 200 every
            // pixel is (200, 241, 26).
            for (int32_t i = 0; i < 48; ++i) block[i] = static_cast<uint8_t>((value + 41 * (i % 3)) % 256);
            uint32_t lowest[4], bounds[4];
            kernel.halfLowests(scratch, block.data(), ErrorMeasure::Perceptual, box.bits, box.box, lowest);
            kernel.halfLowerBounds(scratch, block.data(), ErrorMeasure::Perceptual, box.bits, box.box, bounds);
            for (int32_t half = 0; half < 4; ++half) EXPECT_EQ(bounds[half], lowest[half]) << "value " << value;
        }
    }
}

// One step of a sequence of preparations over one block's quarters.
struct Step {
    // 0 and 1 are tall halves at column 0 and 2; 2 and 3 are wide halves at row 0 and 2, as
    // decoded in the test below.
    int32_t half;  // tall at column 0, 2, wide at row 0, 2
    ErrorMeasure measure;
    int32_t bits;
    CodeBox box;
};

// Uses ASSERT, so a mismatch returns from this helper only and the caller must check
// HasFatalFailure. Rows of rowBounds are indexed from the box's lowest R code, while pixelRed is
// indexed by the absolute code times kQuarterEntries.
void ExpectSameTables(const HalfTables& reused, const HalfTables& fresh, const std::string& where) {
    EXPECT_EQ(reused.lowest, fresh.lowest) << where;
    for (int32_t code = fresh.box.low[0]; code <= fresh.box.high[0]; ++code) {
        const int32_t index = code - fresh.box.low[0];
        for (int32_t row = 0; row < kTableRows; ++row) {
            ASSERT_EQ(reused.rowBounds[index][row], fresh.rowBounds[index][row]) << where << " code " << code;
        }
        for (int32_t pixel = 0; pixel < kHalfPixels; ++pixel) {
            const uint32_t* a = reused.pixelRed[pixel] + code * kQuarterEntries;
            const uint32_t* b = fresh.pixelRed[pixel] + code * kQuarterEntries;
            const uint32_t* blueA = reused.pixelBlue[pixel];
            const uint32_t* blueB = fresh.pixelBlue[pixel];
            // Entries 0..31 of each R code's run are compared, together with entries 0..31 of the
            // pixel's blue table, once per R code.
            for (int32_t entry = 0; entry < 32; ++entry) {
                ASSERT_EQ(a[entry], b[entry]) << where << " R code " << code << " pixel " << pixel;
                ASSERT_EQ(blueA[entry], blueB[entry]) << where << " least B, pixel " << pixel;
            }
        }
    }
}

// Nine preparations mix halves, both measures, both code widths and boxes shifted by one R or one
// G code, so each step finds quarters filled by different earlier steps. Each result must equal a
// prepare of the same half from forgotten quarters.
TEST(PreparedHalves, ReusedQuartersGiveTheTablesOfEmptyOnes) {
    constexpr CodeBox kWindow{{12, 13, 10}, {18, 19, 16}};
    constexpr CodeBox kRedShifted{{14, 13, 10}, {20, 19, 16}};
    constexpr CodeBox kGreenShifted{{12, 14, 10}, {18, 20, 16}};
    constexpr CodeBox kIndividual{{0, 0, 0}, {14, 14, 14}};
    const Step steps[] = {
        {0, ErrorMeasure::Perceptual, 5, kWindow},       {1, ErrorMeasure::Perceptual, 5, kWindow},
        {2, ErrorMeasure::Perceptual, 5, kRedShifted},   {3, ErrorMeasure::Perceptual, 5, kGreenShifted},
        {0, ErrorMeasure::Perceptual, 5, kGreenShifted}, {2, ErrorMeasure::Plain, 5, kWindow},
        {1, ErrorMeasure::Plain, 4, kIndividual},        {3, ErrorMeasure::Plain, 5, kRedShifted},
        {1, ErrorMeasure::Plain, 5, kRedShifted},
    };
    const std::vector<Etc1Reference::RgbBlock> blocks = Etc1Reference::VariedBlocks(60, 5u);
    static HalfTables reused, fresh;
    static BlockQuarters shared, empty;
    for (InstructionSet set : kInstructionSets) {
        if (!ColourSearchAvailable(set)) continue;
        const ColourSearchKernel& kernel = ColourSearchFor(set);
        for (size_t b = 0; b < blocks.size(); ++b) {
            // Shared quarters are forgotten once per block, not per step, so leftovers accumulate
            // through the whole sequence of steps.
            ForgetQuarters(shared);
            for (size_t s = 0; s < std::size(steps); ++s) {
                const Step& step = steps[s];
                const HalfShape shape = step.half < 2 ? HalfShape::Tall : HalfShape::Wide;
                const int32_t first = 2 * (step.half % 2);
                const HalfPixels pixels = GatherHalf(blocks[b].data(), shape, first);
                kernel.prepare(reused, shared, pixels, first, step.measure, shape, step.bits, step.box);
                // The comparison quarters are forgotten before every step, giving the tables of a
                // first preparation.
                ForgetQuarters(empty);
                kernel.prepare(fresh, empty, pixels, first, step.measure, shape, step.bits, step.box);
                ExpectSameTables(reused, fresh,
                                 "instruction set " + std::to_string(static_cast<int>(set)) + ", block " +
                                     std::to_string(b) + ", step " + std::to_string(s));
                // Stops at the first block and step whose tables differ, after the helper's ASSERT
                // has returned.
                if (HasFatalFailure()) return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, HalfLowests, testing::ValuesIn(kBoxes),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
