/*
 * Runs a pool of worker threads for one cached compression method, each thread looping over runs
 * from a shared ETC1RunQueue. Start sizes the pool from the process affinity or the test settings,
 * allocates the slots and the queue, and starts the threads. HandOut copies each block into the
 * run being filled and publishes the run at the current run length. ShutDown publishes the partial
 * run, closes the queue, joins every started thread and frees everything, so Start can be called
 * again.
 */
#include "etc1/ETC1WorkerPool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "etc1/ETC1Cache.h"
#include "etc1/ETC1Methods.h"
#include "platform/Processors.h"

namespace ETC1Encoder {

ETC1PoolTestSettings g_etc1PoolTestSettings;

namespace {

int32_t DecideWorkerCount() {
    if (g_etc1PoolTestSettings.workerCount >= 0) return std::min(g_etc1PoolTestSettings.workerCount, kETC1WorkerSlots);
    uint32_t mask = 0;
    // No affinity mask gives 0 workers, so Start leaves the pool empty.
    if (!Platform::GetProcessAffinityMask32(mask)) return 0;
    return ETC1WorkerCountForProcessors(std::popcount(mask));
}

int32_t DecideLongestRun() {
    const int32_t forced = g_etc1PoolTestSettings.runBlocks;
    return forced > 0 ? std::min(forced, kETC1MaxRunBlocks) : kETC1MaxRunBlocks;
}

bool StartWorkerThread(ETC1Worker& slot, int32_t slotIndex) {
    if ((g_etc1PoolTestSettings.refusedThreads >> slotIndex & 1) != 0) return false;
    return slot.thread.Start(ETC1WorkerThread, &slot, Platform::ThreadPriority::BelowNormal);
}

void CompressRun(ETC1Worker& slot, const ETC1Run& run) {
    for (int32_t i = 0; i < run.count; ++i) {
        const ETC1Job& job = run.jobs[i];
        uint32_t high = 0;
        uint32_t low = 0;
        if (!LookUpETC1Block(job.key, job.hash, high, low)) {
            slot.compressor(job.block, slot.scratch, high, low);
            StoreETC1Block(job.key, job.hash, high, low);
        }
        job.output[0] = low;
        job.output[1] = high;
    }
}

}  // namespace

int32_t ETC1WorkerCountForProcessors(int32_t processors) {
    // Four processors give 5 workers, two give 2, and forty are capped at 32.
    int32_t count = processors >= 3 ? processors + 1 : processors;
    return std::min(count, kETC1WorkerSlots);
}

void ETC1WorkerThread(void* slotPointer) {
    auto& slot = *static_cast<ETC1Worker*>(slotPointer);
    // Ends when ReadyRun returns null, once the queue is closed and drained.
    while (ETC1Run* run = slot.queue->ReadyRun()) {
        CompressRun(slot, *run);
        slot.queue->Release(*run);
    }
}

void ETC1WorkerPool::Start(int32_t method, ETC1BlockCompressor compressor) {
    ShutDown();
    int32_t count = DecideWorkerCount();
    const ETC1Method* entry = FindETC1Method(method);
    if (count < 2 || entry == nullptr || !entry->cached) return;
    // Without memory for the slots and runs the driver compresses in place.
    slots_.reset(new (std::nothrow) std::array<ETC1Worker, kETC1WorkerSlots>());
    queue_.reset(new (std::nothrow) ETC1RunQueue());
    if (!slots_ || !queue_ || !queue_->Allocate(count)) {
        slots_.reset();
        queue_.reset();
        return;
    }
    longestRun_ = DecideLongestRun();
    for (int32_t i = 0; i < count; ++i) {
        ETC1Worker& slot = (*slots_)[static_cast<size_t>(i)];
        slot.queue = queue_.get();
        slot.compressor = compressor;
        // A slot without a thread takes no runs; the others share them.
        if (StartWorkerThread(slot, i)) ++workerCount_;
    }
    // One worker alone would only make the driver wait for it.
    if (workerCount_ < 2) ShutDown();
}

int32_t ETC1WorkerPool::RunLength(int32_t blocksAfter) const {
    // With 4 workers and 1000 blocks left this gives 1000 / 8 = 125; with 5 left, 0 is raised to
    // 1. Needs workerCount_ above zero.
    return std::clamp(blocksAfter / (2 * workerCount_), 1, longestRun_);
}

void ETC1WorkerPool::HandOut(const uint8_t* block, uint32_t* output, uint64_t key, uint64_t hash,
                             int32_t blocksAfter) {
    if (filling_ == nullptr) filling_ = &queue_->EmptyRun();
    // count never passes longestRun_, which is at most 128, since the run is published as soon as
    // it reaches the current length.
    ETC1Job& job = filling_->jobs[filling_->count++];
    std::memcpy(job.block, block, kETC1BlockBytes);
    job.output = output;
    job.key = key;
    job.hash = hash;
    if (filling_->count < RunLength(blocksAfter)) return;
    queue_->Publish(*filling_);
    filling_ = nullptr;
}

void ETC1WorkerPool::ShutDown() {
    if (!queue_) return;
    // The partial run goes out before Close, so the workers compress it before they end.
    if (filling_ != nullptr) queue_->Publish(*filling_);
    filling_ = nullptr;
    queue_->Close();
    for (ETC1Worker& slot : *slots_) {
        if (slot.thread.IsStarted()) slot.thread.Join();
    }
    workerCount_ = 0;
    // Freed only after the joins, since each thread holds pointers into the queue and into its
    // slot.
    queue_.reset();
    slots_.reset();
}

}  // namespace ETC1Encoder
