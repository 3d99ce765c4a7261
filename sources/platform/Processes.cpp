// POSIX implementation of child processes.
#include "platform/Processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace Platform {
namespace {

// waitpid is retried after interruptions. A normal exit gives its status from 0 to 255, while
// death by a signal or a waitpid error gives kProgramEndedAbnormally.
int WaitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return kProgramEndedAbnormally;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kProgramEndedAbnormally;
}

}  // namespace

int RunProgramAndWait(const char* program, const std::vector<std::string>& arguments) {
    if (program == nullptr || arguments.empty()) return kProgramNotStarted;
    std::vector<char*> argv;
    // The argv pointers point into the strings of arguments, which outlive the spawn. The
    // const_cast only matches posix_spawn's char* parameter.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return kProgramNotStarted;
    // In the child, descriptor 0 reads /dev/null, 1 writes it, 2 becomes a copy of 1, and every
    // descriptor from 3 up is closed. If any action fails, nothing is spawned.
    bool prepared = ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
                    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
                    ::posix_spawn_file_actions_adddup2(&actions, 1, 2) == 0 &&
                    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
    pid_t child = 0;
    bool started = prepared && ::posix_spawn(&child, program, &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started ? WaitForExit(child) : kProgramNotStarted;
}

int32_t GetCurrentProcessId() { return static_cast<int32_t>(::getpid()); }

bool ProcessExists(int32_t id) {
    // Signal 0 only asks; EPERM means a process of another user has the id.
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

}  // namespace Platform
