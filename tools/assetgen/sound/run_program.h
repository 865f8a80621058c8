// Runs a helper program (flite, lame) from an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Runs argv[0], found on PATH, with the given arguments and waits for it. Standard
// input and output are /dev/null. Returns "" when it exits with status 0, else a
// message with the end of what it wrote to standard error. Safe to call from several
// threads at once.
std::string runProgram(const std::vector<std::string>& argv);

}  // namespace assetgen
