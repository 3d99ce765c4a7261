// Opens any bytes through the plug-in's entry as the image editor would, with a
// host of its own: ReadPrepare, ReadStart and, once a header is taken,
// ReadContinue (for a document the host would allocate) and ReadFinish. Built
// once for each configuration.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzFile.h"
#include "plugin/host/FormatHost.h"

extern "C" void PluginMain(int16_t selector, PluginHost::FormatRecord* record, intptr_t* data, int16_t* result);

namespace {

using namespace PluginHost;

// The most pixel bytes a document may hold per byte of its file: an RLE packet
// of three bytes gives 128 RGB pixels from 16-bit values. A header that promises
// more has not been checked against the file.
constexpr int64_t kMostDocumentBytesPerFileByte = 128;
// Larger documents are not allocated, as a host short of memory would refuse them.
constexpr int64_t kMostDocumentBytes = int64_t{1} << 26;

struct HandleBlock {
    int32_t size;
    std::unique_ptr<uint8_t[]> bytes;
};

HandleBlock* BlockOf(Handle handle) { return reinterpret_cast<HandleBlock*>(handle); }

Handle NewHandle(int32_t size) {
    if (size < 0) return 0;
    return reinterpret_cast<Handle>(new HandleBlock{size, std::make_unique<uint8_t[]>(static_cast<size_t>(size))});
}

HandleProcs handleProcs = {
    NewHandle,
    [](Handle handle) { delete BlockOf(handle); },
    [](Handle handle) { return BlockOf(handle)->size; },
    [](Handle handle, bool) { return static_cast<void*>(BlockOf(handle)->bytes.get()); },
    [](Handle) {},
};

// The document that ReadStart described, filled by the pixel transfer.
struct OpenDocument {
    const FormatRecord* record = nullptr;
    std::vector<uint8_t> pixels;
};
OpenDocument document;

int64_t DocumentBytes(const FormatRecord& record) {
    return int64_t{record.imageSize.h} * record.imageSize.v * record.planes;
}

// The transfer must describe the whole document, interleaved; every byte is copied.
int16_t TakePixels() {
    const FormatRecord& record = *document.record;
    const int32_t planes = record.planes;
    const bool wholeDocument = record.data != nullptr && record.theRect.top == 0 && record.theRect.left == 0 &&
                               record.theRect.bottom == record.imageSize.v &&
                               record.theRect.right == record.imageSize.h && record.colBytes == planes &&
                               record.rowBytes == record.imageSize.h * planes && record.planeBytes == 1 &&
                               record.loPlane == 0 && record.hiPlane == planes - 1;
    if (!wholeDocument) __builtin_trap();
    const auto* bytes = static_cast<const uint8_t*>(record.data);
    document.pixels.assign(bytes, bytes + DocumentBytes(record));
    return noErr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FormatRecord record;
    record.handleProcs = &handleProcs;
    record.advanceState = TakePixels;
    record.dataFork = OpenFuzzInputAsFile(data, size);
    document.record = &record;
    intptr_t globals = 0;
    auto call = [&](int16_t selector) {
        int16_t result = noErr;
        PluginMain(selector, &record, &globals, &result);
        return result;
    };

    if (call(formatSelectorReadPrepare) == noErr && call(formatSelectorReadStart) == noErr) {
        const int64_t documentBytes = DocumentBytes(record);
        if (documentBytes < 1 || documentBytes > kMostDocumentBytesPerFileByte * static_cast<int64_t>(size)) {
            __builtin_trap();
        }
        if (documentBytes <= kMostDocumentBytes) call(formatSelectorReadContinue);
        call(formatSelectorReadFinish);
    }
    if (globals != 0) handleProcs.disposeProc(globals);
    Platform::CloseFile(record.dataFork);
    return 0;
}
