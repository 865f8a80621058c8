// posix_spawn with the three streams opened on files.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>

// Starts programs with posix_spawn on this process's environment and collects their exit statuses
// and output lines. startChild returns at once, and its pid goes to waitForChild once, which also
// reaps the child.
extern char** environ;

namespace carewynd::testing {

pid_t startChild(const std::vector<std::string>& arguments, const ChildFiles& files) {
    // argv needs writable strings, and its pointers lead into this copy, so args must stay
    // unchanged until the spawn returns.
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    auto orNull = [](const std::string& file) { return file.empty() ? "/dev/null" : file.c_str(); };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, orNull(files.input), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, orNull(files.output),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, orNull(files.errors),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // The first argument is used as a path, with no search through PATH. The error comes back as
    // the return value, not in errno.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(error));
        return -1;
    }
    return pid;
}

int waitForChild(pid_t pid) {
    int status = 0;
    // A failed start hands in -1, which waitpid would take as "any child".
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // A child ended by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> readLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace carewynd::testing
