/*
 * Maps a file read-only with mmap and releases the mapping with munmap. A closed handle or a
 * non-positive length gives null without any call, and UnmapFile needs the length used to map.
 */
#include "platform/FileMappings.h"

#include <sys/mman.h>

namespace Platform {

const uint8_t* MapFileForReading(FileHandle file, int64_t length) {
    if (!file.IsOpen() || length <= 0) return nullptr;
    void* bytes = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, file.Descriptor(), 0);
    return bytes == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(bytes);
}

void UnmapFile(const uint8_t* bytes, int64_t length) {
    if (bytes != nullptr) ::munmap(const_cast<uint8_t*>(bytes), static_cast<size_t>(length));
}

}  // namespace Platform
