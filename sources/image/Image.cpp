/*
 * Manages the buffers of CImage and reads pixels out of them. AllocateBytes gives zero-filled
 * buffers by default, and from 2 MiB up it aligns them to huge pages. SetInfo records the geometry
 * after Clear, and AllocateBuffers then sizes the pixel, palette and mip chain buffers from it;
 * Create runs both in that order. Mip levels lie back to back in mipChain from level 0, so a
 * level's offset is the sum of the sizes before it. The file methods of the base class only fail;
 * the path helpers open a file, call the virtual method and close the file again.
 */
#include "image/Image.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <new>

#include "image/SizeMath.h"
#include "platform/Memory.h"

namespace ImageLib {

namespace {
// From this size on a buffer sits on huge pages: a few faults for the
// megabytes of an image rather than one for every 4 KiB.
constexpr size_t kHugePage = size_t{2} << 20;
}  // namespace

// std::free releases both calloc/malloc blocks and aligned_alloc blocks, so one deleter serves
// both allocation paths of AllocateBytes.
void ByteBufferRelease::operator()(uint8_t* bytes) const { std::free(bytes); }

ByteBuffer AllocateBytes(int64_t size, BufferFill fill) {
    // A size of zero, a negative size, or one above kMaxByteCount gives null, so a size that went
    // wrong upstream never yields a short buffer.
    if (size < 1 || size > kMaxByteCount) return nullptr;
    const auto bytes = static_cast<size_t>(size);
    const bool zeroed = fill == BufferFill::Zeroed;
    if (bytes < kHugePage) {
        return ByteBuffer(static_cast<uint8_t*>(zeroed ? std::calloc(bytes, 1) : std::malloc(bytes)));
    }
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up to
    // whole 2 MiB pages: 3 MiB becomes (3 + 2 - 1) / 2 = 2 pages, 4 MiB.
    const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    auto* buffer = static_cast<uint8_t*>(std::aligned_alloc(kHugePage, whole));
    if (buffer == nullptr) return nullptr;
    Platform::AdviseHugePages(buffer, whole);
    // Only the requested bytes are zeroed; the rounding tail past them is never handed out.
    if (zeroed) std::memset(buffer, 0, bytes);
    return ByteBuffer(buffer);
}

// The options are ignored here; None stands for the image's own format.
int32_t CImage::GetImageSize(int32_t imageFormat, const ImageOptions*) const {
    return GetImageByteSize(imageFormat == None ? format : imageFormat, width, height);
}

bool CImage::Read(Platform::FileHandle) { return false; }
bool CImage::Load(const char*) { return false; }
bool CImage::ReadHeader(Platform::FileHandle) { return false; }
bool CImage::LoadHeader(const char*) { return false; }
bool CImage::ReadBody(Platform::FileHandle) { return false; }
bool CImage::Write(Platform::FileHandle, const ImageOptions*) { return false; }
bool CImage::Save(const char*, const ImageOptions*) { return false; }
bool CImage::HoldsPixelData(Platform::FileHandle) { return false; }

// The file is closed whatever Read returns, so a failed read leaves no handle open.
bool CImage::LoadFromPath(const char* path) {
    Platform::FileHandle file = Platform::OpenFileForReading(path);
    if (!file.IsOpen()) return false;
    bool result = Read(file);
    Platform::CloseFile(file);
    return result;
}

bool CImage::LoadHeaderFromPath(const char* path) {
    Platform::FileHandle file = Platform::OpenFileForReading(path);
    if (!file.IsOpen()) return false;
    bool result = ReadHeader(file);
    Platform::CloseFile(file);
    return result;
}

// The options argument is dropped here whatever it holds.
bool CImage::SaveToPath(const char* path, const ImageOptions*) {
    Platform::FileHandle file = Platform::CreateOrTruncateFile(path);
    if (!file.IsOpen()) return false;
    // The path form writes plain pixels: only SaveImage hands options to a writer.
    bool result = Write(file, nullptr);
    Platform::CloseFile(file);
    return result;
}

void CImage::Clear() {
    pixels.reset();
    palette.reset();
    mipChain.reset();
    format = None;
    width = height = paletteCount = mipLevels = 0;
    std::fill(std::begin(mipWidth), std::end(mipWidth), 0);
    std::fill(std::begin(mipHeight), std::end(mipHeight), 0);
}

bool CImage::SetInfo(int32_t imageFormat, int32_t imageWidth, int32_t imageHeight, int32_t colours,
                     int32_t levelCount, int32_t mipWidth0, int32_t mipHeight0) {
    // Clear runs before the checks, so a refused call leaves an empty image rather than the old
    // one.
    Clear();
    if (imageFormat == None || imageWidth < 1 || imageHeight < 1) return false;
    if (levelCount < 0 || levelCount > kMaxMipLevels) return false;
    if (levelCount > 0 && (mipWidth0 == 0 || mipHeight0 == 0)) return false;
    width = imageWidth;
    height = imageHeight;
    paletteCount = colours;
    format = imageFormat;
    mipLevels = levelCount;
    mipWidth[0] = mipWidth0;
    mipHeight[0] = mipHeight0;
    // Each level halves the previous one with integer division: a level 0 width of 100 gives 50,
    // 25, 12. Slots past levelCount keep the zeros that Clear left.
    for (int32_t i = 1; i < mipLevels; ++i) {
        mipWidth[i] = mipWidth[i - 1] / 2;
        mipHeight[i] = mipHeight[i - 1] / 2;
    }
    return true;
}

bool CImage::Create(int32_t imageFormat, int32_t imageWidth, int32_t imageHeight, int32_t colours,
                    int32_t levelCount, int32_t mipWidth0, int32_t mipHeight0) {
    return SetInfo(imageFormat, imageWidth, imageHeight, colours, levelCount, mipWidth0, mipHeight0) &&
           AllocateBuffers();
}

// Buffers are made in this order, and a failure keeps the ones already made; the palette is
// skipped when paletteCount is 0.
bool CImage::AllocateBuffers() {
    if (!AllocatePixels()) return false;
    if (paletteCount != 0 && !AllocatePalette()) return false;
    return AllocateMipChain();
}

bool CImage::AllocatePixels() {
    // An existing buffer is kept as it is, even if the geometry has changed since it was
    // allocated.
    if (pixels) return true;
    pixels = AllocateBytes(GetImageSize(None, nullptr));
    return pixels != nullptr;
}

bool CImage::AllocatePalette() {
    if (paletteCount == 0 || palette) return true;
    if (paletteCount < 0 || paletteCount > kMaxPaletteCount) return false;
    // The buffer always holds 256 entries of 3 bytes. Entries past paletteCount stay zero, so
    // indices beyond the used ones read black.
    palette = AllocateBytes(kMaxPaletteCount * 3);
    return palette != nullptr;
}

bool CImage::SetMipLevels(int32_t levelCount, int32_t mipWidth0, int32_t mipHeight0) {
    // A count outside 0 to 9 is refused before anything is stored, so the level
    // arrays are never indexed past their end.
    if (levelCount < 0 || levelCount > kMaxMipLevels) return false;
    mipLevels = levelCount;
    mipWidth[0] = mipWidth0;
    mipHeight[0] = mipHeight0;
    // Unlike SetInfo, this loop goes over all nine slots and zeroes those past levelCount, so
    // sizes left from an earlier, longer chain do not survive.
    for (int32_t i = 1; i < kMaxMipLevels; ++i) {
        bool present = levelCount >= i + 1;
        mipWidth[i] = present ? mipWidth[i - 1] / 2 : 0;
        mipHeight[i] = present ? mipHeight[i - 1] / 2 : 0;
    }
    return AllocateMipChain();
}

bool CImage::AllocateMipChain() {
    // The old chain is dropped first, so after any failure below mipChain is null.
    mipChain.reset();
    if (mipLevels == 0) return true;
    if (mipLevels < 0 || mipLevels > kMaxMipLevels) return false;
    int32_t size = GetMipImageSize(-1, None);
    // A total of 0 means either no data or a sum past kMaxByteCount, and both are refused.
    if (size < 1) return false;
    mipChain = AllocateBytes(size);
    return mipChain != nullptr;
}

void CImage::CopyFrom(const CImage& source, int32_t requested) {
    Clear();
    width = source.width;
    height = source.height;
    mipLevels = source.mipLevels;
    std::copy(std::begin(source.mipWidth), std::end(source.mipWidth), std::begin(mipWidth));
    std::copy(std::begin(source.mipHeight), std::end(source.mipHeight), std::begin(mipHeight));

    // A request for None, for Indexed or for the source's own format is a plain copy that keeps
    // the palette. Any other format converts the pixels and drops the palette.
    bool convert = requested != None && requested != Indexed && requested != source.format;
    format = convert ? requested : source.format;
    paletteCount = convert ? 0 : source.paletteCount;

    if (source.pixels) {
        // GetImageSize(None) uses the format just set, so the buffer has the target's size.
        int32_t size = GetImageSize(None, nullptr);
        pixels = AllocateBytes(size);
        if (pixels && convert) {
            // The conversion result is ignored; on failure the pixels stay zero-filled.
            source.GetPixels(pixels.get(), size, requested);
        } else if (pixels) {
            std::memcpy(pixels.get(), source.pixels.get(), static_cast<size_t>(size));
        }
    }
    if (!convert && source.palette && paletteCount >= 1 && paletteCount <= kMaxPaletteCount) {
        palette = AllocateBytes(kMaxPaletteCount * 3);
        // Only the used entries are copied; the rest of the 256 stay zero.
        if (palette) std::memcpy(palette.get(), source.palette.get(), static_cast<size_t>(paletteCount) * 3);
    }
    // AllocateMipChain sizes the chain from the new format and the mip sizes copied from the
    // source.
    if (source.mipChain && AllocateMipChain()) {
        int32_t size = GetMipImageSize(-1, None);
        if (convert) {
            source.GetMipImage(mipChain.get(), size, requested, -1);
        } else {
            std::memcpy(mipChain.get(), source.mipChain.get(), static_cast<size_t>(size));
        }
    }
}

bool CImage::GetPixels(uint8_t* destination, int32_t size, int32_t requested) const {
    if (destination == nullptr || !pixels || format == None) return false;
    int32_t target = requested == None ? format : requested;
    int32_t needed = GetImageByteSize(target, width, height);
    // needed is the size in the target format, so a conversion to a wider format needs the larger
    // buffer.
    if (needed < 1 || size < needed) return false;
    if (target == format) {
        std::memcpy(destination, pixels.get(), static_cast<size_t>(needed));
        return true;
    }
    return ConvertPixels(format, target, pixels.get(), destination, palette.get(), width, height);
}

int32_t CImage::MipLevelOffset(int32_t level) const {
    int64_t offset = 0;
    // The offsets of earlier levels are added up in the stored format. For RGB levels of 8x8 and
    // 4x4, level 2 starts at 192 + 48 = 240.
    for (int32_t i = 0; i < level; ++i) offset += GetImageByteSize(format, mipWidth[i], mipHeight[i]);
    return static_cast<int32_t>(offset);
}

bool CImage::GetMipImage(uint8_t* destination, int32_t size, int32_t requested, int32_t level) const {
    if (destination == nullptr || !mipChain || format == None || level >= mipLevels) return false;
    int32_t target = requested == None ? format : requested;
    // A negative level converts each level in turn. The destination advances by each level's size
    // in the target format, and the shrinking remainder lets each call check its own space.
    if (level < 0) {
        int64_t remaining = size;
        for (int32_t i = 0; i < mipLevels; ++i) {
            if (!GetMipImage(destination, static_cast<int32_t>(remaining), target, i)) return false;
            int32_t levelBytes = GetImageByteSize(target, mipWidth[i], mipHeight[i]);
            destination += levelBytes;
            remaining -= levelBytes;
        }
        return true;
    }
    int32_t needed = GetImageByteSize(target, mipWidth[level], mipHeight[level]);
    if (needed < 1 || size < needed) return false;
    return ConvertPixels(format, target, mipChain.get() + MipLevelOffset(level), destination, palette.get(),
                         mipWidth[level], mipHeight[level]);
}

int32_t CImage::GetMipImageSize(int32_t level, int32_t requested) const {
    int32_t target = requested == None ? format : requested;
    // A level at or past mipLevels has size 0.
    if (level >= 0) return level < mipLevels ? GetImageByteSize(target, mipWidth[level], mipHeight[level]) : 0;
    int64_t total = 0;
    for (int32_t i = 0; i < mipLevels && i < kMaxMipLevels; ++i) {
        total += GetImageByteSize(target, mipWidth[i], mipHeight[i]);
        // Any running total past kMaxByteCount gives 0, which AllocateMipChain refuses.
        if (total > kMaxByteCount) return 0;
    }
    return static_cast<int32_t>(total);
}

}  // namespace ImageLib
