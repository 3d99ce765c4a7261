/*
 * Starts a program in the background with posix_spawn, its standard input, output and error
 * redirected to files in a temporary folder, and lets a test poll, signal and finally reap it. The
 * constructor writes the input text, builds argv and an environment from this process's own with
 * the changes applied, then spawns. HasEnded only peeks at the child's state without reaping it,
 * so Wait can still collect the exit status, the resource usage and both output files afterwards.
 * Wait sets child_ to -1 to mark the child as reaped, and the destructor kills and reaps any child
 * that was never waited for. RunConverter wraps RunProgram with a throwaway APPDATA folder.
 */
#include "support/ConverterRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "support/TestFiles.h"

// POSIX's array of this process's "NAME=value" strings, which ChangedEnvironment copies.
extern char** environ;

namespace TestSupport {

// Standard streams go through files, so a chatty child can never block on a full pipe.
struct RunningProgram::StreamFiles {
    // Members are initialised in declaration order, so the folder must come first for the three
    // paths to be built inside it.
    TempFolder folder;
    std::string input = folder.File("stdin");
    std::string output = folder.File("stdout");
    std::string errors = folder.File("stderr");
};

namespace {

// This process's environment with the changes applied, as "NAME=value" strings.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        // A name is everything before the first '='. Every name in `changes` is dropped here, so a
        // removal leaves it out and a new value replaces the old one rather than adding a second
        // entry. For example, "DISPLAY=:0" with DISPLAY set to ":5" becomes only "DISPLAY=:5".
        if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers point into the strings' own buffers and end with nullptr, as argv and envp require,
// so `texts` must outlive them and must not change meanwhile.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingFolder, const std::string& input,
                               const EnvironmentChanges& changes)
    : streams_(std::make_unique<StreamFiles>()) {
    // The input is written before the spawn, so the child finds all of it when it first reads.
    WriteText(streams_->input, input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child before exec and replace descriptors 0, 1 and 2. The output
    // files are truncated, so each run starts them empty.
    posix_spawn_file_actions_addopen(&actions, 0, streams_->input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, streams_->output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, streams_->errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    // argv[0] is the program path itself.
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = PointersTo(words);
    std::vector<std::string> environment = ChangedEnvironment(changes);
    std::vector<char*> envp = PointersTo(environment);

    // posix_spawn does not search PATH, so `program` must be a path. When it throws here, the
    // constructor has not finished, so the destructor never runs.
    int spawned = posix_spawn(&child_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
}

RunningProgram::~RunningProgram() {
    // A negative pid means the program was already reaped by Wait.
    if (child_ < 0) return;
    kill(child_, SIGKILL);
    // Retried on EINTR so that the killed child is always reaped rather than left as a zombie.
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool RunningProgram::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadText(streams_->output).find(text) != std::string::npos) return true;
        // One more read after the end, so text written just before the exit still counts.
        if (HasEnded()) return ReadText(streams_->output).find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string RunningProgram::OutputSoFar() const { return ReadText(streams_->output); }

bool RunningProgram::HasEnded() const {
    if (child_ < 0) return true;
    // Only an ended child fills in its pid; it is left to Wait to reap.
    siginfo_t info{};
    // WNOWAIT leaves the child waitable for Wait. With WNOHANG, si_pid stays 0 while the child
    // still runs.
    return waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

void RunningProgram::SendSignal(int signal) { kill(child_, signal); }

ConverterResult RunningProgram::Wait() {
    int status = 0;
    rusage usage{};
    // wait4 both reaps the child and reports its resource usage, whose ru_maxrss is in kilobytes
    // on Linux.
    while (wait4(child_, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error("wait4 failed");
    }
    child_ = -1;
    ConverterResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.maxResidentKilobytes = usage.ru_maxrss;
    result.output = ReadText(streams_->output);
    result.errors = ReadText(streams_->errors);
    return result;
}

ConverterResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingFolder, const std::string& input,
                           const EnvironmentChanges& changes) {
    // The temporary's destructor runs after Wait has set child_ to -1, so it does nothing.
    return RunningProgram(program, arguments, workingFolder, input, changes).Wait();
}

ConverterResult RunConverter(const std::vector<std::string>& arguments, const std::string& workingFolder,
                             const std::string& input, const EnvironmentChanges& changes) {
    // Any APPDATA entry is kept as given, including a removal, since contains is also true for a
    // name with no value.
    if (changes.contains("APPDATA")) return RunProgram(BWVOQ_CONVERTER, arguments, workingFolder, input, changes);
    // appData lives until RunProgram returns, so the folder outlasts the run.
    TempFolder appData;
    EnvironmentChanges withAppData = changes;
    withAppData["APPDATA"] = appData.Path();
    return RunProgram(BWVOQ_CONVERTER, arguments, workingFolder, input, withAppData);
}

}  // namespace TestSupport
