// posix_spawnp with a pipe for the child's standard error.
#include "tools/assetgen/sound/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Starts a program directly from its argument vector and turns its outcome into an empty string or
// a message. The order in runProgram matters: make the pipe, spawn, close the parent's write end,
// read the pipe to its end, then wait. Reading first keeps a child with much to say from blocking
// on a full pipe while the parent waits for it. The child inherits this process's environment.
extern char** environ;

namespace assetgen {
namespace {

constexpr std::size_t kKeptErrorBytes = 400;

// Closes the descriptors it holds, whatever path the caller leaves by.
struct Pipe {
    // -1 marks an end that is not open, which the destructor skips.
    int fds[2] = {-1, -1};
    ~Pipe() {
        for (const int fd : fds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    void closeEnd(int i) {
        ::close(fds[i]);
        // Without this the destructor would close the number again, by then perhaps another
        // thread's descriptor.
        fds[i] = -1;
    }
};

// Ties the init and destroy calls to a scope, so that each return of runProgram releases the list.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    while (true) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        // Cuts to the last 400 bytes only beyond 800, which bounds memory without an erase on each
        // read. The result can thus still hold up to 800, and runProgram cuts it once more.
        if (text.size() > 2 * kKeptErrorBytes) {
            text.erase(0, text.size() - kKeptErrorBytes);
        }
    }
}

}  // namespace

std::string runProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return "no program to run";
    }
    // Close-on-exec, so that children spawned by other threads at the same moment do
    // not inherit the write end and keep this pipe open.
    Pipe errors;
    if (::pipe2(errors.fds, O_CLOEXEC) != 0) {
        return std::string("cannot create a pipe: ") + std::strerror(errno);
    }
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, 1, "/dev/null", O_WRONLY, 0);
    // The duplicate does not inherit close-on-exec, so the child keeps its standard error while
    // the original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&files.actions, errors.fds[1], 2);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) {
        // The pointers borrow from `argv`, which outlives the spawn call.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &files.actions, nullptr, args.data(), environ);
    // The read below sees the end of the pipe only when no write end is left open, the parent's
    // included.
    errors.closeEnd(1);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        return "cannot run " + argv[0] + ": " + std::strerror(spawned);
    }
    std::string message = readAll(errors.fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return "lost " + argv[0] + ": " + std::strerror(errno);
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return "";
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    if (message.size() > kKeptErrorBytes) {
        message.erase(0, message.size() - kKeptErrorBytes);
    }
    const std::string how = WIFEXITED(status)
                                ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                : "was stopped by signal " + std::to_string(WTERMSIG(status));
    return argv[0] + " " + how + (message.empty() ? "" : ": " + message);
}

}  // namespace assetgen
