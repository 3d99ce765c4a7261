// The colour searches in three builds, AVX-512, AVX2 (ETC1ColourSearchAvx512.cpp,
// ETC1ColourSearchAvx2.cpp) and any processor, picked by the processor at the first use.
#include "etc1/ETC1ColourSearch.h"

#include <cstdint>

#include "etc1/ETC1ColourSearchBuilds.h"
#include "etc1/ETC1ColourSearchNearestCodes.h"
#include "etc1/ETC1ModifierSearch.h"
#include "image/ETC1BlockFormat.h"
#include "platform/ProcessorFeatures.h"

#if BWVOQ_X86_KERNELS
#include <immintrin.h>
#endif

namespace ETC1Encoder {

using ImageLib::ETC1ModifierTable;

namespace {
#define SWEEP_TARGET
// The same kernel source is built here with four lanes and no target attribute. The AVX2 build
// uses eight lanes and BWVOQ_AVX2.
#define SWEEP_WIDTH 4
#include "etc1/ETC1ColourSearchKernel.inl"
#undef SWEEP_TARGET
#undef SWEEP_WIDTH
}  // namespace

// kKernel comes from the included .inl inside the anonymous namespace; this gives it the name that
// ColourSearchFor hands out.
constexpr ColourSearchKernel kColourSearchAnyProcessor = kKernel;

// bits = 0 and the zeroed build counters make the next search rebuild every quarter's tables
// rather than reuse those of the previous block.
void ForgetQuarters(BlockQuarters& quarters) {
    for (QuarterTables& quarter : quarters.quarter) {
        quarter.bits = 0;  // no code width: nothing held
        quarter.builtRed = 0;
        quarter.builtGreen = 0;
        quarter.othersKnown = false;
        quarter.builtSums = 0;
    }
}

bool ColourSearchAvailable(InstructionSet set) {
    switch (set) {
        case InstructionSet::Avx512: return Platform::ProcessorHasAvx512();
        case InstructionSet::Avx2: return Platform::ProcessorHasAvx2();
        case InstructionSet::AnyProcessor: return true;
    }
    // Reached only for a value that matches none of the three cases.
    return false;
}

// Hands out a build without testing the processor; ColourSearchAvailable answers whether it can
// run. Without the x86 kernels, every set gets the portable build.
const ColourSearchKernel& ColourSearchFor(InstructionSet set) {
#if BWVOQ_X86_KERNELS
    switch (set) {
        case InstructionSet::Avx512: return kColourSearchAvx512;
        case InstructionSet::Avx2: return kColourSearchAvx2;
        case InstructionSet::AnyProcessor: break;
    }
#else
    (void)set;
#endif
    return kColourSearchAnyProcessor;
}

const ColourSearchKernel& FastestColourSearch() {
    // A function-local static, so the processor is tested once, at the first call, and every later
    // call returns the same build. The language initialises it once even when several threads make
    // the first call together.
    static const ColourSearchKernel& picked = ColourSearchAvailable(InstructionSet::Avx512)
                                                  ? ColourSearchFor(InstructionSet::Avx512)
                                                  : ColourSearchAvailable(InstructionSet::Avx2)
                                                        ? ColourSearchFor(InstructionSet::Avx2)
                                                        : ColourSearchFor(InstructionSet::AnyProcessor);
    return picked;
}

}  // namespace ETC1Encoder
