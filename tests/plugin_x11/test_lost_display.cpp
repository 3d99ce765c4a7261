// The host's X server dies while the save-options dialog waits for a person:
// the dialog ends as cancelled and the host goes on to its end.
#include <gtest/gtest.h>

#include "image/Image.h"
#include "image/ImageFiles.h"
#include "plugin_e2e/HostWorld.h"
#include "support/ConverterRun.h"
#include "support/PrivateXServer.h"
#include "support/Waiting.h"
#include "support/XWindows.h"

namespace HostTests {
namespace {

// Starts a private X server and runs editor-host saving a 32x32 RGB document with DISPLAY set to
// that server. It waits up to 60 seconds for a window named Save Options, then kills the server.
// Within another 60 seconds the host must end by itself. It must exit with 1, print exactly
// "result -128" and leave no saved file.
class LostDisplay : public HostWorld {};

TEST_F(LostDisplay, TheOptionsDialogEndsAsCancelledAndTheHostGoesOn) {
    TestSupport::PrivateXServer server;
    ASSERT_FALSE(server.Display().empty()) << "no X server of the test's own";
    const std::string document = files.File("document.tga");
    const std::string saved = files.File("saved.tga");
    ImageLib::CImage image;
    ASSERT_TRUE(image.Create(ImageLib::RGB, 32, 32, 0, 0, 0, 0));
    ASSERT_TRUE(ImageLib::SaveImage(&image, document.c_str(), nullptr));
    TestSupport::RunningProgram host(BWVOQ_EDITOR_HOST, {kTgaModule, "save", document, saved}, "", "",
                                     HostEnvironment({{"DISPLAY", server.Display()}}));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return TestSupport::FindWindowNamed("Save Options", server.Display()) != 0; }, 60.0))
        << "the dialog never showed";
    server.Kill();

    ASSERT_TRUE(TestSupport::WaitUntil([&] { return host.HasEnded(); }, 60.0)) << "the host waits without its server";
    const TestSupport::ConverterResult run = host.Wait();
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_EQ(run.output, "result -128\n");
    EXPECT_FALSE(TestSupport::FileExists(saved));
}

}  // namespace
}  // namespace HostTests
