/*
 * Writes the chain of developer tags that follows TGA pixel data. Each tag is an 8-byte name, then
 * a uint32 size, then the payload. GetPshTagSize adds up the nested psh tags ahead of time, so the
 * "qx5t_psh" header can carry its full size before its children are written. WritePshTag must
 * therefore write exactly the tags that were counted, in the same conditions. For an Indexed
 * image, the index plane is RLE-sized once for the count and sized again and encoded when written.
 */
#include "image/TGATags.h"

#include <cstring>

#include "image/FileHelpers.h"
#include "image/SizeMath.h"
#include "image/TextureFormat.h"
#include "image/TGARleEncoder.h"
#include "image/TGAWriteSteps.h"

namespace ImageLib {
namespace {

constexpr int64_t kTagHeaderSize = 12;  // 8-character name and uint32 size

constexpr char kGeneratorName[] = "QX5T_Tga for PaintDesk 10.0.0";
constexpr char kGeneratorVersion[] = "1.0.0";
constexpr char kPshVersion[] = "1.0";

// Fixed-size psh tags: "psh_pver" with its 3 characters, "psh_gmip" and
// "psh_etco" with one byte, "psh_gray" empty.
constexpr int64_t kPverTagSize = kTagHeaderSize + sizeof(kPshVersion) - 1;
// Tags with a one-byte payload take 13 bytes, and empty tags take 12.
constexpr int64_t kByteTagSize = kTagHeaderSize + 1;
constexpr int64_t kEmptyTagSize = kTagHeaderSize;

// Exactly 8 name bytes are written with no terminator; every name passed here has 8 characters.
bool WriteTagHeader(Platform::FileHandle file, const char* name, int64_t size) {
    return WriteBytes(file, name, 8) && WriteU32(file, static_cast<uint32_t>(size));
}

// The size field counts the 12-byte header plus the payload. A length of 0 skips the payload
// write, so a null payload is accepted.
bool WriteTag(Platform::FileHandle file, const char* name, const void* payload, int32_t length) {
    return WriteTagHeader(file, name, kTagHeaderSize + length) && (length == 0 || WriteBytes(file, payload, length));
}

// The text is stored without its NUL, so its length comes from strlen.
bool WriteTextTag(Platform::FileHandle file, const char* name, const char* text) {
    if (text == nullptr) return false;
    return WriteTag(file, name, text, static_cast<int32_t>(std::strlen(text)));
}

// Only the low byte of the value is stored.
bool WriteByteTag(Platform::FileHandle file, const char* name, int32_t value) {
    uint8_t byte = static_cast<uint8_t>(value);
    return WriteTag(file, name, &byte, 1);
}

// The level count as its ASCII digit: at most 9 levels.
int32_t LevelDigit(const CImage& encoded) { return '0' + encoded.mipLevels; }

bool HasMipChain(const CImage& encoded) { return encoded.mipLevels > 1; }
bool IsGrey(const CImage& given) { return given.format == L || given.format == LA; }
bool IsIndexed(const CImage& given) { return given.format == Indexed; }

// The index plane, rows top-down, one byte per pixel.
bool WriteIndexPlaneTag(const CImage& given, Platform::FileHandle file) {
    // For an Indexed image, GetRleSize counts 1 byte per pixel, which matches the 1 passed to
    // EncodeRle. Rows are kept top-down.
    int32_t size = GetRleSize(given);
    ByteBuffer encoded = AllocateBytes(size);
    if (!encoded) return false;
    EncodeRle(given.pixels.get(), encoded.get(), given.width, given.height, 1, false);
    return WriteTag(file, "psh_cidx", encoded.get(), size);
}

bool WritePaletteTags(const CImage& given, Platform::FileHandle file) {
    if (given.paletteCount < 0 || given.paletteCount > kMaxPaletteCount) return false;
    if (given.paletteCount > 0 && !given.palette) return false;
    // The "psh_ctbl" tag holds the palette bytes as given, in R, G, B order. It is written before
    // "psh_cidx", in the same order that GetPshTagSize sums them.
    return WriteTag(file, "psh_ctbl", given.palette.get(), given.paletteCount * 3) &&
           WriteIndexPlaneTag(given, file);
}

}  // namespace

int32_t GetPshTagSize(const CImage& encoded, const CImage& given, const ImageOptions& options) {
    // The sum starts with the "qx5t_psh" header and the "psh_pver" tag, which is always present.
    // For a grey image with no mip chain and no ETC1 format, the size is 12 + 15 + 12 = 39.
    int64_t size = kTagHeaderSize + kPverTagSize;
    if (HasMipChain(encoded)) size += kByteTagSize;
    if (IsETC1Format(options.format)) size += kByteTagSize;
    if (IsGrey(given)) size += kEmptyTagSize;
    if (IsIndexed(given)) {
        int32_t indexBytes = GetRleSize(given);
        if (indexBytes == 0) return 0;
        // The sum adds the "psh_ctbl" header, 3 bytes per palette entry, the "psh_cidx" header and
        // the RLE bytes. For a 16-entry palette with 100 index bytes, this adds 12 + 48 + 12 + 100
        // = 172.
        size += kTagHeaderSize + 3 * static_cast<int64_t>(given.paletteCount) + kTagHeaderSize + indexBytes;
    }
    return size > kMaxByteCount ? 0 : static_cast<int32_t>(size);
}

bool WritePshTag(const CImage& encoded, const CImage& given, Platform::FileHandle file, const ImageOptions& options) {
    int32_t size = GetPshTagSize(encoded, given, options);
    if (size == 0) return false;
    // The writes stop at the first failure, and anything already written stays in the file.
    return WriteTagHeader(file, "qx5t_psh", size) &&
           WriteTextTag(file, "psh_pver", kPshVersion) &&
           (!HasMipChain(encoded) || WriteByteTag(file, "psh_gmip", LevelDigit(encoded))) &&
           (!IsETC1Format(options.format) || WriteByteTag(file, "psh_etco", options.etcQuality)) &&
           (!IsGrey(given) || WriteTag(file, "psh_gray", nullptr, 0)) &&
           (!IsIndexed(given) || WritePaletteTags(given, file));
}

bool WriteTags(const CImage& encoded, const CImage& given, Platform::FileHandle file, const ImageOptions* options,
               const uint8_t* textureData) {
    // With no options, or no texture format named, nothing is written and the call returns true.
    if (!IsTextureFormatRequested(options)) return true;
    if (file.IsNull() || textureData == nullptr) return false;
    // The texture payload size is derived from the level-0 width and height, the level count and
    // the format.
    int32_t dataSize = GetTextureDataSize(encoded.mipWidth[0], encoded.mipHeight[0], encoded.mipLevels, options->format);
    if (dataSize <= 0) return false;
    const ColorCorrection correction = options->colorCorrection;
    // The tag order is format name, optional mip count, texture data, generator name and version,
    // the psh block, then the end tag.
    return WriteTextTag(file, "qx5t_tfm", GetTextureFormatName(options->format)) &&
           (!HasMipChain(encoded) || WriteByteTag(file, "qx5t_mps", LevelDigit(encoded))) &&
           WriteTag(file, "qx5t_txd", textureData, dataSize) &&
           WriteTextTag(file, "qx5t_gnm", kGeneratorName) && WriteTextTag(file, "qx5t_gvr", kGeneratorVersion) &&
           WritePshTag(encoded, given, file, *options) && WriteTag(file, "qx5t_end", nullptr, 0) &&
           // After the end tag: the correction's name.
           (correction == NONE || WriteTextTag(file, "jx5t_cct", GetColorCorrectionName(correction)));
}

}  // namespace ImageLib
