// libFuzzer target: any text read as a headless input script gives commands or one error
// naming a line, never both, and every time in it is within the script's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const headless::ParsedScript script = headless::parseScript(in);
    if (!script.error.empty() && (!script.commands.empty() || script.error.rfind("line ", 0))) {
        std::abort();
    }
    for (const auto& command : script.commands) {
        if (command.seconds < 0 || command.seconds > headless::kMaxSeconds) {
            std::abort();
        }
    }
    return 0;
}
