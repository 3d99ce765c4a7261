// The vectorised row kernels give the portable kernel's rows exactly (errors,
// index planes and first least row) on half-blocks of every kind, for both
// shapes, both halves, both measures and bases near, far and at the range ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "SearchComparison.h"
#include "etc1/ETC1ModifierRows.h"
#include "platform/ProcessorFeatures.h"
#include "reference/BlockPatterns.h"
#include "support/KernelCases.h"

using namespace ETC1Encoder;

namespace {

using RowKernel = void (*)(const uint8_t*, HalfShape, int32_t, const uint8_t*, ErrorMeasure, ModifierRows&);
using KernelCases::CaseName;
using KernelCase = KernelCases::KernelCase<RowKernel>;

// Rows match only if all eight errors, both index planes and the least row agree. A kernel that
// finds the same smallest error but reports a different tied row fails here.
bool SameRows(const ModifierRows& a, const ModifierRows& b) {
    for (int32_t q = 0; q < 8; ++q) {
        if (a.error[q] != b.error[q]) return false;
    }
    return a.msb == b.msb && a.lsb == b.lsb && a.least == b.least;
}

using ModifierRowKernels = KernelCases::KernelTest<RowKernel>;

// Every random block is tried in both shapes, with first 0 and 2, and under both measures. That
// gives eight comparisons per block against ComputeModifierRowsPortable, and the test stops at the
// first mismatch.
TEST_P(ModifierRowKernels, MatchThePortableRows) {
    const KernelCase& kernel = GetParam();
    Reference::BlockGenerator random(2024);
    for (int32_t n = 0; n < 100000; ++n) {
        const Reference::RgbBlock block = random.NextOfAnyPattern();
        for (HalfShape shape : {HalfShape::Tall, HalfShape::Wide}) {
            for (int32_t first : {0, 2}) {
                // The base is picked from the half's bytes at offset 15 * first, which is byte 0
                // for first 0 and byte 30 (pixel 10) for first 2.
                const std::array<uint8_t, 3> base = SearchComparison::PickBase(random, block.data() + 15 * first);
                // One base serves both measures, so any difference between the Plain and
                // Perceptual comparisons comes from the measure, not the base.
                for (ErrorMeasure measure : {ErrorMeasure::Plain, ErrorMeasure::Perceptual}) {
                    ModifierRows expected;
                    ModifierRows actual;
                    ComputeModifierRowsPortable(block.data(), shape, first, base.data(), measure, expected);
                    kernel.kernel(block.data(), shape, first, base.data(), measure, actual);
                    ASSERT_TRUE(SameRows(actual, expected))
                        << "block " << n << " first " << first << " base " << int{base[0]} << " " << int{base[1]}
                        << " " << int{base[2]};
                }
            }
        }
    }
}

// Only the Avx2 kernel is listed, because the portable kernel is the reference it is compared
// with. The case is paired with Platform::ProcessorHasAvx2 as its availability check.
INSTANTIATE_TEST_SUITE_P(Kernels, ModifierRowKernels,
                         testing::Values(KernelCase{"Avx2", ComputeModifierRowsAvx2, Platform::ProcessorHasAvx2}),
                         CaseName());

// The kernels for searches that want one row's planes at most: each row's error
// and the first least row for two bases read together, and the planes of any
// row, as the portable rows have them.
using ErrorsKernel = void (*)(const uint8_t*, HalfShape, int32_t, const uint8_t (*)[3], int32_t, ErrorMeasure,
                              RowErrors*);
using PlanesKernel = void (*)(const uint8_t*, HalfShape, int32_t, const uint8_t*, ErrorMeasure, int32_t, uint32_t&,
                              uint32_t&);

// One case supplies both kernels, so the errors kernel and the planes kernel of the same
// implementation are always tested together.
struct SplitKernels {
    ErrorsKernel errors;
    PlanesKernel planes;
};

using SplitRowKernels = KernelCases::KernelTest<SplitKernels>;

// Two bases for the same half go to the errors kernel in one call with a count of 2. Each base's
// errors and least row must equal the full portable rows, and for every row q the planes kernel
// must reproduce the portable Msb(q) and Lsb(q).
TEST_P(SplitRowKernels, MatchThePortableRows) {
    const SplitKernels& kernel = GetParam().kernel;
    Reference::BlockGenerator random(2025);
    for (int32_t n = 0; n < 50000; ++n) {
        const Reference::RgbBlock block = random.NextOfAnyPattern();
        for (HalfShape shape : {HalfShape::Tall, HalfShape::Wide}) {
            for (int32_t first : {0, 2}) {
                const uint8_t* half = block.data() + 15 * first;
                const std::array<uint8_t, 3> picked[2] = {SearchComparison::PickBase(random, half),
                                                          SearchComparison::PickBase(random, half)};
                // The picked std::arrays are copied into a plain 2 x 3 array, because the errors
                // kernel takes its bases as const uint8_t (*)[3].
                const uint8_t bases[2][3] = {{picked[0][0], picked[0][1], picked[0][2]},
                                             {picked[1][0], picked[1][1], picked[1][2]}};
                for (ErrorMeasure measure : {ErrorMeasure::Plain, ErrorMeasure::Perceptual}) {
                    RowErrors actual[2];
                    // The count of 2 must not exceed the two entries of actual, since the kernel
                    // writes one RowErrors per base.
                    kernel.errors(block.data(), shape, first, bases, 2, measure, actual);
                    for (int32_t b = 0; b < 2; ++b) {
                        ModifierRows expected;
                        ComputeModifierRowsPortable(block.data(), shape, first, bases[b], measure, expected);
                        const std::string where = "block " + std::to_string(n) + " first " + std::to_string(first) +
                                                  " base " + std::to_string(b);
                        ASSERT_EQ(actual[b].least, expected.least) << where;
                        for (int32_t q = 0; q < kTableRows; ++q) {
                            ASSERT_EQ(actual[b].error[q], expected.error[q]) << where << " row " << q;
                            uint32_t msb = 0;
                            uint32_t lsb = 0;
                            // The planes are requested one row at a time, and msb and lsb start at
                            // 0 for each request.
                            kernel.planes(block.data(), shape, first, bases[b], measure, q, msb, lsb);
                            ASSERT_EQ(msb, expected.Msb(q)) << where << " row " << q;
                            ASSERT_EQ(lsb, expected.Lsb(q)) << where << " row " << q;
                        }
                    }
                }
            }
        }
    }
}

// The portable split kernels are listed too, because they are code separate from
// ComputeModifierRowsPortable and must also give its rows.
INSTANTIATE_TEST_SUITE_P(Kernels, SplitRowKernels,
                         testing::Values(KernelCases::KernelCase<SplitKernels>{"Portable",
                                                                               {ComputeRowErrorsPortable,
                                                                                ComputeRowPlanesPortable},
                                                                               KernelCases::Everywhere},
                                         KernelCases::KernelCase<SplitKernels>{
                                             "Avx2", {ComputeRowErrorsAvx2, ComputeRowPlanesAvx2},
                                             Platform::ProcessorHasAvx2}),
                         CaseName());

}  // namespace
