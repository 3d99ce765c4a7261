// The result cache held against the plainest form of its rules: the whole
// table in memory, loaded and saved as one memory image. Both replay the same
// stores, loads, saves and other runs' files; every lookup and every saved file
// must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "etc1/ETC1Cache.h"
#include "etc1/ETC1CacheFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

using namespace ETC1Encoder;

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kTableBytes = static_cast<size_t>(kETC1CacheBytes);
// All-ones words give the 0xFF bytes that files use for empty entries.
constexpr ETC1CacheEntry kEmpty{~0u, ~0u, ~0u, ~0u};

struct Block {
    uint64_t key;
    uint64_t hash;
};

// Compares the raw 16 bytes, the same comparison a file image makes.
bool operator==(const ETC1CacheEntry& a, const ETC1CacheEntry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

ETC1CacheEntry EntryOf(Block block, uint32_t high, uint32_t low) {
    // The key's low half comes first and its high half second, as in the file.
    return {static_cast<uint32_t>(block.key), static_cast<uint32_t>(block.key >> 32), high, low};
}

// The table whole, with the save's rules: an emptied table, or one loaded from
// the method's file, puts the entries stored since the last load or save onto
// the file as it is now; any other table is written whole.
class WholeTable {
public:
    void Empty() {
        std::fill(entries_.begin(), entries_.end(), kEmpty);
        stored_.clear();
        // -1 marks a table that was emptied and did not come from any file.
        fileMethod_ = -1;
    }
    // An entry of all zeros never hits, even for key 0 on entry 0. Otherwise both key halves must
    // match, and the words are then returned whatever they are.
    std::optional<ETC1CacheEntry> LookUp(Block block) const {
        const ETC1CacheEntry& entry = entries_[ETC1CacheIndex(block.hash)];
        const ETC1CacheEntry key = EntryOf(block, 0, 0);
        const bool allZero = entry == ETC1CacheEntry{0, 0, 0, 0};
        if (allZero || entry.keyLow != key.keyLow || entry.keyHigh != key.keyHigh) return {};
        return entry;
    }
    void Store(Block block, uint32_t high, uint32_t low) {
        const uint32_t index = ETC1CacheIndex(block.hash);
        // Storing exactly what an entry already holds does not mark it as stored.
        if (entries_[index] == EntryOf(block, high, low)) return;
        entries_[index] = EntryOf(block, high, low);
        stored_.insert(index);
    }
    // A missing file keeps the table. A file shorter than the table empties it. A longer file
    // loads only its first kTableBytes bytes, and the table then counts as that method's file with
    // no stores.
    void Load(const std::optional<Bytes>& file, int32_t method) {
        if (!file) return;
        if (file->size() < kTableBytes) return Empty();
        std::memcpy(entries_.data(), file->data(), kTableBytes);
        stored_.clear();
        fileMethod_ = method;
    }
    Bytes Save(const std::optional<Bytes>& current, int32_t method) {
        const bool whole = current && current->size() >= kTableBytes;
        // Only the stores are laid onto a base when the table was emptied, or when it came from
        // this method's file and that file is now whole. Otherwise, such as loading method 2 and
        // saving method 1, the whole table is written. An emptied table with no whole file lays
        // its stores onto 0xFF bytes.
        const bool onlyStores = (fileMethod_ == -1 || fileMethod_ == method) && (whole || fileMethod_ == -1);
        Bytes bytes(kTableBytes, 0xFF);
        if (!onlyStores) {
            std::memcpy(bytes.data(), entries_.data(), kTableBytes);
        } else {
            // A longer current file gives only its first kTableBytes bytes, so the saved file is
            // cut to the table.
            if (whole) std::copy_n(current->begin(), kTableBytes, bytes.begin());
            for (uint32_t index : stored_) std::memcpy(&bytes[16 * size_t{index}], &entries_[index], 16);
        }
        stored_.clear();
        // After a save, the table counts as loaded from this method's file.
        fileMethod_ = method;
        return bytes;
    }

private:
    std::vector<ETC1CacheEntry> entries_ = std::vector<ETC1CacheEntry>(kETC1CacheEntryCount, kEmpty);
    std::set<uint32_t> stored_;
    int32_t fileMethod_ = -1;
};

// Blocks of a seed: every fourth shares its index with the one before it.
std::vector<Block> BlocksOf(uint32_t seed, size_t count) {
    std::mt19937_64 random(seed);
    std::vector<Block> blocks;
    for (size_t i = 0; i < count; ++i) {
        // For i = 3, 7, 11 and so on, the hash is the previous block's hash plus the entry count,
        // so both pick one entry.
        const uint64_t hash = i % 4 == 3 ? blocks.back().hash + kETC1CacheEntryCount : random();
        blocks.push_back({random(), hash});
    }
    return blocks;
}

// Every action goes to the real cache and to the WholeTable model alike. probes_ gathers each
// block that was stored or planted, so ExpectSameLookups covers them all.
class CacheAgainstWholeTable {
public:
    CacheAgainstWholeTable() {
        environment_.Set("APPDATA", appData_.Path());
        std::filesystem::create_directories(appData_.Path() + "/BRAMWELD/etcworks");
        Empty();
    }
    std::string Path(int32_t method) const {
        return appData_.Path() + "/BRAMWELD/etcworks/cache_10_" + std::to_string(method);
    }
    std::optional<Bytes> FileOf(int32_t method) const {
        // Anything but a regular file counts as no file, as the real load treats it.
        if (!std::filesystem::is_regular_file(Path(method))) return {};
        return TestSupport::ReadBytes(Path(method));
    }
    void Empty() { EmptyETC1Cache(); model_.Empty(); }
    void Store(const std::vector<Block>& blocks, uint32_t words) {
        for (Block block : blocks) {
            // The second word is the first one's complement, so the two words differ.
            StoreETC1Block(block.key, block.hash, words, ~words);
            model_.Store(block, words, ~words);
            probes_.push_back(block);
        }
    }
    void Load(int32_t method) { LoadETC1Cache(method); model_.Load(FileOf(method), method); }
    void Save(int32_t method) {
        // The model works from the file as it is before the real save replaces it.
        const Bytes expected = model_.Save(FileOf(method), method);
        ASSERT_TRUE(SaveETC1Cache(method));
        const Bytes saved = TestSupport::ReadBytes(Path(method));
        ASSERT_EQ(saved.size(), kTableBytes);
        // `expected` always holds kTableBytes bytes, and the size was checked just before, so both
        // ranges are the same length.
        const auto differ = std::mismatch(saved.begin(), saved.end(), expected.begin());
        EXPECT_TRUE(differ.first == saved.end()) << "the saved file differs at byte " << differ.first - saved.begin();
    }
    // Another run's file: `blocks` over empty entries, cut to `length` bytes,
    // put in place by a rename as a save does.
    void PlantFile(int32_t method, const std::vector<Block>& blocks, uint32_t words, size_t length = kTableBytes) {
        // Built at least a table long so that an entry at any index fits, then cut to `length`.
        Bytes bytes(std::max(length, kTableBytes), 0xFF);
        for (Block block : blocks) {
            const ETC1CacheEntry entry = EntryOf(block, words, ~words);
            std::memcpy(&bytes[16 * size_t{ETC1CacheIndex(block.hash)}], &entry, 16);
            probes_.push_back(block);
        }
        bytes.resize(length);
        TestSupport::WriteBytes(Path(method) + ".other", bytes);
        std::filesystem::rename(Path(method) + ".other", Path(method));
    }
    void ExpectSameLookups() const {
        for (Block block : probes_) {
            ETC1CacheEntry found{};
            const bool hit = LookUpETC1Block(block.key, block.hash, found.blockHigh, found.blockLow);
            const std::optional<ETC1CacheEntry> expected = model_.LookUp(block);
            // Hit and miss must agree for every probe, and on a hit both words must agree too.
            ASSERT_EQ(hit, expected.has_value()) << "index " << ETC1CacheIndex(block.hash);
            EXPECT_TRUE(!hit || (found.blockHigh == expected->blockHigh && found.blockLow == expected->blockLow));
        }
    }

private:
    TestSupport::TempFolder appData_;
    TestSupport::ScopedEnvironment environment_;
    WholeTable model_;
    std::vector<Block> probes_ = {{0, 0}, {~uint64_t{0}, 5}};  // the black block; the key of an empty entry
};

struct Scenario {
    const char* name;
    void (*replay)(CacheAgainstWholeTable& run);
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class CacheReference : public testing::TestWithParam<Scenario> {};

TEST_P(CacheReference, LooksUpAndSavesAsTheWholeTable) {
    CacheAgainstWholeTable run;
    // Each scenario checks along the way as it needs, and every probe is compared once more at the
    // end.
    GetParam().replay(run);
    run.ExpectSameLookups();
}

// Fixed seeds give the same blocks on every run.
const std::vector<Block> kOurs = BlocksOf(1, 400);
const std::vector<Block> kTheirs = BlocksOf(2, 400);
// Our blocks' indices with other keys, and our first blocks as they are.
const std::vector<Block> kOnOurIndices = [] {
    std::vector<Block> blocks(kOurs.begin(), kOurs.begin() + 50);
    // Flipping the lowest bit keeps the index but changes the key, so these fifty displace ours.
    for (size_t i = 50; i < 100; ++i) blocks.push_back({kOurs[i].key ^ 1, kOurs[i].hash});
    return blocks;
}();

INSTANTIATE_TEST_SUITE_P(
    WholeTable, CacheReference,
    testing::Values(
        Scenario{"CollidingStoresWithoutAFile",
                 [](CacheAgainstWholeTable& run) {
                     run.Store(kOurs, 7);
                     run.Store({{0, 0}}, 0);  // an all-zero entry
                     run.ExpectSameLookups();
                     run.Save(1);
                     run.Empty();
                     run.Load(1);
                 }},
        Scenario{"FileOfAnotherRun",
                 [](CacheAgainstWholeTable& run) {
                     // The first fifty of ours are already in the file with words 3, so storing
                     // them again marks nothing.
                     run.PlantFile(1, kOnOurIndices, 3);
                     run.Load(1);
                     run.ExpectSameLookups();
                     run.Store(kOurs, 3);  // the first fifty are stores of what the file holds
                     run.Save(1);
                 }},
        Scenario{"FileOfAnotherMethod",
                 [](CacheAgainstWholeTable& run) {
                     run.PlantFile(2, kTheirs, 4);
                     run.PlantFile(1, kOnOurIndices, 5);
                     run.Load(2);
                     run.Store(kOurs, 6);
                     // The table came from method 2's file, so saving method 1 writes the whole
                     // table instead of laying stores onto method 1's file.
                     run.Save(1);
                 }},
        Scenario{"ShortThenLongFile",
                 [](CacheAgainstWholeTable& run) {
                     run.Store(kOurs, 1);
                     // The file one byte short empties the table and drops the stores made before
                     // it; the longer file then loads.
                     run.PlantFile(1, kTheirs, 2, kTableBytes - 1);
                     run.Load(1);
                     run.PlantFile(1, kTheirs, 3, kTableBytes + 1);
                     run.Load(1);
                     run.Store(kOurs, 4);
                     run.Save(1);
                 }},
        Scenario{"FileChangedByAnotherSaverMeanwhile",
                 [](CacheAgainstWholeTable& run) {
                     run.PlantFile(1, kOnOurIndices, 8);
                     run.Load(1);
                     run.Store(kOurs, 8);
                     // The file changes between the load and the save, so the stores must be laid
                     // onto the newer bytes.
                     run.PlantFile(1, kTheirs, 9);
                     run.Save(1);
                     run.Store(kTheirs, 10);
                     run.PlantFile(1, kOnOurIndices, 11);
                     run.Save(1);
                 }},
        Scenario{"FileCutShortMeanwhile",
                 [](CacheAgainstWholeTable& run) {
                     run.PlantFile(1, kTheirs, 8);
                     run.Load(1);
                     run.Store(kOurs, 9);
                     // A 100-byte file leaves no whole file to write onto, so the save writes the
                     // whole table.
                     run.PlantFile(1, {}, 0, 100);
                     run.Save(1);
                 }}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
