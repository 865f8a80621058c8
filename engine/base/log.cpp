// Engine log storage and the one-time warnings.
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <utility>

namespace engine {
namespace {

// Passes each line to the sink, then stores it while keeping is on. The Log functions share the
// single LogState that state() builds on first use, and print formats its text and ends in write.
// warnOnce stays apart, with its own set of keys.
struct LogState {
    std::vector<std::string> lines;
    Log::Sink sink;
    bool keep = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it gets the copy and args stays fresh for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) {
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    write(std::move(line));
}

void Log::write(std::string line) {
    LogState& s = state();
    // The sink goes first, because storing moves the line away.
    if (s.sink) {
        s.sink(line);
    }
    if (s.keep) {
        s.lines.push_back(std::move(line));
    }
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setSink(Sink sink) {
    state().sink = std::move(sink);
}
void Log::keepLines(bool keep) {
    state().keep = keep;
    if (!keep) {
        clear();
    }
}

void warnOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> seen;
    // A repeated key prints nothing, even with a different message.
    if (seen.insert(key).second) {
        std::fprintf(stderr, "warning: %s\n", message.c_str());
    }
}

}  // namespace engine
