// The output of a level and its progress lines do not depend on the number of
// workers, the length of their runs, nor on what the result cache already
// holds, for each of the four cached methods.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "etc1/ETC1Cache.h"
#include "etc1/ETC1Encoder.h"
#include "etc1/ETC1WorkerPool.h"
#include "image/ImageOptions.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestPattern.h"

using namespace ETC1Encoder;

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr int32_t kSide = 32;  // ThreadSanitizer slows everything down many times
#else
constexpr int32_t kSide = 64;
#endif

struct MethodCase {
    const char* name;
    ImageLib::EtcQuality method;
};

void PrintTo(const MethodCase& c, std::ostream* out) { *out << c.name; }

class WorkerCounts : public testing::TestWithParam<MethodCase> {
protected:
    void SetUp() override {
        environment_.Set("APPDATA", appData_.Path());  // no cache file to load
        rgba_ = TestSupport::PhotoLikeRgba(kSide, kSide, 7);
    }
    void TearDown() override { g_etc1PoolTestSettings = ETC1PoolTestSettings{}; }

    // The level as ETC1_A4 with `workers` workers; the cache is emptied first unless it is to stay warm.
    std::vector<uint8_t> Encode(int32_t workers, bool warm, int32_t height = kSide) {
        if (!warm) {
            EmptyETC1Cache();
            g_etc1CacheMethod = -1;
        }
        g_etc1PoolTestSettings.workerCount = workers;
        std::vector<uint8_t> texture(static_cast<size_t>(kSide) * static_cast<size_t>(height), 0);
        testing::internal::CaptureStdout();
        EncodeETC1Image(rgba_.data(), texture.data(), kSide, height, ImageLib::ETC1_A4, GetParam().method);
        printed_ = testing::internal::GetCapturedStdout();
        return texture;
    }

    // The level becomes a patch of half its side repeated twice each way, at
    // any kSide: the second copy of a block follows the first, still
    // uncompressed, within half a row of blocks (8 at 64 x 64), and misses
    // still come thick enough to start the workers.
    void RepeatPatch() {
        constexpr size_t kPatch = kSide / 2;
        const std::vector<uint8_t> patch = TestSupport::PhotoLikeRgba(kPatch, kPatch, 3);
        for (size_t y = 0; y < kSide; ++y) {
            for (size_t x = 0; x < kSide; ++x) {
                std::memcpy(&rgba_[(y * kSide + x) * 4], &patch[((y % kPatch) * kPatch + x % kPatch) * 4], 4);
            }
        }
    }

    std::string printed_;  // the progress lines and the closing newline
    TestSupport::TempFolder appData_;
    TestSupport::ScopedEnvironment environment_;
    std::vector<uint8_t> rgba_;
};

TEST_P(WorkerCounts, GiveTheSameLevelWithAnEmptyOrAWarmCache) {
    const std::vector<uint8_t> alone = Encode(0, false);
    for (int32_t workers : {0, 1, 2, 5, 9, 32}) {
        EXPECT_EQ(Encode(workers, false), alone) << workers << " workers, empty cache";
        EXPECT_EQ(Encode(workers, true), alone) << workers << " workers, warm cache";
        // Half warm: the top half of the level is in the cache, the bottom half is not.
        Encode(workers, false, kSide / 2);
        EXPECT_EQ(Encode(workers, true), alone) << workers << " workers, half-warm cache";
    }
}

TEST_P(WorkerCounts, PrintTheSameProgressLines) {
    Encode(0, false);
    const std::string alone = printed_;
    ASSERT_NE(alone.find("blocks, 100.0% finished."), std::string::npos);
    for (int32_t workers : {2, 9, 32}) {
        Encode(workers, false);
        EXPECT_EQ(printed_, alone) << workers << " workers";
    }
}

TEST_P(WorkerCounts, GiveTheSameLevelOfRepeatedBlocksWhateverTheRunLength) {
    RepeatPatch();
    const std::vector<uint8_t> alone = Encode(0, false);
    for (int32_t runBlocks : {1, 5, 128}) {
        g_etc1PoolTestSettings.runBlocks = runBlocks;
        for (int32_t workers : {1, 2, 9, 32}) {
            EXPECT_EQ(Encode(workers, false), alone) << workers << " workers, runs of " << runBlocks;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CachedMethods, WorkerCounts,
                         testing::Values(MethodCase{"Medium", ImageLib::Medium}, MethodCase{"Slow", ImageLib::Slow},
                                         MethodCase{"MediumPerceptual", ImageLib::MediumPerceptual},
                                         MethodCase{"SlowPerceptual", ImageLib::SlowPerceptual}),
                         [](const testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

}  // namespace
