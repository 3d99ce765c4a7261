/*
 * Moves a fixed set of run buffers between one driver thread and the workers under one mutex.
 * After Allocate, each run cycles: EmptyRun pops it off the free stack, Publish appends it to the
 * ready ring, ReadyRun takes the oldest, and Release pushes it back. A notify is sent only when a
 * waiting flag or count shows a thread asleep.
 */
#include "etc1/ETC1RunQueue.h"

#include <algorithm>
#include <new>

namespace ETC1Encoder {

bool ETC1RunQueue::Allocate(int32_t workers) {
    // With 4 workers there are 9 runs, and a driver that emptied the stack waits until 2 are free.
    // The ring has as many slots as there are runs, so it cannot overflow.
    capacity_ = 2 * workers + 1;
    runs_.reset(new (std::nothrow) ETC1Run[static_cast<size_t>(capacity_)]);
    ready_.reset(new (std::nothrow) ETC1Run*[static_cast<size_t>(capacity_)]);
    free_.reset(new (std::nothrow) ETC1Run*[static_cast<size_t>(capacity_)]);
    if (!runs_ || !ready_ || !free_) return false;
    for (int32_t i = 0; i < capacity_; ++i) free_[static_cast<size_t>(i)] = &runs_[static_cast<size_t>(i)];
    freeCount_ = capacity_;
    // A driver that had to wait fills several runs before it waits again.
    driverWakesAt_ = std::max(1, workers / 2);
    return true;
}

ETC1Run& ETC1RunQueue::EmptyRun() {
    std::unique_lock<std::mutex> guard(lock_);
    if (freeCount_ == 0) {
        driverWaits_ = true;
        runsFree_.wait(guard, [this] { return freeCount_ >= driverWakesAt_; });
        driverWaits_ = false;
    }
    // Pops the most recently released run; count is reset because the run still holds its last
    // jobs.
    ETC1Run& run = *free_[static_cast<size_t>(--freeCount_)];
    run.count = 0;
    return run;
}

// The wakes come after the lock is let go, so that the woken thread does not
// find it still held.
void ETC1RunQueue::Publish(ETC1Run& run) {
    std::unique_lock<std::mutex> guard(lock_);
    ready_[static_cast<size_t>((readyFirst_ + readyCount_) % capacity_)] = &run;
    ++readyCount_;
    const bool wake = workersWaiting_ > 0;
    guard.unlock();
    if (wake) runReady_.notify_one();
}

ETC1Run* ETC1RunQueue::ReadyRun() {
    std::unique_lock<std::mutex> guard(lock_);
    if (readyCount_ == 0 && !closed_) {
        ++workersWaiting_;
        runReady_.wait(guard, [this] { return readyCount_ > 0 || closed_; });
        --workersWaiting_;
    }
    // After a wait, an empty ring means the queue was closed.
    if (readyCount_ == 0) return nullptr;
    ETC1Run* run = ready_[static_cast<size_t>(readyFirst_)];
    readyFirst_ = (readyFirst_ + 1) % capacity_;
    --readyCount_;
    return run;
}

void ETC1RunQueue::Release(ETC1Run& run) {
    std::unique_lock<std::mutex> guard(lock_);
    free_[static_cast<size_t>(freeCount_++)] = &run;
    const bool wake = driverWaits_ && freeCount_ >= driverWakesAt_;
    guard.unlock();
    if (wake) runsFree_.notify_one();
}

void ETC1RunQueue::Close() {
    std::lock_guard<std::mutex> guard(lock_);
    closed_ = true;
    runReady_.notify_all();
}

}  // namespace ETC1Encoder
