/*
 * Positional file input and output through pread and pwrite, in chunks of at most kMaxChunk bytes,
 * retried when a signal interrupts, plus an exclusive folder lock taken with flock.
 */
#include "platform/FileRanges.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

namespace Platform {
namespace {

// Linux moves at most this many bytes in one call.
constexpr int64_t kMaxChunk = 0x7ffff000;

}  // namespace

bool ReadFromFileAt(FileHandle file, int64_t offset, void* buffer, int64_t count, int64_t& done) {
    done = 0;
    if (!file.IsOpen()) return false;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (done < count) {
        // done is the running total, so a short read simply loops on for the rest at offset +
        // done.
        ssize_t got = ::pread(file.Descriptor(), bytes + done, static_cast<size_t>(std::min(count - done, kMaxChunk)),
                              offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        // A return of 0 means end of file. The function then returns true with done less than
        // count.
        if (got == 0) break;
        done += got;
    }
    return true;
}

bool WriteToFileAt(FileHandle file, int64_t offset, const void* data, int64_t count) {
    if (!file.IsOpen()) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    int64_t done = 0;
    while (done < count) {
        ssize_t put = ::pwrite(file.Descriptor(), bytes + done, static_cast<size_t>(std::min(count - done, kMaxChunk)),
                               offset + done);
        if (put < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, because the loop would otherwise repeat forever
        // without progress.
        if (put <= 0) return false;
        done += put;
    }
    return true;
}

FileHandle LockFolder(const char* path) {
    if (path == nullptr) return FileHandle::Invalid();
    int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FileHandle::Invalid();
    int locked = 0;
    // The loop retries flock while a signal interrupts the wait. Any other error leaves locked
    // non-zero.
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        ::close(fd);
        return FileHandle::Invalid();
    }
    return FileHandle::FromDescriptor(fd);
}

}  // namespace Platform
