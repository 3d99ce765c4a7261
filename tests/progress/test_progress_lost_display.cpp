// A "-n" run whose X server goes away mid-run: the window's thread outlives the
// broken connection, and the run finishes on the console with the texture that
// a run without "-n" writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "progress/NoiseImage.h"
#include "progress/XServerTools.h"
#include "support/ConverterRun.h"
#include "support/PrivateXServer.h"

namespace {

using namespace ProgressTests;
using TestSupport::ConverterResult;
using TestSupport::ReadBytes;

// Long enough for a loaded machine and a sanitizer build; a passing test never waits it out.
constexpr double kPatience = 60.0;

// A conversion that lasts seconds; sanitizer builds compress several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr uint16_t kWatchableSide = 256;
#else
constexpr uint16_t kWatchableSide = 768;
#endif

TEST(LostDisplay, AWindowRunWhoseServerDiesFinishesAsAConsoleRun) {
    TestSupport::PrivateXServer server;
    ASSERT_FALSE(server.Display().empty()) << "no X server of the test's own";
    NoiseRun files(kWatchableSide);
    TestSupport::EnvironmentChanges environment = files.Environment();
    environment["DISPLAY"] = server.Display();
    TestSupport::RunningProgram run(BWVOQ_CONVERTER, files.Arguments(true), "", "", environment);
    ASSERT_TRUE(WaitUntil([&] { return server.HasWindowNamed("noise\\.voq"); }, kPatience))
        << "the progress window never showed";
    ASSERT_FALSE(run.HasEnded()) << "the run ended before its server could be taken away";
    server.Kill();

    ASSERT_TRUE(WaitUntil([&] { return run.HasEnded(); }, kPatience)) << "the run did not end without its server";
    ConverterResult result = run.Wait();
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    // What the window did not show is the console's: the rest of the progress.
    EXPECT_NE(result.output.find(" finished."), std::string::npos);

    NoiseRun plain(kWatchableSide);
    ConverterResult without = TestSupport::RunConverter({"-i", files.input, "-o", plain.output, "-f", "ETC1", "-e", "Slow"},
                                                        "", "", plain.Environment());
    ASSERT_EQ(without.exitStatus, 0);
    EXPECT_EQ(ReadBytes(files.output), ReadBytes(plain.output)) << "the lost window changed the texture";
}

}  // namespace
