// The colour searches built for AVX2, 8 lanes at a time.
#include "etc1/ETC1ColourSearchBuilds.h"

#if BWVOQ_X86_KERNELS

#include <immintrin.h>

#include <cstdint>

#include "etc1/ETC1ColourSearchNearestCodes.h"
#include "etc1/ETC1ModifierSearch.h"
#include "image/ETC1BlockFormat.h"

namespace ETC1Encoder {
namespace {

using ImageLib::ETC1ModifierTable;

#define SWEEP_TARGET BWVOQ_AVX2
#define SWEEP_WIDTH 8
#include "etc1/ETC1ColourSearchKernel.inl"
#undef SWEEP_TARGET
#undef SWEEP_WIDTH

}  // namespace

constexpr ColourSearchKernel kColourSearchAvx2 = kKernel;

}  // namespace ETC1Encoder

#endif
