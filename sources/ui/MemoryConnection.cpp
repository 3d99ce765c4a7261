/*
 * Implements the memory display's connection. Screen size and work area come from MemoryDisplay's
 * constants, and native windows are numbers from a counter. Events sit in a mutex-guarded queue
 * that Inject fills from any thread and NextEvent empties in order on the window's thread.
 */
#include "ui/MemoryConnection.h"

#include "platform/Wake.h"
#include "ui/MemoryDisplay.h"

namespace WindowSystem {

RECT MemoryConnection::WorkArea() { return MemoryDisplay::kWorkArea; }

SIZE MemoryConnection::ScreenSize() {
    // With kScreen at {0, 0, 1280, 1024}, this gives 1280 x 1024.
    return SIZE{MemoryDisplay::kScreen.right - MemoryDisplay::kScreen.left,
                MemoryDisplay::kScreen.bottom - MemoryDisplay::kScreen.top};
}

// The counter is incremented before it is returned, so the first window is 1 and 0 never names a
// window.
NativeWindow MemoryConnection::CreateNativeWindow(const NativeWindowTraits&) { return ++next_; }

bool MemoryConnection::NextEvent(DisplayEvent& event) {
    std::lock_guard<std::mutex> guard(lock_);
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// Injected events set the thread's wake signal, so waiting for it is enough.
void MemoryConnection::WaitForEvents(const Platform::WakeSignal& wake, int timeoutMilliseconds) {
    // Only the wake signal's descriptor is watched; the timeout is passed through unchanged.
    const int descriptors[] = {wake.Descriptor()};
    Platform::WaitForReadable(descriptors, timeoutMilliseconds);
}

void MemoryConnection::Inject(const DisplayEvent& event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(event);
}

}  // namespace WindowSystem
