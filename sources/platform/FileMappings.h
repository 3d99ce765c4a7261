// Files seen as memory: the kernel's own cached pages of a file, shared by
// every process that maps it, read where they are touched.
#pragma once

#include <cstdint>

#include "platform/Files.h"

namespace Platform {

// Maps the first `length` bytes of the open file, read-only; null on failure.
// Touching the mapping beyond the file's end (or after another program cut the
// file short in place) ends the process with SIGBUS: map only files whose
// writers replace them whole rather than rewrite them.
const uint8_t* MapFileForReading(FileHandle file, int64_t length);

// Gives the mapping back; null is ignored.
void UnmapFile(const uint8_t* bytes, int64_t length);

}  // namespace Platform
