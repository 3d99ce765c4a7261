// RGB pixels to RGBA ones with alpha 255: one at a time, or eight at a time
// with AVX2 (PixelConversionAvx2.cpp). Both give the same bytes.
#pragma once

#include <cstdint>

namespace ImageLib {

void RgbToRgbaPortable(const uint8_t* source, uint8_t* destination, int64_t count);
void RgbToRgbaAvx2(const uint8_t* source, uint8_t* destination, int64_t count);

}  // namespace ImageLib
