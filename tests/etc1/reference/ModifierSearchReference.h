// Plain, step-by-step versions of the modifier searches, written directly from
// their definition: row after row, pixel after pixel, giving a row up as soon as
// it cannot win. The tests and the benchmarks hold the encoder's searches to
// these. Header only, so that both can include it.
#pragma once

#include <cfloat>
#include <cstdint>

namespace Reference {

// The ETC1 intensity modifier table: eight rows, each with four offsets in ascending order and
// symmetric about zero.
inline constexpr int32_t kModifiers[8][4] = {
    {-8, -2, 2, 8},     {-17, -5, 5, 17},   {-29, -9, 9, 29},     {-42, -13, 13, 42},
    {-60, -18, 18, 60}, {-80, -24, 24, 80}, {-106, -33, 33, 106}, {-183, -47, 47, 183},
};
// Maps a slot, meaning a position in a kModifiers row, to the 2-bit ETC1 pixel index. Slot 0 (the
// most negative offset) gives index 3, so msb 1 and lsb 1, and slot 2 gives index 0.
inline constexpr uint32_t kIndexOfSlot[4] = {3, 2, 0, 1};

// Byte offset of pixel (x, y) in the 48-byte block.
inline int32_t PixelOffset(int32_t x, int32_t y) { return 3 * (4 * y + x); }

// The i-th visited pixel of a half: tall halves go down the first column, then
// the second; wide halves go column by column, the upper pixel first.
inline void VisitedPixel(bool tall, int32_t first, int32_t i, int32_t& x, int32_t& y) {
    // Tall: `first` is a column, i 0..3 walk down it and i 4..7 walk down the next. Wide: `first`
    // is a row, so i = 0, 1, 2 visit (0, first), (0, first+1), (1, first).
    if (tall) {
        x = first + i / 4;
        y = i % 4;
    } else {
        x = i / 2;
        y = first + i % 2;
    }
}

// Bit of the i-th visited pixel in the half-relative planes.
inline int32_t PlaneBit(bool tall, int32_t i) { return tall ? i : 4 * (i / 2) + i % 2; }

inline int32_t Clamp(int32_t v) {
    if (v < 0) return 0;
    if (v > 255) return 255;
    return v;
}

// The squared RGB distance, at most 3 * 255^2 = 195075 per pixel.
inline uint32_t PlainError(int32_t r, int32_t g, int32_t b, const int32_t c[3]) {
    return static_cast<uint32_t>((r - c[0]) * (r - c[0]) + (g - c[1]) * (g - c[1]) + (b - c[2]) * (b - c[2]));
}

// The weights add up to 1000, so the result is in thousandths. One pixel is at most 1000 * 65025,
// and eight pixels at most 520200000, which fits in uint32.
inline uint32_t PerceptualError(int32_t r, int32_t g, int32_t b, const int32_t c[3]) {
    uint32_t dr2 = static_cast<uint32_t>((r - c[0]) * (r - c[0]));
    uint32_t dg2 = static_cast<uint32_t>((g - c[1]) * (g - c[1]));
    uint32_t db2 = static_cast<uint32_t>((b - c[2]) * (b - c[2]));
    return 299u * dr2 + 587u * dg2 + 114u * db2;
}

// One row for one pixel: the nearest slot (the lowest of equal errors) and its error.
inline int32_t BestSlot(bool perceptual, int32_t r, int32_t g, int32_t b, const int32_t candidates[4][3],
                        uint32_t& error) {
    int32_t slot = 0;
    // k == 0 sets the first error, and the strict < keeps the lowest slot when errors tie.
    for (int32_t k = 0; k < 4; ++k) {
        uint32_t e = perceptual ? PerceptualError(r, g, b, candidates[k]) : PlainError(r, g, b, candidates[k]);
        if (k == 0 || e < error) {
            error = e;
            slot = k;
        }
    }
    return slot;
}

inline void RowCandidates(const int32_t base[3], int32_t row, int32_t candidates[4][3]) {
    for (int32_t k = 0; k < 4; ++k) {
        // Each channel is clamped, so near 0 or 255 two slots can give the same colour, and the
        // tie then goes to the lower slot.
        for (int32_t c = 0; c < 3; ++c) candidates[k][c] = Clamp(base[c] + kModifiers[row][k]);
    }
}

inline int32_t PlainSearch(bool tall, const uint8_t* block, int32_t first, const uint8_t* base, int32_t& row,
                           uint32_t& msb, uint32_t& lsb, int32_t bound) {
    const int32_t wideBase[3] = {base[0], base[1], base[2]};
    // If no row gets under the bound, the bound is returned and row, msb and lsb are left
    // untouched.
    int32_t best = bound;
    for (int32_t q = 0; q < 8; ++q) {
        int32_t candidates[4][3];
        RowCandidates(wideBase, q, candidates);
        int32_t sum = 0;
        uint32_t m = 0;
        uint32_t l = 0;
        bool givenUp = false;
        for (int32_t i = 0; i < 8; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            VisitedPixel(tall, first, i, x, y);
            const uint8_t* p = block + PixelOffset(x, y);
            uint32_t error = 0;
            int32_t slot = BestSlot(false, p[0], p[1], p[2], candidates, error);
            sum += static_cast<int32_t>(error);
            // A row is given up once its running sum reaches the best, since a tie could not
            // replace it anyway; the earlier row keeps the tie.
            if (sum >= best) {
                givenUp = true;
                break;
            }
            // The mask bits are set after the check, and a given-up row's partial masks are
            // discarded.
            m |= (kIndexOfSlot[slot] >> 1) << PlaneBit(tall, i);
            l |= (kIndexOfSlot[slot] & 1) << PlaneBit(tall, i);
        }
        if (!givenUp && sum < best) {
            best = sum;
            row = q;
            msb = m;
            lsb = l;
        }
    }
    return best;
}

inline int32_t SearchTall(const uint8_t* block, int32_t column, const uint8_t* base, int32_t& row, uint32_t& msb,
                          uint32_t& lsb, int32_t bound) {
    return PlainSearch(true, block, column, base, row, msb, lsb, bound);
}

inline int32_t SearchWide(const uint8_t* block, int32_t firstRow, const uint8_t* base, int32_t& row, uint32_t& msb,
                          uint32_t& lsb, int32_t bound) {
    return PlainSearch(false, block, firstRow, base, row, msb, lsb, bound);
}

// Gives up only when the sum goes strictly past the bound, returning that partial sum. The masks
// are written only for a row that finishes.
inline uint32_t RowTallPerceptual(const int32_t pixels[8][3], const int32_t base[3], int32_t row, uint32_t& msb,
                                  uint32_t& lsb, uint32_t bound) {
    int32_t candidates[4][3];
    RowCandidates(base, row, candidates);
    uint32_t sum = 0;
    uint32_t m = 0;
    uint32_t l = 0;
    for (int32_t i = 0; i < 8; ++i) {
        uint32_t error = 0;
        int32_t slot = BestSlot(true, pixels[i][0], pixels[i][1], pixels[i][2], candidates, error);
        sum += error;
        if (sum > bound) return sum;
        // In a tall half the visit order is the plane order, so i itself is the bit.
        m |= (kIndexOfSlot[slot] >> 1) << i;
        l |= (kIndexOfSlot[slot] & 1) << i;
    }
    msb = m;
    lsb = l;
    return sum;
}

inline float RowWidePerceptual(const int32_t pixels[8][3], const int32_t base[3], int32_t row, uint32_t& msb,
                               uint32_t& lsb, float bound) {
    // The float bound is turned back into integer thousandths through double. A row that reaches
    // it returns FLT_MAX, which can never be below the caller's best.
    int64_t threshold = static_cast<int64_t>(static_cast<double>(bound) * 1000.0);
    int32_t candidates[4][3];
    RowCandidates(base, row, candidates);
    int64_t sum = 0;
    uint32_t m = 0;
    uint32_t l = 0;
    for (int32_t i = 0; i < 8; ++i) {
        uint32_t error = 0;
        int32_t slot = BestSlot(true, pixels[i][0], pixels[i][1], pixels[i][2], candidates, error);
        sum += error;
        if (sum >= threshold) return FLT_MAX;
        m |= (kIndexOfSlot[slot] >> 1) << PlaneBit(false, i);
        l |= (kIndexOfSlot[slot] & 1) << PlaneBit(false, i);
    }
    msb = m;
    lsb = l;
    // The exact integer sum becomes a float here, and this is where large sums can round up:
    // 123455999 becomes 123456.
    return static_cast<float>(static_cast<double>(sum) / 1000.0);
}

inline void CopyHalf(bool tall, const uint8_t* block, int32_t first, int32_t pixels[8][3]) {
    for (int32_t i = 0; i < 8; ++i) {
        int32_t x = 0;
        int32_t y = 0;
        VisitedPixel(tall, first, i, x, y);
        for (int32_t c = 0; c < 3; ++c) pixels[i][c] = block[PixelOffset(x, y) + c];
    }
}

inline uint32_t SearchTallPerceptual(const uint8_t* block, int32_t column, const uint8_t* base, int32_t& row,
                                     uint32_t& msb, uint32_t& lsb, uint32_t bound) {
    int32_t pixels[8][3];
    CopyHalf(true, block, column, pixels);
    const int32_t wideBase[3] = {base[0], base[1], base[2]};
    // The bound is scaled to thousandths to match the row sums, and the result is divided back
    // down by truncation, so 1999 gives 1.
    uint32_t best = bound * 1000u;
    for (int32_t q = 0; q < 8; ++q) {
        uint32_t m = 0;
        uint32_t l = 0;
        uint32_t sum = RowTallPerceptual(pixels, wideBase, q, m, l, best);
        if (sum < best) {
            best = sum;
            row = q;
            msb = m;
            lsb = l;
        }
    }
    return best / 1000u;
}

inline int32_t SearchWidePerceptual(const uint8_t* block, int32_t firstRow, const uint8_t* base, int32_t& row,
                                    uint32_t& msb, uint32_t& lsb, double bound) {
    int32_t pixels[8][3];
    CopyHalf(false, block, firstRow, pixels);
    const int32_t wideBase[3] = {base[0], base[1], base[2]};
    // best is a double but every row error is a rounded float. Later rows are compared with that
    // rounded value, so an exact 123455.5 beats a best of 123456.
    double best = bound;
    for (int32_t q = 0; q < 8; ++q) {
        uint32_t m = 0;
        uint32_t l = 0;
        // The current best is narrowed to float to serve as the next row's bound.
        float error = RowWidePerceptual(pixels, wideBase, q, m, l, static_cast<float>(best));
        if (error < best) {
            best = error;
            row = q;
            msb = m;
            lsb = l;
        }
    }
    // The conversion truncates toward zero: 123456.0 gives 123456 and 123455.5 gives 123455.
    return static_cast<int32_t>(best);
}

}  // namespace Reference
