/*
 * Computes, for an ETC1 half block and a base colour, how well each of the eight modifier-table
 * rows fits. For every row, each pixel gets its nearest candidate colour, the pixel errors are
 * summed, and each pixel's 2-bit index is split into two bit planes. The three public entry points
 * forward to one kernel set, chosen once: the AVX2 set where the processor has it, else the
 * portable set. All portable kernels go through PortableRow, which visits the half's eight pixels
 * in the order given by HalfOrder.
 */
#include "etc1/ETC1ModifierRows.h"

#include "image/ETC1BlockFormat.h"
#include "platform/ProcessorFeatures.h"

namespace ETC1Encoder {
namespace {

// The four candidate colours of one modifier-table row and the per-pixel error measures.
struct RowCandidates {
    int32_t colour[4][3];  // by slot: R, G, B
};

int32_t ClampToByte(int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// Each channel is clamped after adding the modifier, so base 250 with modifier +8 gives 255, not
// 258.
RowCandidates CandidatesOfRow(const int32_t base[3], int32_t row) {
    RowCandidates candidates;
    for (int32_t slot = 0; slot < 4; ++slot) {
        for (int32_t channel = 0; channel < 3; ++channel) {
            candidates.colour[slot][channel] = ClampToByte(base[channel] + ImageLib::ETC1ModifierTable[row][slot]);
        }
    }
    return candidates;
}

uint32_t PlainPixelError(const int32_t pixel[3], const int32_t colour[3]) {
    int32_t dr = pixel[0] - colour[0];
    int32_t dg = pixel[1] - colour[1];
    int32_t db = pixel[2] - colour[2];
    // The largest per-pixel value is 3 × 255² = 195075, so the int32 arithmetic cannot overflow.
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

uint32_t PerceptualPixelError(const int32_t pixel[3], const int32_t colour[3]) {
    int32_t dr = pixel[0] - colour[0];
    int32_t dg = pixel[1] - colour[1];
    int32_t db = pixel[2] - colour[2];
    // The weights sum to 1000, so one pixel is at most 1000 × 65025 = 65,025,000, and eight pixels
    // stay below 2^32.
    return 299u * static_cast<uint32_t>(dr * dr) + 587u * static_cast<uint32_t>(dg * dg) +
           114u * static_cast<uint32_t>(db * db);
}

// The slot whose candidate is nearest to `pixel` under `error`; the lowest slot
// among equal errors. Its error goes to `best`.
template <typename ErrorFunc>
int32_t NearestSlot(const int32_t pixel[3], const RowCandidates& candidates, ErrorFunc error, uint32_t& best) {
    int32_t slot = 0;
    best = error(pixel, candidates.colour[0]);
    for (int32_t k = 1; k < 4; ++k) {
        uint32_t e = error(pixel, candidates.colour[k]);
        if (e < best) {
            best = e;
            slot = k;
        }
    }
    return slot;
}

// Sets the pixel's index bits for `slot` at `bit` of the two planes.
void SetIndexBits(int32_t slot, int32_t bit, uint32_t& msb, uint32_t& lsb) {
    // The table maps a slot to its 2-bit pixel index; for example index 2 sets the msb bit and
    // leaves the lsb bit clear.
    uint32_t index = ImageLib::ETC1Format::kSlotToPixelIndex[slot];
    msb |= (index >> 1) << bit;
    lsb |= (index & 1u) << bit;
}

// Row q of the half, pixel by pixel: its error, and its planes with bit i for the i-th visited pixel.
uint32_t PortableRow(const uint8_t* block, const HalfPixelOrder& order, const uint8_t* base, ErrorMeasure measure,
                     int32_t q, uint32_t& msb, uint32_t& lsb) {
    // The base is widened to int32 so that negative modifiers go below zero instead of wrapping as
    // uint8, and ClampToByte can then catch them.
    const int32_t wideBase[3] = {base[0], base[1], base[2]};
    const RowCandidates candidates = CandidatesOfRow(wideBase, q);
    uint32_t sum = 0;
    msb = 0;
    lsb = 0;
    // Bit i belongs to the i-th pixel of `order`, not to the pixel's place in the block.
    for (int32_t i = 0; i < 8; ++i) {
        const uint8_t* bytes = block + order.offset[i];
        const int32_t pixel[3] = {bytes[0], bytes[1], bytes[2]};
        uint32_t error = 0;
        // Only ErrorMeasure::Plain picks the plain measure; any other value gets the perceptual
        // weights.
        int32_t slot = measure == ErrorMeasure::Plain ? NearestSlot(pixel, candidates, PlainPixelError, error)
                                                      : NearestSlot(pixel, candidates, PerceptualPixelError, error);
        sum += error;
        SetIndexBits(slot, i, msb, lsb);
    }
    return sum;
}

// The row kernels of one instruction set.
struct RowKernels {
    decltype(&ComputeModifierRowsPortable) modifierRows;
    decltype(&ComputeRowErrorsPortable) rowErrors;
    decltype(&ComputeRowPlanesPortable) rowPlanes;
};

// Picked at the first call, not while statics are being initialised.
const RowKernels& ChosenKernels() {
    static const RowKernels kernels =
        Platform::ProcessorHasAvx2()
            ? RowKernels{ComputeModifierRowsAvx2, ComputeRowErrorsAvx2, ComputeRowPlanesAvx2}
            : RowKernels{ComputeModifierRowsPortable, ComputeRowErrorsPortable, ComputeRowPlanesPortable};
    return kernels;
}

}  // namespace

void ComputeModifierRows(const uint8_t* block, HalfShape shape, int32_t first, const uint8_t* base,
                         ErrorMeasure measure, ModifierRows& rows) {
    ChosenKernels().modifierRows(block, shape, first, base, measure, rows);
}

void ComputeModifierRowsPortable(const uint8_t* block, HalfShape shape, int32_t first, const uint8_t* base,
                                 ErrorMeasure measure, ModifierRows& rows) {
    // The pixel order is looked up once and shared by all eight rows.
    const HalfPixelOrder& order = HalfOrder(shape, first);
    rows.msb = 0;
    rows.lsb = 0;
    // Starting `least` at 0 is safe because row 0 first compares against its own error.
    rows.least = 0;
    for (int32_t q = 0; q < 8; ++q) {
        uint32_t msb = 0;
        uint32_t lsb = 0;
        const uint32_t sum = PortableRow(block, order, base, measure, q, msb, lsb);
        rows.error[q] = sum;
        // Byte q holds row q; for example, row 3's eight bits fill bits 24 to 31.
        rows.msb |= static_cast<uint64_t>(msb) << (8 * q);
        rows.lsb |= static_cast<uint64_t>(lsb) << (8 * q);
        // The strict comparison keeps the earliest row on ties. rows.error[rows.least] is already
        // filled, since least is never past q.
        if (sum < rows.error[rows.least]) rows.least = q;
    }
}

void ComputeRowErrors(const uint8_t* block, HalfShape shape, int32_t first, const uint8_t (*bases)[3],
                      int32_t count, ErrorMeasure measure, RowErrors* errors) {
    ChosenKernels().rowErrors(block, shape, first, bases, count, measure, errors);
}

void ComputeRowErrorsPortable(const uint8_t* block, HalfShape shape, int32_t first, const uint8_t (*bases)[3],
                              int32_t count, ErrorMeasure measure, RowErrors* errors) {
    // With count zero nothing is written. For each base the full planes are computed, but only the
    // errors and the least row are copied out.
    for (int32_t n = 0; n < count; ++n) {
        ModifierRows rows;
        ComputeModifierRowsPortable(block, shape, first, bases[n], measure, rows);
        for (int32_t q = 0; q < kTableRows; ++q) errors[n].error[q] = rows.error[q];
        errors[n].least = rows.least;
    }
}

void ComputeRowPlanes(const uint8_t* block, HalfShape shape, int32_t first, const uint8_t* base,
                      ErrorMeasure measure, int32_t row, uint32_t& msb, uint32_t& lsb) {
    ChosenKernels().rowPlanes(block, shape, first, base, measure, row, msb, lsb);
}

void ComputeRowPlanesPortable(const uint8_t* block, HalfShape shape, int32_t first, const uint8_t* base,
                              ErrorMeasure measure, int32_t row, uint32_t& msb, uint32_t& lsb) {
    // The same pixel order is used as in ComputeModifierRowsPortable, so these planes match byte
    // `row` of its msb and lsb.
    PortableRow(block, HalfOrder(shape, first), base, measure, row, msb, lsb);
}

}  // namespace ETC1Encoder
