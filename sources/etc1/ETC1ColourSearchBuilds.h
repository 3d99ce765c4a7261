// The colour searches' builds, one per instruction set, each from its own file;
// ColourSearchFor hands them out.
#pragma once

#include "etc1/ETC1ColourSearch.h"
#include "platform/ProcessorFeatures.h"

namespace ETC1Encoder {

#if BWVOQ_X86_KERNELS
extern const ColourSearchKernel kColourSearchAvx512;
extern const ColourSearchKernel kColourSearchAvx2;
#endif
extern const ColourSearchKernel kColourSearchAnyProcessor;

}  // namespace ETC1Encoder
