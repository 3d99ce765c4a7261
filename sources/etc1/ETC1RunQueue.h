// Runs of blocks that wait to be compressed, passed from the driver's thread to
// the workers of the pool. Waiting threads sleep: a worker until a run is ready
// or the queue is closed, the driver until enough run buffers are free again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "etc1/ETC1Methods.h"

namespace ETC1Encoder {

inline constexpr int32_t kETC1MaxRunBlocks = 128;

// One block to compress, and where its two words go (low word, then high word).
struct ETC1Job {
    uint8_t block[kETC1BlockBytes];
    uint32_t* output;
    uint64_t key;
    uint64_t hash;
};

struct ETC1Run {
    int32_t count = 0;
    ETC1Job jobs[kETC1MaxRunBlocks];
};

class ETC1RunQueue {
public:
    ETC1RunQueue() = default;
    ETC1RunQueue(const ETC1RunQueue&) = delete;
    ETC1RunQueue& operator=(const ETC1RunQueue&) = delete;

    // Room for `workers` runs on workers and as many again ready or being
    // filled; false when that memory is not to be had.
    bool Allocate(int32_t workers);

    // The driver's side: an empty run to fill, waiting while every run buffer
    // is in use; then the filled run, ready for the next free worker.
    ETC1Run& EmptyRun();
    void Publish(ETC1Run& run);

    // The workers' side: the oldest ready run, or null once the queue is closed
    // and empty; then the run back, compressed.
    ETC1Run* ReadyRun();
    void Release(ETC1Run& run);

    // Takes no more runs; workers end when the ready ones are taken.
    void Close();

private:
    std::unique_ptr<ETC1Run[]> runs_;
    std::unique_ptr<ETC1Run*[]> ready_;  // a ring, oldest at readyFirst_
    std::unique_ptr<ETC1Run*[]> free_;   // a stack
    int32_t capacity_ = 0;
    int32_t readyFirst_ = 0;
    int32_t readyCount_ = 0;
    int32_t freeCount_ = 0;
    int32_t driverWakesAt_ = 1;  // free runs that wake a waiting driver
    bool driverWaits_ = false;
    int32_t workersWaiting_ = 0;
    bool closed_ = false;
    std::mutex lock_;
    std::condition_variable runReady_;
    std::condition_variable runsFree_;
};

}  // namespace ETC1Encoder
