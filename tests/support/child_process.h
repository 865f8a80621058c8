// Runs a program as a child process with its standard streams on files: started now,
// waited for later, so that callers can keep several running at once.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace carewynd::testing {

struct ChildFiles {
    std::string input;   // standard input; empty for /dev/null
    std::string output;  // standard output; empty for /dev/null
    std::string errors;  // standard error; empty for /dev/null
};

// The process id, or -1 (with a message on standard error) when it cannot start.
pid_t startChild(const std::vector<std::string>& arguments, const ChildFiles& files);
// The exit status, or 128 + the signal that ended it.
int waitForChild(pid_t pid);

std::vector<std::string> readLines(const std::string& file);

}  // namespace carewynd::testing
