// Parses the command line; every refusal says which argument and why.
#include "app/options.h"

#include <cstdlib>
#include <string_view>

namespace carewynd {
namespace {

bool parseSize(const std::string& text, engine::Size& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) {
        return false;
    }
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || w < 16 || h < 16 || w > 16384 || h > 16384) {
        return false;
    }
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: carewynd [--headless [--input FILE|-] [--trace] [--seed N] [--screen WxH]\n"
           "                 [--screenshots DIR] [--assets DIR] [--autoplay PROCEDURE]\n"
           "                 [--frame-times]]\n"
           "  without --headless the game opens in a window (--assets works there too)\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& o = result.options;
    bool headlessOnly = false;  // an option that only the headless run understands
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                result.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--trace") {
            o.trace = true;
            headlessOnly = true;
        } else if (arg == "--frame-times") {
            o.frameTimes = true;
            headlessOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--input" || arg == "--screenshots" || arg == "--assets" ||
                   arg == "--autoplay" || arg == "--seed" || arg == "--screen") {
            const char* v = value(argv[i]);
            if (!v) {
                return result;
            }
            headlessOnly = headlessOnly || (arg != "--assets" && arg != "--screen");
            if (arg == "--input") {
                o.input = v;
            } else if (arg == "--screenshots") {
                o.screenshots = v;
            } else if (arg == "--assets") {
                o.assets = v;
            } else if (arg == "--autoplay") {
                o.autoplay = v;
            } else if (arg == "--seed") {
                char* end = nullptr;
                o.seed = std::strtoull(v, &end, 10);
                if (*v == '\0' || *end != '\0' || *v == '-') {
                    result.error = std::string("--seed takes a whole number, not '") + v + "'";
                    return result;
                }
            } else if (!parseSize(v, o.screen)) {
                result.error =
                    std::string("--screen takes WIDTHxHEIGHT (16 to 16384), not '") + v + "'";
                return result;
            }
        } else {
            result.error = "unknown argument '" + std::string(arg) + "'";
            return result;
        }
    }
    if (headlessOnly && !o.headless) {
        result.error =
            "--input, --trace, --seed, --screenshots, --autoplay and --frame-times need "
            "--headless";
    } else if (!o.input.empty() && !o.autoplay.empty()) {
        result.error = "--input and --autoplay cannot be combined";
    }
    return result;
}

}  // namespace carewynd
