/*
 * Moves pixels between ImageLib images and the image host's FormatRecord. On open,
 * ReadHeaderFromFile tells the host a document's mode, size, planes and palette from the file's
 * header, and ReadPixelsFromFile, called after it, reads the pixels and hands them over;
 * ReadHostImage goes the other way, building an image from the host's document. Every transfer is
 * one call of the host's advanceState with the whole image described as one interleaved rectangle.
 */
#include "plugin/HostPixelTransfer.h"

#include <algorithm>

namespace FormatPlugin {

using namespace PluginHost;

namespace {

// The host's sizes and rectangle sides are 16-bit, so no side may pass INT16_MAX.
constexpr int32_t kLargestSide = INT16_MAX;

// Describes the image's whole pixel buffer to the host as one rectangle with
// every plane interleaved.
void DescribeWholeImage(const ImageLib::CImage& image, FormatRecord& record) {
    const int32_t bytesPerPixel = ImageLib::GetBytesPerPixel(image.format);
    record.data = image.pixels.get();
    record.colBytes = static_cast<int16_t>(bytesPerPixel);
    // Planes lie side by side within each pixel: a 100-pixel-wide RGB image gives colBytes 3,
    // rowBytes 300 and planes 0 to 2.
    record.rowBytes = image.width * bytesPerPixel;
    record.planeBytes = 1;
    record.loPlane = 0;
    record.hiPlane = static_cast<int16_t>(bytesPerPixel - 1);
    record.theRect = HostRect{0, 0, static_cast<int16_t>(image.height), static_cast<int16_t>(image.width)};
}

int16_t TransferWholeImage(const ImageLib::CImage& image, FormatRecord& record) {
    DescribeWholeImage(image, record);
    int16_t advanced = record.advanceState();
    // Cleared so the record keeps no pointer into the image's pixels once the host has taken or
    // filled them.
    record.data = nullptr;
    return advanced;
}

int32_t CountAlphaChannels(const FormatRecord& record) {
    // Alpha channels form a linked list; a record without document info counts as having none.
    if (record.documentInfo == nullptr) return 0;
    int32_t count = 0;
    for (const ReadChannelDesc* channel = record.documentInfo->alphaChannels; channel != nullptr;
         channel = channel->next) {
        ++count;
    }
    return count;
}

// The CImage layout of a document of the host: its format and, when its first
// alpha channel is taken, the plane that channel fills. Format None when the
// image model has no layout for it.
struct DocumentLayout {
    int32_t format = ImageLib::None;
    int32_t alphaPlane = -1;
};

// With any alpha channel, grey becomes LA with alpha in plane 1 and RGB becomes RGBA with alpha in
// plane 3; indexed has no alpha plane, and other host modes get None.
DocumentLayout LayoutOfDocument(const FormatRecord& record, int32_t alphaCount) {
    switch (record.imageMode) {
        case plugInModeGrayScale:
            return alphaCount > 0 ? DocumentLayout{ImageLib::LA, 1} : DocumentLayout{ImageLib::L, -1};
        case plugInModeIndexedColor: return DocumentLayout{ImageLib::Indexed, -1};
        case plugInModeRGBColor:
            return alphaCount > 0 ? DocumentLayout{ImageLib::RGBA, 3} : DocumentLayout{ImageLib::RGB, -1};
        default: return DocumentLayout{};
    }
}

}  // namespace

int16_t ImageModeOfFormat(const ImageLib::CImage* image) {
    if (image == nullptr) return -1;
    switch (image->format) {
        case ImageLib::L:
        case ImageLib::LA: return plugInModeGrayScale;
        case ImageLib::RGB:
        case ImageLib::RGBA: return plugInModeRGBColor;
        case ImageLib::Indexed: return plugInModeIndexedColor;
        default: return -1;
    }
}

int16_t ReadHeaderFromFile(ImageLib::CImage* image, FormatRecord* record) {
    if (image == nullptr || record == nullptr) return formatBadParameters;
    // The host sizes its document by what it is told here: a header that promises
    // more pixels than the file holds is refused before it can make the host allocate.
    if (!image->ReadHeader(record->dataFork) || !image->HoldsPixelData(record->dataFork)) return formatCannotRead;
    const int16_t mode = ImageModeOfFormat(image);
    if (mode < 0 || image->width > kLargestSide || image->height > kLargestSide) return formatCannotRead;

    record->imageMode = mode;
    record->imageSize = HostPoint{static_cast<int16_t>(image->height), static_cast<int16_t>(image->width)};
    record->depth = 8;
    record->planes = static_cast<int16_t>(ImageLib::GetBytesPerPixel(image->format));
    record->openedFileFlags = 0;
    record->openedFileHints = 0;
    // A negative palette count gives no colours and one above kLookUpTableSize is cut to it; the
    // palette holds red, green and blue bytes for each entry.
    const int32_t colours = std::clamp(image->paletteCount, 0, kLookUpTableSize);
    record->lutCount = static_cast<int16_t>(colours);
    if (image->palette != nullptr) {
        for (int32_t i = 0; i < colours; ++i) {
            record->redLUT[i] = image->palette[3 * i];
            record->greenLUT[i] = image->palette[3 * i + 1];
            record->blueLUT[i] = image->palette[3 * i + 2];
        }
    }
    return noErr;
}

int16_t ReadPixelsFromFile(ImageLib::CImage* image, FormatRecord* record) {
    if (image == nullptr || record == nullptr) return formatBadParameters;
    if (!image->Read(record->dataFork)) return formatCannotRead;
    // The host sized its document by what the header said; a file changed since
    // then would hand it a rectangle of another size.
    const bool unchanged = ImageModeOfFormat(image) == record->imageMode && image->width == record->imageSize.h &&
                           image->height == record->imageSize.v &&
                           ImageLib::GetBytesPerPixel(image->format) == record->planes;
    // A missing pixel buffer is refused before anything is described to the host.
    if (!unchanged || image->pixels == nullptr) return formatCannotRead;
    return TransferWholeImage(*image, *record);
}

int16_t ReadHostImage(ImageLib::CImage* image, FormatRecord* record) {
    if (image == nullptr || record == nullptr) return formatBadParameters;
    const int32_t alphaCount = CountAlphaChannels(*record);
    const DocumentLayout layout = LayoutOfDocument(*record, alphaCount);
    if (layout.format == ImageLib::None) return formatBadParameters;

    const int32_t width = record->imageSize.h;
    const int32_t height = record->imageSize.v;
    const int32_t paletteEntries = layout.format == ImageLib::Indexed ? record->lutCount : 0;
    // The host's alpha channels follow its colour planes: 5 planes with 2 alpha channels put the
    // first alpha in plane 3, matching RGB's 3 colour planes. This uses the host's plane count
    // before it is rewritten below.
    const int32_t firstAlpha = record->planes - alphaCount;
    const int32_t colourPlanes = ImageLib::GetBytesPerPixel(layout.format) - (layout.alphaPlane >= 0 ? 1 : 0);
    // An indexed document needs at least one palette entry and at most kMaxPaletteCount; a failed
    // Create is reported as memFullErr.
    const bool shapeTaken = width >= 1 && height >= 1 && paletteEntries <= ImageLib::kMaxPaletteCount &&
                            (layout.format != ImageLib::Indexed || paletteEntries >= 1) && firstAlpha >= colourPlanes;
    if (!shapeTaken) return formatBadParameters;
    if (!image->Create(layout.format, width, height, paletteEntries, 0, 0, 0)) return memFullErr;

    // Only the first alpha channel is taken: planeMap sends the image's alpha plane to it, and
    // planes is cut to the image's own count so the host fills nothing beyond it.
    if (layout.alphaPlane >= 0) record->planeMap[layout.alphaPlane] = static_cast<int16_t>(firstAlpha);
    record->planes = static_cast<int16_t>(ImageLib::GetBytesPerPixel(layout.format));
    const int16_t advanced = TransferWholeImage(*image, *record);
    // The palette is copied after the transfer, from the host's look-up tables.
    if (image->palette != nullptr) {
        for (int32_t i = 0; i < paletteEntries; ++i) {
            image->palette[3 * i] = record->redLUT[i];
            image->palette[3 * i + 1] = record->greenLUT[i];
            image->palette[3 * i + 2] = record->blueLUT[i];
        }
    }
    return advanced;
}

}  // namespace FormatPlugin
