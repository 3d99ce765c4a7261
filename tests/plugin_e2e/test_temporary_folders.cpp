// The plug-in's private temporary folders as an editor's user meets them: gone
// when the host ends, swept at the next save after a host was killed, and made
// beside another user's folder; and a killed save leaving nothing beside OUT.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "HostWorld.h"
#include "image/ImageFiles.h"

namespace HostTests {
namespace {

// The id of a process that has ended.
std::string EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return std::to_string(child);
}

class TemporaryFolders : public HostWorld {
protected:
    void SetUp() override {
        ImageLib::CImage image;
        ASSERT_TRUE(image.Create(ImageLib::RGB, 16, 8, 0, 0, 0, 0));
        ASSERT_TRUE(ImageLib::SaveImage(&image, document.c_str(), nullptr));
    }
    std::vector<std::string> Save(const std::string& module) const {
        return {module, "save", document, saved, "--no-options"};
    }

    const std::string document = files.File("document.tga");
    const std::string saved = files.File("saved.tga");
    const std::string users = runtime.File("BW-VOQ-Orvik");
};

TEST_F(TemporaryFolders, NoneIsLeftWhenTheHostEnds) {
    const TestSupport::ConverterResult run = RunHost(Save(kTgaModule));
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_EQ(runtime.Entries(), std::vector<std::string>{});
}

TEST_F(TemporaryFolders, AKilledSaveLeavesNothingBesideOutAndItsFolderGoesAtTheNextSave) {
    TestSupport::WriteText(saved, "the user's earlier file");
    const std::string hostId = modules.File("host-id");
    // The converter tells the host's id, then waits for the host's end.
    const std::string module = ModuleBesideConverter(
        kTgaModule, "echo $PPID > '" + hostId + ".new' && mv '" + hostId + ".new' '" + hostId +
                        "'; while kill -0 $PPID 2>/dev/null; do sleep 0.05; done");
    {
        TestSupport::RunningProgram host(BWVOQ_EDITOR_HOST, Save(module), "", "", HostEnvironment());
        for (int i = 0; i < 400 && !TestSupport::FileExists(hostId); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        host.SendSignal(SIGKILL);
        EXPECT_EQ(host.Wait().signal, SIGKILL);
    }
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"document.tga", "saved.tga"}));
    EXPECT_EQ(TestSupport::ReadText(saved), "the user's earlier file");
    const std::string killed = users + "/" + std::to_string(std::stoi(TestSupport::ReadText(hostId)));
    ASSERT_TRUE(TestSupport::FileExists(killed + "/base.tga"));

    const std::string live = users + "/" + std::to_string(::getpid());
    const std::string link = users + "/" + EndedProcessId();
    const std::string foreign = users + "/" + EndedProcessId();
    for (const std::string& folder : {live, foreign, modules.File("linked")}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        TestSupport::WriteText(folder + "/base.tga", "");
    }
    ASSERT_EQ(::symlink(modules.File("linked").c_str(), link.c_str()), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }

    const TestSupport::ConverterResult run = RunHost(Save(kTgaModule));
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_FALSE(TestSupport::FileExists(killed));
    EXPECT_TRUE(TestSupport::FileExists(live + "/base.tga")) << "a live process keeps its folder";
    EXPECT_TRUE(TestSupport::FileExists(link + "/base.tga")) << "a link is not followed";
    EXPECT_EQ(TestSupport::FileExists(foreign + "/base.tga"), root) << "another user's folder stays";
}

TEST_F(TemporaryFolders, ASaveWorksBesideAnotherUsersFolderInASharedDirectory) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    TestSupport::TempFolder shared;
    ASSERT_EQ(::mkdir(shared.File("BW-VOQ-Orvik").c_str(), 0700), 0);
    ASSERT_EQ(::chown(shared.File("BW-VOQ-Orvik").c_str(), 65534, 65534), 0);
    const TestSupport::ConverterResult run =
        RunHost(Save(kTgaModule), "", {{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", shared.Path()}});
    EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_TRUE(TestSupport::FileExists(saved));
    EXPECT_EQ(shared.Entries(), std::vector<std::string>{"BW-VOQ-Orvik"}) << "the user's own folder went with the host";
}

}  // namespace
}  // namespace HostTests
