/*
 * Keeps an open-addressed, linearly probed hash table of cache entries keyed by a 32-bit index.
 * Each slot stores index + 1, so that zero can mark a free slot. Find and FindOrAdd both start at
 * Home and walk through Probe. FindOrAdd first calls Reserve, which rehashes into a larger power
 * of two before the table passes three quarters full, so Probe always meets a free slot. Clear
 * frees the storage, and the next FindOrAdd rebuilds the table at the smallest size.
 */
#include "etc1/ETC1CacheOverlay.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace ETC1Encoder {
namespace {

// The fewest slots a table ever has. For example, CapacityFor(12) is bit_ceil(max(16, 12 + 4 + 1))
// = bit_ceil(17) = 32.
constexpr size_t kSmallest = 16;

// Slots needed to hold `count` entries at most three quarters full.
size_t CapacityFor(size_t count) { return std::bit_ceil(std::max(kSmallest, count + count / 3 + 1)); }

}  // namespace

size_t ETC1CacheOverlay::Home(uint32_t index) const {
    // Fibonacci hashing spreads indices that share a stripe (and so a remainder) over the slots.
    return static_cast<size_t>((uint64_t{index} * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
}

ETC1CacheOverlay::Slot& ETC1CacheOverlay::Probe(uint32_t index) {
    size_t at = Home(index);
    while (slots_[at].indexPlusOne != 0 && slots_[at].indexPlusOne != index + 1) at = (at + 1) & (slots_.size() - 1);
    return slots_[at];
}

ETC1CacheOverlay::Slot* ETC1CacheOverlay::Find(uint32_t index) {
    if (slots_.empty()) return nullptr;
    Slot& slot = Probe(index);
    return slot.indexPlusOne == 0 ? nullptr : &slot;
}

ETC1CacheOverlay::Slot& ETC1CacheOverlay::FindOrAdd(uint32_t index) {
    Reserve(1);
    Slot& slot = Probe(index);
    if (slot.indexPlusOne == 0) {
        slot = Slot{index + 1, 0, {}};
        ++used_;
    }
    return slot;
}

void ETC1CacheOverlay::Reserve(size_t more) {
    if (CapacityFor(used_ + more) > slots_.size()) Rehash(CapacityFor(used_ + more));
}

void ETC1CacheOverlay::Clear() {
    std::vector<Slot>().swap(slots_);
    used_ = 0;
}

void ETC1CacheOverlay::Rehash(size_t capacity) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity, Slot{0, 0, {}}));
    for (const Slot& slot : old) {
        // Each live slot is placed again by probing the new table, and keeps its storedSinceFile
        // and its entry.
        if (slot.indexPlusOne != 0) Probe(slot.indexPlusOne - 1) = slot;
    }
}

}  // namespace ETC1Encoder
