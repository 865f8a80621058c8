// The engine log: printf-style lines the game prints, captured in order and passed
// on to a sink (standard output in the executable, a list in tests).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Formats one line (no trailing newline needed) and records it.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(std::string line);

    // Every line since the last clear, in order, while lines are kept (the default, for
    // tests); a front-end that only passes them on to its sink keeps none.
    static const std::vector<std::string>& lines();
    static void clear();
    static void keepLines(bool keep);
    // Where new lines also go; empty for none.
    static void setSink(Sink sink);
};

// A missing file or device is reported once per key on standard error, never in the log.
void warnOnce(const std::string& key, const std::string& message);

}  // namespace engine
