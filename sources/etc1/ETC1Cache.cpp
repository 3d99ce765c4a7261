#include "etc1/ETC1Cache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "etc1/ETC1CacheOverlay.h"
#include "platform/FileRanges.h"

static_assert(std::endian::native == std::endian::little, "entries go to and from the cache file as memory");

int32_t g_etc1CacheMethod = -1;

namespace ETC1Encoder {

static_assert(sizeof(ETC1CacheEntry) == 16);

namespace {

// What the result cache's stores have changed since the table last matched its
// cache file byte for byte, so that a save can tell whether the file would
// change at all. Two blocks that share an entry may take turns in it during a
// run and leave it as it was; only the entries' first and last contents count.
class CacheChanges {
public:
    // The table matches its file again.
    void Forget();
    // Every entry may have changed (the table was emptied or filled).
    void MarkRewritten();
    // Entry `index` held `before` until a store replaced it. Stores of one entry
    // must record in the order in which they happened.
    void Record(uint32_t index, const ETC1CacheEntry& before);
    // True when an entry may differ from the file; `entryAt` gives an entry as
    // the table holds it now.
    bool AnyDiffers(const std::function<ETC1CacheEntry(uint32_t index)>& entryAt) const;

private:
    struct Change {
        uint32_t index;
        ETC1CacheEntry before;
    };
    // Beyond this many changes the table is taken as changed, without a list.
    static constexpr size_t kMostTracked = size_t{1} << 16;

    void SetTracking() { tracking_.store(!rewritten_ && !overflowed_, std::memory_order_relaxed); }

    mutable std::mutex lock_;
    std::vector<Change> changes_;
    bool rewritten_ = true;
    bool overflowed_ = false;
    // Whether changes are listed: a store of a run without a file to match
    // skips the lock that every worker's store would otherwise queue on.
    std::atomic<bool> tracking_ = false;
};

bool SameETC1CacheEntry(const ETC1CacheEntry& a, const ETC1CacheEntry& b) {
    return a.keyLow == b.keyLow && a.keyHigh == b.keyHigh && a.blockHigh == b.blockHigh && a.blockLow == b.blockLow;
}

void CacheChanges::Forget() {
    std::lock_guard<std::mutex> guard(lock_);
    changes_.clear();
    rewritten_ = false;
    overflowed_ = false;
    SetTracking();
}

void CacheChanges::MarkRewritten() {
    std::lock_guard<std::mutex> guard(lock_);
    changes_.clear();
    rewritten_ = true;
    SetTracking();
}

void CacheChanges::Record(uint32_t index, const ETC1CacheEntry& before) {
    if (!tracking_.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (rewritten_ || overflowed_) return;
    if (changes_.size() == kMostTracked) {
        overflowed_ = true;
        SetTracking();
        changes_.clear();
        return;
    }
    changes_.push_back({index, before});
}

bool CacheChanges::AnyDiffers(const std::function<ETC1CacheEntry(uint32_t index)>& entryAt) const {
    std::vector<Change> changes;
    {
        // A copy, so that `entryAt` takes the table's locks without this one held.
        std::lock_guard<std::mutex> guard(lock_);
        if (rewritten_ || overflowed_) return true;
        changes = changes_;
    }
    // The first change of an entry holds what the file has there.
    std::unordered_set<uint32_t> seen;
    for (const Change& change : changes) {
        if (seen.insert(change.index).second && !SameETC1CacheEntry(entryAt(change.index), change.before)) return true;
    }
    return false;
}

constexpr ETC1CacheEntry kEmptyEntry{~0u, ~0u, ~0u, ~0u};

// The table is a base, the cache file it was filled from or else every entry
// empty, with this process's stores over it. Each lock stripe keeps the
// stores of its indices, so lookups and stores of one entry never overlap
// while different entries rarely contend.
constexpr uint32_t kLockStripes = 1024;
struct Stripe {
    std::mutex lock;
    ETC1CacheOverlay overlay;
};
std::array<Stripe, kLockStripes> g_stripes;

Platform::FileHandle g_baseFile = Platform::FileHandle::Invalid();
int32_t g_fileMethod = -1;

CacheChanges g_changes;

Stripe& StripeOf(uint32_t index) { return g_stripes[index % kLockStripes]; }

// The base never changes while blocks are looked up and stored, so it is read
// without a lock. An entry is read from the file by itself: a level's blocks
// fall all over the file, and reading just their entries keeps the process
// small (a mapping of the file would count most of its pages as the process's
// memory) and costs little more. An entry that cannot be read is a miss, which
// is always safe.
ETC1CacheEntry BaseEntry(uint32_t index) {
    ETC1CacheEntry entry = kEmptyEntry;
    int64_t read = 0;
    if (g_baseFile.IsOpen() && !(Platform::ReadFromFileAt(g_baseFile, int64_t{index} * int64_t{sizeof entry}, &entry,
                                                          sizeof entry, read) &&
                                 read == int64_t{sizeof entry})) {
        entry = kEmptyEntry;
    }
    return entry;
}

// The entry as the table holds it now.
ETC1CacheEntry CurrentEntry(uint32_t index) {
    Stripe& stripe = StripeOf(index);
    {
        std::lock_guard<std::mutex> guard(stripe.lock);
        if (const ETC1CacheOverlay::Slot* slot = stripe.overlay.Find(index)) return slot->entry;
    }
    return BaseEntry(index);
}

bool IsAllZero(const ETC1CacheEntry& entry) {
    return (entry.keyLow | entry.keyHigh | entry.blockHigh | entry.blockLow) == 0;
}

}  // namespace

uint32_t ETC1CacheIndex(uint64_t hash) { return static_cast<uint32_t>(hash % kETC1CacheEntryCount); }

void EmptyETC1Cache() { ETC1CacheMemory::Refill(Platform::FileHandle::Invalid(), -1); }

bool LookUpETC1Block(uint64_t key, uint64_t hash, uint32_t& high, uint32_t& low) {
    const ETC1CacheEntry entry = CurrentEntry(ETC1CacheIndex(hash));
    if (entry.keyLow != static_cast<uint32_t>(key) || entry.keyHigh != static_cast<uint32_t>(key >> 32)) return false;
    if (IsAllZero(entry)) return false;
    high = entry.blockHigh;
    low = entry.blockLow;
    return true;
}

void StoreETC1Block(uint64_t key, uint64_t hash, uint32_t high, uint32_t low) {
    const uint32_t index = ETC1CacheIndex(hash);
    const ETC1CacheEntry stored{static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), high, low};
    const ETC1CacheEntry base = BaseEntry(index);
    Stripe& stripe = StripeOf(index);
    std::lock_guard<std::mutex> guard(stripe.lock);
    ETC1CacheOverlay::Slot* slot = stripe.overlay.Find(index);
    const ETC1CacheEntry before = slot != nullptr ? slot->entry : base;
    if (SameETC1CacheEntry(before, stored)) return;
    g_changes.Record(index, before);
    if (slot == nullptr) slot = &stripe.overlay.FindOrAdd(index);
    slot->entry = stored;
    slot->storedSinceFile = 1;
}

namespace ETC1CacheMemory {

void Refill(Platform::FileHandle source, int32_t method) {
    Platform::CloseFile(g_baseFile);
    g_baseFile = source;
    g_fileMethod = source.IsOpen() ? method : -1;
    for (Stripe& stripe : g_stripes) {
        std::lock_guard<std::mutex> guard(stripe.lock);
        stripe.overlay.Clear();
    }
    if (source.IsOpen()) g_changes.Forget();
    else g_changes.MarkRewritten();
}

Platform::FileHandle BaseFile() { return g_baseFile; }

std::vector<IndexedEntry> StoredEntries(Stores which) {
    std::vector<IndexedEntry> entries;
    for (Stripe& stripe : g_stripes) {
        std::lock_guard<std::mutex> guard(stripe.lock);
        stripe.overlay.ForEach([&](const ETC1CacheOverlay::Slot& slot) {
            if (which == Stores::All || slot.storedSinceFile != 0) {
                entries.push_back({slot.indexPlusOne - 1, slot.entry});
            }
        });
    }
    std::sort(entries.begin(), entries.end(),
              [](const IndexedEntry& a, const IndexedEntry& b) { return a.index < b.index; });
    return entries;
}

bool ChangedSinceFile() { return g_changes.AnyDiffers(CurrentEntry); }

int32_t FileMethod() { return g_fileMethod; }

void MarkSaved(int32_t method) {
    g_fileMethod = method;
    for (Stripe& stripe : g_stripes) {
        std::lock_guard<std::mutex> guard(stripe.lock);
        stripe.overlay.ForEach([](ETC1CacheOverlay::Slot& slot) { slot.storedSinceFile = 0; });
    }
    g_changes.Forget();
}

}  // namespace ETC1CacheMemory

}  // namespace ETC1Encoder
