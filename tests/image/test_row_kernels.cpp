// The vectorised row kernels give the portable kernels' bytes for rows of every
// length: the pixels after the last vector step included, and nothing written
// past the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TextureTestInputs.h"
#include "image/RgbToRgba.h"
#include "image/TGAPixelOrder.h"
#include "platform/ProcessorFeatures.h"
#include "support/KernelCases.h"

namespace {

// Every length from 0 to 40, so the rows include some shorter than one vector step and some ending
// in a partial step.
constexpr int64_t kLongestRow = 40;
// Extra bytes past the row are compared along with it, so a kernel that writes beyond the row
// differs from the portable result.
constexpr size_t kGuardBytes = 8;

using SwapKernel = void (*)(uint8_t*, int64_t);
using SwapKernels = KernelCases::KernelTest<SwapKernel>;

TEST_P(SwapKernels, MatchThePortableSwap) {
    for (int64_t width = 0; width <= kLongestRow; ++width) {
        // With a fixed seed, each width gets the same leading bytes, and both copies start
        // identical, guard bytes included.
        const std::vector<uint8_t> stored = RandomBytes(3 * static_cast<size_t>(width) + kGuardBytes, 5);
        std::vector<uint8_t> expected = stored;
        std::vector<uint8_t> actual = stored;
        ImageLib::SwapRedAndBlue24Portable(expected.data(), width);
        GetParam().kernel(actual.data(), width);
        ASSERT_EQ(actual, expected) << "width " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SwapKernels,
                         testing::Values(KernelCases::KernelCase<SwapKernel>{"Avx2", ImageLib::SwapRedAndBlue24Avx2,
                                                                             Platform::ProcessorHasAvx2}),
                         KernelCases::CaseName());

using SpreadKernel = void (*)(const uint8_t*, uint8_t*, int64_t);
using SpreadKernels = KernelCases::KernelTest<SpreadKernel>;

TEST_P(SpreadKernels, MatchThePortableSpread) {
    for (int64_t count = 0; count <= kLongestRow; ++count) {
        const std::vector<uint8_t> rgb = RandomBytes(3 * static_cast<size_t>(count), 6);
        // The output, guard included, starts as 0xCD in both buffers, so a byte past 4 * count
        // that changes in only one of them fails the comparison.
        std::vector<uint8_t> expected(4 * static_cast<size_t>(count) + kGuardBytes, 0xCD);
        std::vector<uint8_t> actual = expected;
        ImageLib::RgbToRgbaPortable(rgb.data(), expected.data(), count);
        GetParam().kernel(rgb.data(), actual.data(), count);
        ASSERT_EQ(actual, expected) << "pixels " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SpreadKernels,
                         testing::Values(KernelCases::KernelCase<SpreadKernel>{"Avx2", ImageLib::RgbToRgbaAvx2,
                                                                               Platform::ProcessorHasAvx2}),
                         KernelCases::CaseName());

}  // namespace
