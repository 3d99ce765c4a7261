// The plug-in's temporary folders through editor-host, for a user without
// XDG_RUNTIME_DIR whose shared temporary directory holds another user's
// "BW-VOQ-Orvik": a save killed by the user leaves nothing beside OUT, and the
// next save sweeps the killed host's folder and takes its own along.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "HostWorld.h"
#include "support/Waiting.h"

namespace HostTests {
namespace {

std::string EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return std::to_string(child);
}

class TemporaryFolders : public HostWorld {};

TEST_F(TemporaryFolders, AKilledSaveLeavesNothingBesideOutAndTheNextSaveSweepsItsFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    TestSupport::TempFolder shared;
    ASSERT_EQ(::mkdir(shared.File("BW-VOQ-Orvik").c_str(), 0700), 0);
    ASSERT_EQ(::chown(shared.File("BW-VOQ-Orvik").c_str(), 65534, 65534), 0);
    const auto environment = HostEnvironment({{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", shared.Path()}});
    const std::string saved = files.File("saved.tga");
    TestSupport::WriteText(saved, "the user's earlier file");
    const std::string hostId = modules.File("host-id");
    // The converter tells the host's id, then waits for the host's end.
    std::vector<std::string> save = {
        ModuleBesideConverter(kTgaModule, "echo $PPID > '" + hostId + ".new'; mv '" + hostId + ".new' '" + hostId +
                                              "'; while kill -0 $PPID; do sleep 0.05; done"),
        "save", BWVOQ_SAMPLES_DIR "/chelsea.tga", saved, "--no-options"};
    {
        TestSupport::RunningProgram host(BWVOQ_EDITOR_HOST, save, "", "", environment);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return TestSupport::FileExists(hostId); }, 60.0))
            << "the save did not reach the converter";
        host.SendSignal(SIGKILL);
        EXPECT_EQ(host.Wait().signal, SIGKILL);
    }
    EXPECT_EQ(files.Entries(), std::vector<std::string>{"saved.tga"});
    EXPECT_EQ(TestSupport::ReadText(saved), "the user's earlier file");
    const std::string users = shared.File("BW-VOQ-Orvik-0/");
    ASSERT_TRUE(TestSupport::FileExists(users + std::to_string(std::stoi(TestSupport::ReadText(hostId)))));

    // A live process's folder stays, and so do the files behind a link named like an ended one.
    const std::string live = users + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(live.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(modules.Path().c_str(), (users + EndedProcessId()).c_str()), 0);
    save[0] = kTgaModule;
    const TestSupport::ConverterResult run = TestSupport::RunProgram(BWVOQ_EDITOR_HOST, save, "", "", environment);
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_TRUE(TestSupport::FileExists(live));
    EXPECT_TRUE(TestSupport::FileExists(hostId));
    const auto entries = std::filesystem::directory_iterator(users);
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 2) << "both hosts' folders are gone";
}

}  // namespace
}  // namespace HostTests
