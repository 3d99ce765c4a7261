// Level decoders that have two ways to the same bytes: portable code, and AVX2
// code for processors that have it (TextureDecodersAvx2.cpp, ETC1LevelsAvx2.cpp).
// The decoders of TextureCodecs.h pick one set by the processor; the tests run
// both. Each takes only levels of whole 8x8 tiles: the caller checks.
#pragma once

#include <cstdint>

namespace ImageLib {

using LevelDecoder = void (*)(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);

// The level decoders of one instruction set.
struct LevelDecoders {
    LevelDecoder rgb565, rgb5a1, rgba4, etc1, etc1a4;
};

// Avx2's decoders where the processor runs them, else Portable's; picked at
// the first call, not while statics are being initialised.
const LevelDecoders& ChosenLevelDecoders();

// Runs `decoder`; nothing for a level that is not whole tiles.
void DecodeWholeTiles(LevelDecoder decoder, const uint8_t* source, uint8_t* destination, int32_t width,
                      int32_t height);

namespace Portable {
void DecodeLevelRGB565(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelRGB5A1(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelRGBA4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelETC1(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelETC1A4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
}  // namespace Portable

namespace Avx2 {
// True when this processor runs the functions below.
bool Supported();
void DecodeLevelRGB565(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelRGB5A1(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelRGBA4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelETC1(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
void DecodeLevelETC1A4(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height);
}  // namespace Avx2

}  // namespace ImageLib
