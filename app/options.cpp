// Parses the command line; every refusal says which argument and why.
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/base/printable.h"

namespace carewynd {
namespace {

// Digits only, up to `max`: no sign, no spaces, no wrap-around of a number too large.
bool parseWhole(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || stop != end ||
        value > max) {
        return false;
    }
    out = value;
    return true;
}

bool parseSize(std::string_view text, engine::Size& out) {
    const auto x = text.find('x');
    std::uint64_t w = 0, h = 0;
    if (x == std::string_view::npos || !parseWhole(text.substr(0, x), 16384, w) ||
        !parseWhole(text.substr(x + 1), 16384, h) || w < 16 || h < 16) {
        return false;
    }
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Seconds of game time: a plain non-negative decimal, at most a day.
bool parseSeconds(const char* text, std::optional<double>& out) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (*text == '\0' || *end != '\0' || !std::isfinite(seconds) || seconds < 0 ||
        seconds > 86400) {
        return false;
    }
    out = seconds;
    return true;
}

// A finger kept further in than this could not reach the screen's middle third.
constexpr std::uint64_t kMaxMargin = 256;

}  // namespace

const char* usageText() {
    return "usage: carewynd [--headless [--input FILE|-] [--trace] [--seed N] [--screen WxH]\n"
           "                 [--screenshots DIR] [--assets DIR]\n"
           "                 [--autoplay PROCEDURE [--by-sight [--margin N]] [--until SECONDS]]\n"
           "                 [--frame-times]\n"
           "                 [--monkey EVENTS [--procedure PROCEDURE]]] [--record FILE]\n"
           "       carewynd --version | --help\n"
           "  without --headless the game opens in a window (--assets, --screen and --record\n"
           "  work there too); --record writes every input as a script that replays the run\n"
           "  with --headless --input FILE\n";
}

const char* versionText() {
    return "carewynd " CAREWYND_VERSION "\n";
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
        } else if (arg == "--by-sight") {
            o.bySight = true;
            headlessOnly = true;
        } else if (arg == "--frame-times") {
            o.frameTimes = true;
            headlessOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--input" || arg == "--screenshots" || arg == "--assets" ||
                   arg == "--autoplay" || arg == "--seed" || arg == "--screen" ||
                   arg == "--until" || arg == "--monkey" || arg == "--procedure" ||
                   arg == "--record" || arg == "--margin") {
            const char* v = value(argv[i]);
            if (!v) {
                return result;
            }
            headlessOnly =
                headlessOnly || (arg != "--assets" && arg != "--screen" && arg != "--record");
            if (arg == "--input") {
                o.input = v;
            } else if (arg == "--screenshots") {
                o.screenshots = v;
            } else if (arg == "--assets") {
                o.assets = v;
            } else if (arg == "--autoplay") {
                o.autoplay = v;
            } else if (arg == "--record") {
                o.record = v;
            } else if (arg == "--procedure") {
                o.procedure = v;
            } else if (arg == "--until") {
                if (!parseSeconds(v, o.until)) {
                    result.error = "--until takes seconds of game time (0 to 86400), not '" +
                                   engine::printable(v) + "'";
                    return result;
                }
            } else if (arg == "--margin") {
                std::uint64_t margin = 0;
                if (!parseWhole(v, kMaxMargin, margin)) {
                    result.error = "--margin takes design units from 0 to " +
                                   std::to_string(kMaxMargin) + ", not '" + engine::printable(v) +
                                   "'";
                    return result;
                }
                o.margin = static_cast<float>(margin);
            } else if (arg == "--seed" || arg == "--monkey") {
                if (!parseWhole(v, UINT64_MAX, arg == "--seed" ? o.seed : o.monkey)) {
                    result.error = std::string(arg) +
                                   " takes a whole number from 0 to 18446744073709551615, not '" +
                                   engine::printable(v) + "'";
                    return result;
                }
            } else if (!parseSize(v, o.screen)) {
                result.error =
                    "--screen takes WIDTHxHEIGHT (16 to 16384), not '" + engine::printable(v) + "'";
                return result;
            }
        } else {
            result.error = "unknown argument '" + engine::printable(arg) + "'";
            return result;
        }
    }
    if (headlessOnly && !o.headless) {
        result.error =
            "--input, --trace, --seed, --screenshots, --autoplay, --by-sight, --until, "
            "--frame-times and "
            "--monkey need "
            "--headless";
    } else if (o.bySight && o.autoplay.empty()) {
        result.error = "--by-sight goes with --autoplay PROCEDURE";
    } else if (o.margin > 0 && !o.bySight) {
        result.error = "--margin goes with --by-sight";
    } else if (o.until && o.autoplay.empty()) {
        result.error = "--until needs --autoplay: it says when the autoplay hands over";
    } else if (!o.input.empty() && !o.autoplay.empty() && !o.until) {
        result.error = "--input with --autoplay needs --until SECONDS (when the script takes over)";
    } else if (o.monkey > 0 && (!o.input.empty() || !o.autoplay.empty())) {
        result.error = "--monkey cannot be combined with --input or --autoplay";
    } else if (!o.procedure.empty() && o.monkey == 0) {
        result.error = "--procedure goes with --monkey";
    }
    return result;
}

}  // namespace carewynd
