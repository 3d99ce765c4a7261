// The worker pool of the cached ETC1 methods: one worker per processor (one more
// from three processors on), so that blocks are looked up and compressed on
// several threads while the driver's thread gathers and reports the next ones.
//
// A pool lives for one level. The driver collects its blocks into runs and
// publishes each full run to a queue; a free worker takes the oldest run whole,
// looks each block up in the result cache and, where it misses, compresses it
// and stores the result, then writes its two words into the driver's colour
// buffer. Runs
// are up to 128 blocks long, so that handing out costs little per block, and
// shorten towards the level's end, so that the last runs finish together.
// Idle workers, and a driver that finds every run buffer in use, sleep.
// ShutDown returns once every handed-out block has been written.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "etc1/ETC1Methods.h"
#include "etc1/ETC1RunQueue.h"
#include "platform/Threads.h"

namespace ETC1Encoder {

inline constexpr int32_t kETC1WorkerSlots = 32;

// Internal settings for tests: they force the worker count (-1 keeps the
// processor rule), make the threads of the slots in `refusedThreads` (bit i
// for slot i) fail to start, and cap the run length (-1 keeps the longest).
struct ETC1PoolTestSettings {
    int32_t workerCount = -1;
    uint32_t refusedThreads = 0;
    int32_t runBlocks = -1;
};
extern ETC1PoolTestSettings g_etc1PoolTestSettings;

// The worker count for a number of usable processors, at most 32.
int32_t ETC1WorkerCountForProcessors(int32_t processors);

struct ETC1Worker {
    Platform::Thread thread;
    ETC1RunQueue* queue = nullptr;
    ETC1BlockCompressor compressor = nullptr;
    uint8_t scratch[kETC1BlockBytes] = {};  // the compressor's, on this worker's thread
};

void ETC1WorkerThread(void* slot);

class ETC1WorkerPool {
public:
    ETC1WorkerPool() = default;
    ETC1WorkerPool(const ETC1WorkerPool&) = delete;
    ETC1WorkerPool& operator=(const ETC1WorkerPool&) = delete;
    ~ETC1WorkerPool() { ShutDown(); }

    // Starts the workers when the method is a cached one and at least two
    // worker threads could be started; otherwise the pool stays without workers
    // and the driver compresses every block itself.
    void Start(int32_t method, ETC1BlockCompressor compressor);

    bool HasWorkers() const { return workerCount_ > 0; }

    // Adds the block to the run being filled, and publishes the run when it is
    // long enough for the `blocksAfter` blocks that the level has after this
    // one; `output` receives the low and the high word by ShutDown. Only for a
    // pool with workers.
    void HandOut(const uint8_t* block, uint32_t* output, uint64_t key, uint64_t hash, int32_t blocksAfter);

    // Publishes the last run and ends every worker once the queue is empty.
    void ShutDown();

private:
    int32_t RunLength(int32_t blocksAfter) const;

    std::unique_ptr<std::array<ETC1Worker, kETC1WorkerSlots>> slots_;
    std::unique_ptr<ETC1RunQueue> queue_;
    ETC1Run* filling_ = nullptr;
    int32_t workerCount_ = 0;
    int32_t longestRun_ = kETC1MaxRunBlocks;
};

}  // namespace ETC1Encoder
