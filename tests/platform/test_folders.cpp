/*
 * Exercises the POSIX platform layer against the real file system. It checks the choice of
 * temporary directory from XDG_RUNTIME_DIR and TMPDIR, and creation of a folder only its owner may
 * use. It also covers listing regular files, the executable check, truncating through an open
 * handle, and mapping a code address to the file of the module holding it. Files live in
 * TempFolder directories, and environment variables are set through ScopedEnvironment.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Modules.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

using TestSupport::TempFolder;

namespace {

// lstat describes a link itself rather than its target; the mask keeps permission, setuid, setgid
// and sticky bits, and 0 is returned when the path cannot be examined.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct TempDirectoryCase {
    const char* name;
    std::optional<std::string> runtime;
    std::optional<std::string> tmpdir;
    const char* expected;
    bool shared;
};

void PrintTo(const TempDirectoryCase& c, std::ostream* out) { *out << c.name; }

class TemporaryDirectory : public testing::TestWithParam<TempDirectoryCase> {};

TEST_P(TemporaryDirectory, PrefersTheRuntimeFolderThenTmpdirThenTmp) {
    const TempDirectoryCase& c = GetParam();
    TestSupport::ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", c.runtime);
    environment.Set("TMPDIR", c.tmpdir);
    EXPECT_EQ(Platform::GetTemporaryDirectory(), c.expected);
    EXPECT_EQ(Platform::TemporaryDirectoryIsShared(), c.shared);
}

// An empty XDG_RUNTIME_DIR counts as absent and falls through to TMPDIR, and an empty TMPDIR falls
// through to /tmp; only the runtime folder is reported as not shared.
INSTANTIATE_TEST_SUITE_P(Folders, TemporaryDirectory,
                         testing::Values(TempDirectoryCase{"Both", "/run/user/7", "/var/tmp", "/run/user/7", false},
                                         TempDirectoryCase{"TmpdirOnly", std::nullopt, "/var/tmp", "/var/tmp", true},
                                         TempDirectoryCase{"EmptyRuntime", "", "/var/tmp", "/var/tmp", true},
                                         TempDirectoryCase{"Neither", std::nullopt, std::nullopt, "/tmp", true},
                                         TempDirectoryCase{"BothEmpty", "", "", "/tmp", true}),
                         [](const testing::TestParamInfo<TempDirectoryCase>& info) { return info.param.name; });

TEST(MakePrivateFolder, CreatesAFolderForTheUserAlone) {
    TempFolder folder;
    std::string path = folder.File("private");
    ::umask(::umask(0));  // whatever the mask, the folder gets 0700
    ASSERT_TRUE(Platform::MakePrivateFolder(path.c_str()));
    EXPECT_EQ(ModeOf(path), 0700u);
    EXPECT_TRUE(Platform::MakePrivateFolder(path.c_str())) << "an existing private folder is accepted";
}

TEST(MakePrivateFolder, RefusesWhatOthersCouldEnterOrWhatIsNoRealFolder) {
    TempFolder folder;
    std::string open = folder.File("open");
    ::mkdir(open.c_str(), 0700);
    ::chmod(open.c_str(), 0701);
    // 0701 adds only execute for others and 0750 only group read and execute, yet either is enough
    // for a refusal.
    EXPECT_FALSE(Platform::MakePrivateFolder(open.c_str())) << "others may enter";
    ::chmod(open.c_str(), 0750);
    EXPECT_FALSE(Platform::MakePrivateFolder(open.c_str())) << "the group may read";

    std::string target = folder.File("target");
    ASSERT_TRUE(Platform::MakePrivateFolder(target.c_str()));
    std::string link = folder.File("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // A link is refused even when its target is a valid private folder.
    EXPECT_FALSE(Platform::MakePrivateFolder(link.c_str())) << "a link to a private folder";

    TestSupport::WriteText(folder.File("file"), "x");
    EXPECT_FALSE(Platform::MakePrivateFolder(folder.File("file").c_str()));
    // Parents are not created, so a missing parent fails; empty and null paths fail too.
    EXPECT_FALSE(Platform::MakePrivateFolder(folder.File("missing/child").c_str()));
    EXPECT_FALSE(Platform::MakePrivateFolder(""));
    EXPECT_FALSE(Platform::MakePrivateFolder(nullptr));
}

TEST(ListRegularFiles, ListsOnlyRegularFilesSortedAndNoLinks) {
    TempFolder folder;
    for (const char* name : {"b.tga", ".hidden", "a.voq"}) TestSupport::WriteText(folder.File(name), "x");
    ::mkdir(folder.File("sub").c_str(), 0700);
    ASSERT_EQ(::symlink(folder.File("a.voq").c_str(), folder.File("link.tga").c_str()), 0);
    ASSERT_EQ(::symlink("/nowhere", folder.File("dangling").c_str()), 0);
    // The stale entry must vanish: the list is replaced, not appended to.
    std::vector<std::string> names = {"stale"};
    ASSERT_TRUE(Platform::ListRegularFiles(folder.Path().c_str(), names));
    // Hidden files are listed; the subfolder, the link to a regular file and the dangling link are
    // not; names come back sorted.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.voq", "b.tga"}));
    EXPECT_FALSE(Platform::ListRegularFiles(folder.File("missing").c_str(), names));
    // A failed listing leaves the vector empty.
    EXPECT_TRUE(names.empty());
}

TEST(IsExecutableFile, NeedsARegularFileThatMayRun) {
    TempFolder folder;
    std::string program = folder.File("program");
    TestSupport::WriteText(program, "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    std::string plain = folder.File("plain");
    TestSupport::WriteText(plain, "x");
    ::chmod(plain.c_str(), 0644);
    ::mkdir(folder.File("dir").c_str(), 0755);
    ::symlink(program.c_str(), folder.File("link").c_str());

    EXPECT_TRUE(Platform::IsExecutableFile(program.c_str()));
    // Unlike the listing, this check follows the link to its executable target.
    EXPECT_TRUE(Platform::IsExecutableFile(folder.File("link").c_str()));
    EXPECT_FALSE(Platform::IsExecutableFile(plain.c_str()));
    // A directory with execute bits still fails because it is not a regular file.
    EXPECT_FALSE(Platform::IsExecutableFile(folder.File("dir").c_str()));
    EXPECT_FALSE(Platform::IsExecutableFile(folder.File("missing").c_str()));
    EXPECT_FALSE(Platform::IsExecutableFile(nullptr));
}

TEST(TruncateFile, CutsTheFileAndKeepsThePosition) {
    TempFolder folder;
    std::string path = folder.File("data");
    Platform::FileHandle file = Platform::CreateOrTruncateFile(path.c_str());
    int64_t done = 0;
    ASSERT_TRUE(Platform::WriteToFile(file, "abcdef", 6, done));
    EXPECT_TRUE(Platform::TruncateFile(file, 2));
    // Seeking 0 from the current position returns the position, still 6 and now past the new end.
    EXPECT_EQ(Platform::SeekFile(file, 0, Platform::SeekOrigin::Current), 6);
    Platform::CloseFile(file);
    EXPECT_EQ(TestSupport::ReadText(path), "ab");
    // Both a default-constructed handle and FileHandle::Invalid() are refused.
    EXPECT_FALSE(Platform::TruncateFile(Platform::FileHandle(), 0));
    EXPECT_FALSE(Platform::TruncateFile(Platform::FileHandle::Invalid(), 0));
}

// Empty function whose address must lie inside the test program itself.
void FunctionOfThisProgram() {}

TEST(Modules, TheProgramIsFoundByItsOwnCode) {
    Platform::ModuleHandle module = Platform::GetModuleOf(reinterpret_cast<const void*>(&FunctionOfThisProgram));
    ASSERT_NE(module, nullptr);
    char program[PATH_MAX];
    // realpath turns /proc/self/exe into the running program's canonical path for the comparison.
    ASSERT_NE(::realpath("/proc/self/exe", program), nullptr);
    EXPECT_EQ(Platform::GetModuleFilePath(module), program);
}

TEST(Modules, SharedObjectsAreNamedByTheirFile) {
    // std::abort comes from the C library, so its module path should be absolute and contain libc.
    Platform::ModuleHandle module = Platform::GetModuleOf(reinterpret_cast<const void*>(&std::abort));
    ASSERT_NE(module, nullptr);
    std::string path = Platform::GetModuleFilePath(module);
    EXPECT_EQ(path.front(), '/');
    EXPECT_NE(path.find("libc"), std::string::npos) << path;
}

TEST(Modules, NothingForNoModule) {
    // A stack address belongs to no loaded module.
    int onTheStack = 0;
    EXPECT_EQ(Platform::GetModuleOf(&onTheStack), nullptr);
    EXPECT_EQ(Platform::GetModuleOf(nullptr), nullptr);
    EXPECT_EQ(Platform::GetModuleFilePath(nullptr), "");
}

}  // namespace
