// The entries that this process stored into the result cache, by index: an
// open-addressed table whose memory follows the number of entries, not the
// cache's size. One overlay serves one lock stripe; its owner holds the lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "etc1/ETC1Cache.h"

namespace ETC1Encoder {

class ETC1CacheOverlay {
public:
    struct Slot {
        uint32_t indexPlusOne;  // 0: a free slot
        uint32_t storedSinceFile;  // 1 when stored since the table last matched a file
        ETC1CacheEntry entry;
    };

    // The slot of `index`, or null when nothing was stored there.
    Slot* Find(uint32_t index);
    // The slot of `index`, a new one (not stored, entry unset) when it had none.
    Slot& FindOrAdd(uint32_t index);
    // Makes room for `more` entries beyond those held, so that adding them moves nothing.
    void Reserve(size_t more);
    // Forgets every entry and gives its memory back.
    void Clear();

    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (Slot& slot : slots_) {
            if (slot.indexPlusOne != 0) visit(slot);
        }
    }

private:
    size_t Home(uint32_t index) const;
    Slot& Probe(uint32_t index);
    void Rehash(size_t capacity);

    std::vector<Slot> slots_;  // a power of two in size, at most three quarters used
    size_t used_ = 0;
};

}  // namespace ETC1Encoder
