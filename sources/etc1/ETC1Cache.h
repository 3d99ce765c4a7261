// The result cache: for each 48-byte RGB block met, the ETC1 block that a cached
// method made of it, so that no block is compressed twice.
//
// One direct-mapped table of 8,000,063 entries; the entry of a block is
// hash mod 8,000,063. The table is never held whole: it is a base (every entry
// empty, or the cache file it was filled from, read where blocks fall) with
// this process's stores over it, so its memory follows the blocks a run
// converts. The driver's thread and the worker threads look blocks up and
// store their results at once; every entry is read and written as a whole, so
// nobody sees the key of one store with the block words of another.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Files.h"

// The method whose cache file was last loaded (or tried), -1 when none.
extern int32_t g_etc1CacheMethod;

namespace ETC1Encoder {

inline constexpr uint32_t kETC1CacheEntryCount = 8000063;  // a prime

struct ETC1CacheEntry {
    uint32_t keyLow;
    uint32_t keyHigh;
    uint32_t blockHigh;  // bits 63 to 32 of the ETC1 block
    uint32_t blockLow;   // bits 31 to 0
};

inline constexpr int64_t kETC1CacheBytes = int64_t{kETC1CacheEntryCount} * int64_t{sizeof(ETC1CacheEntry)};
static_assert(kETC1CacheBytes == 128001008);

uint32_t ETC1CacheIndex(uint64_t hash);

// Forgets every entry and the memory of this process's stores.
void EmptyETC1Cache();

// A hit when the block's entry holds this key; gives the ETC1 block's words.
// An entry of sixteen zero bytes is empty: memory that was never written
// holds it, so it must never pass for the black block (key 0, index 0).
bool LookUpETC1Block(uint64_t key, uint64_t hash, uint32_t& high, uint32_t& low);

// The block's entry becomes this key and these words, whatever it held.
void StoreETC1Block(uint64_t key, uint64_t hash, uint32_t high, uint32_t low);

// The table as the cache files need it, for LoadETC1Cache and SaveETC1Cache
// alone: they run while no worker exists.
namespace ETC1CacheMemory {

struct IndexedEntry {
    uint32_t index;
    ETC1CacheEntry entry;
};

enum class Stores {
    SinceFile,  // those stored since the last Refill or MarkSaved
    All,        // every one stored since the last Refill
};

// Every entry becomes empty, or, when `source` is open, the entry at its place
// in that file (the cache file of `method`), which must hold at least the
// table's bytes; the table keeps the file open and reads an entry of it only
// when the entry is used. Emptied, the table differs from any file; filled
// from one, it matches it.
void Refill(Platform::FileHandle source, int32_t method);
// The file of the last Refill, invalid after an emptying.
Platform::FileHandle BaseFile();
// The method whose file the table was last filled from or saved to, -1 after an emptying.
int32_t FileMethod();
// The entries stored over the base, in the order of their indices, with the
// words the table holds for them now.
std::vector<IndexedEntry> StoredEntries(Stores which);
// True when an entry may differ from the file last loaded or saved (after an
// emptying, or stores that left some entry changed).
bool ChangedSinceFile();
// The table's stores are in the method's file now.
void MarkSaved(int32_t method);

}  // namespace ETC1CacheMemory

}  // namespace ETC1Encoder
