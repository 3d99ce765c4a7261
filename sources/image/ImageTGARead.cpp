// Reading side of CImageTGA: header, colour map and pixel data.
#include <algorithm>
#include <array>
#include <utility>

#include "image/FileHelpers.h"
#include "image/ImageTGA.h"
#include "image/SizeMath.h"

namespace ImageLib {
namespace {

constexpr uint8_t kRleTypeBit = 8;
constexpr uint8_t kColorMapPresent = 1;
constexpr int32_t kPaletteEntryBytes = 3;
// The most pixels one RLE packet gives.
constexpr int64_t kMostPixelsPerPacket = 128;

uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

TgaHeader UnpackHeader(const uint8_t* bytes) {
    TgaHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.colorMapFirst = ReadU16(bytes + 3);
    header.colorMapLength = ReadU16(bytes + 5);
    header.colorMapEntrySize = bytes[7];
    header.xOrigin = ReadU16(bytes + 8);
    header.yOrigin = ReadU16(bytes + 10);
    header.width = ReadU16(bytes + 12);
    header.height = ReadU16(bytes + 14);
    header.pixelDepth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

struct TgaLayout {
    int32_t format = None;  // None: the reader refuses the file
    int32_t paletteCount = 0;
};

TgaLayout ChooseLayout(const TgaHeader& header) {
    switch (header.imageType) {
        case 1:
        case 9:
            // One index byte per pixel into B,G,R entries; an empty map could only give black.
            if (header.colorMapEntrySize != 24 || header.pixelDepth != 8 || header.colorMapLength == 0 ||
                header.colorMapLength > kMaxPaletteCount) {
                return {};
            }
            // The entries before the first stored one are black; a byte index
            // reaches no entry past the palette's most.
            return {Indexed, std::min<int32_t>(header.colorMapFirst + header.colorMapLength, kMaxPaletteCount)};
        case 2:
        case 10:
            if (header.pixelDepth == 16 || header.pixelDepth == 24) return {RGB, 0};
            if (header.pixelDepth == 32) return {RGBA, 0};
            return {};
        case 3:
        case 11:
            // A grey level is one byte; deeper grey pixels would not fit the image.
            return header.pixelDepth == 8 ? TgaLayout{L, 0} : TgaLayout{};
        default:
            return {};
    }
}

int32_t StoredDataSize(const TgaHeader& header) {
    return CheckedProduct(header.width, header.height, header.pixelDepth / 8);
}

bool IsRle(const TgaHeader& header) { return (header.imageType & kRleTypeBit) != 0; }

// The fewest bytes of pixel data that can give every pixel of the header.
int64_t LeastPixelDataSize(const TgaHeader& header) {
    const int64_t pixelBytes = header.pixelDepth / 8;
    const int64_t pixels = int64_t{header.width} * header.height;
    if (!IsRle(header)) return pixels * pixelBytes;
    const int64_t packets = (pixels + kMostPixelsPerPacket - 1) / kMostPixelsPerPacket;
    return packets * (1 + pixelBytes);
}

// Bytes between the header and what comes next: the image ID, and for a
// true-colour or grey file the colour map it carries anyway, which the pixels follow.
int64_t BytesBeforeData(const TgaHeader& header, bool readsPalette) {
    int64_t skip = header.idLength;
    if (!readsPalette && header.colorMapType == kColorMapPresent) {
        skip += static_cast<int64_t>(header.colorMapLength) * ((header.colorMapEntrySize + 7) / 8);
    }
    return skip;
}

}  // namespace

bool CImageTGA::Read(Platform::FileHandle file) { return ReadHeader(file) && ReadBody(file); }

bool CImageTGA::ReadHeader(Platform::FileHandle file) {
    if (file.IsNull()) return false;
    uint8_t bytes[kTgaHeaderSize];
    if (Platform::SeekFile(file, 0, Platform::SeekOrigin::Begin) != 0 || !ReadExact(file, bytes, kTgaHeaderSize)) {
        return false;
    }
    header = UnpackHeader(bytes);
    TgaLayout layout = ChooseLayout(header);
    if (layout.format == None) return false;
    // Sizes from the file are checked before anything is allocated: a zero side,
    // or a buffer that would not fit in int32, refuses the file.
    if (StoredDataSize(header) < 1 || GetImageByteSize(layout.format, header.width, header.height) < 1) return false;
    if (!SetInfo(layout.format, header.width, header.height, layout.paletteCount, 0, 0, 0)) return false;
    if (Platform::SeekFile(file, BytesBeforeData(header, paletteCount > 0), Platform::SeekOrigin::Current) < 0) {
        return false;
    }
    if (paletteCount == 0) return true;
    std::array<uint8_t, kMaxPaletteCount * kPaletteEntryBytes> stored;
    if (!AllocatePalette() || !ReadExact(file, stored.data(), header.colorMapLength * kPaletteEntryBytes)) {
        return false;
    }
    // The new palette is all black; the stored entries fill it from the first one.
    for (int32_t index = header.colorMapFirst; index < paletteCount; ++index) {
        const uint8_t* entry = stored.data() + (index - header.colorMapFirst) * kPaletteEntryBytes;
        uint8_t* colour = palette.get() + index * kPaletteEntryBytes;
        colour[0] = entry[2];  // stored B,G,R
        colour[1] = entry[1];
        colour[2] = entry[0];
    }
    return true;
}

bool CImageTGA::HoldsPixelData(Platform::FileHandle file) {
    return StoredDataSize(header) >= 1 && GetRemainingSize(file) >= LeastPixelDataSize(header);
}

bool CImageTGA::ReadBody(Platform::FileHandle file) {
    if (file.IsNull()) return false;
    int32_t storedSize = StoredDataSize(header);
    if (storedSize < 1) return false;
    bool rle = IsRle(header);
    // Data too short for the pixels is refused before their buffer is allocated.
    if (!HoldsPixelData(file)) return false;
    // Pixels as wide as the image's own are read straight into it and put in
    // order there; only 16-bit pixels, which widen, need a buffer of their own.
    // Either buffer is filled whole before it is read, or dropped.
    const bool widens = header.pixelDepth == 16;
    if (!widens && GetImageSize(None, nullptr) != storedSize) return false;
    ByteBuffer stored = AllocateBytes(storedSize, BufferFill::Unfilled);
    if (!stored) return false;
    bool filled = rle ? DecodeRle(file, stored.get(), storedSize) : ReadExact(file, stored.get(), storedSize);
    if (!filled) return false;
    if (widens) return UnpackPixels16(stored.get());
    pixels = std::move(stored);
    if (ArrangeStoredPixels()) return true;
    pixels.reset();
    return false;
}

}  // namespace ImageLib
