// Process start time from /proc/self/stat against the boot-time clock it is counted on.
#include "platform/desktop/launch_timer.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop {

double millisecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const auto close = stat.rfind(')');
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (close == std::string::npos || ticksPerSecond <= 0 ||
        clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1;
    }
    // Field 22, the start time in clock ticks after boot, is the 20th after the name.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    int count = 0;
    while (count < 20 && fields >> field) {
        ++count;
    }
    char* end = nullptr;
    const double ticks = std::strtod(field.c_str(), &end);
    if (count != 20 || *end != '\0') {
        return -1;
    }
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - ticks * 1000 / static_cast<double>(ticksPerSecond);
}

void reportLaunchTime() {
    const char* wanted = std::getenv("CAREWYND_TIMING");
    if (wanted == nullptr || std::strcmp(wanted, "1") != 0) {
        return;
    }
    const double ms = millisecondsSinceProcessStart();
    if (ms < 0) {
        std::fprintf(stderr, "first frame: the process start time cannot be read\n");
    } else {
        std::fprintf(stderr, "first frame after %.0f ms\n", ms);
    }
}

}  // namespace desktop
