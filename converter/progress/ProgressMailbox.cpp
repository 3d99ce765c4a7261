/*
 * Keeps one letter under lock_, which each Leave overwrites. told_ allows one wake of the reader
 * per letter until Take empties the box. lastTold_ spaces wakes at least kProgressMailInterval
 * apart.
 */
#include "converter/progress/ProgressMailbox.h"

#include <cstdio>

namespace Converter {

bool ProgressMailbox::Leave(const char* text, std::optional<int32_t> position, MailClock::time_point now) {
    std::lock_guard<std::mutex> guard(lock_);
    waiting_.hasText = true;
    std::snprintf(waiting_.text, sizeof waiting_.text, "%s", text);
    // A line without a position keeps the earlier one.
    if (position) waiting_.position = position;
    // Told at 0 ms, a line at 30 ms waits; one at 60 ms is told unless the reader still has not
    // taken the earlier letter.
    if (lastTold_ && now - *lastTold_ < kProgressMailInterval) return false;
    return TellLocked(now);
}

bool ProgressMailbox::TellWaiting(MailClock::time_point now) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!waiting_.hasText && !waiting_.position) return false;
    return TellLocked(now);
}

bool ProgressMailbox::TellLocked(MailClock::time_point now) {
    // told_ stays set until Take, so a second telling before then returns false.
    if (told_) return false;
    told_ = true;
    lastTold_ = now;
    return true;
}

void ProgressMailbox::DropText() {
    std::lock_guard<std::mutex> guard(lock_);
    waiting_.hasText = false;
}

ProgressLetter ProgressMailbox::Take() {
    std::lock_guard<std::mutex> guard(lock_);
    ProgressLetter letter = waiting_;
    waiting_ = ProgressLetter{};
    told_ = false;
    return letter;
}

void ProgressMailbox::Reset() {
    std::lock_guard<std::mutex> guard(lock_);
    waiting_ = ProgressLetter{};
    told_ = false;
    // Forgetting lastTold_ lets the next window's first line be told at once.
    lastTold_.reset();
}

}  // namespace Converter
