// Parses the command line; every refusal says which argument and why.
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/base/printable.h"

namespace carewynd {
namespace {

// Digits only, up to `max`: no sign, no spaces, no wrap-around of a number too large.
bool parseWhole(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    // The value goes into a local first and reaches `out` only once every test has passed, so a
    // refused argument leaves the option at its previous value.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars succeeds on "12x" and stops at the x, so `stop != end` is what refuses trailing
    // characters. A number past 64 bits, such as 18446744073709551616, comes back as an error
    // rather than wrapped. The empty test stands before text[0], which an empty view does not
    // have.
    if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || stop != end ||
        value > max) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first 'x': "768x1024" gives 768 and 1024, while "768x10x24" fails because its
// second half, "10x24", is not all digits. Each side must lie between 16 and 16384, whole numbers
// that a float holds exactly. `out` is untouched on failure.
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

// Seconds of game time: a plain decimal (digits, maybe a point and more digits; no sign,
// space, exponent or hexadecimal), at most a day.
bool parseSeconds(std::string_view text, std::optional<double>& out) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t point = text.find('.');
    // Without a point, `point` is npos and substr takes the whole text, so "90" has the whole part
    // "90" and an empty fraction.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // all_of is true for an empty range, so the empty tests are needed to refuse ".5" and "5.": a
    // point must have digits on both sides.
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isDigit) ||
        (point != std::string_view::npos &&
         (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), isDigit)))) {
        return false;
    }
    // Worked out from the digits: the page's C++ library has no from_chars for doubles.
    std::uint64_t wholeValue = 0;
    // The limit is tested after each digit, so the value before a multiplication is at most 86400
    // and the sum at most 864009; however long the text, it cannot overflow.
    for (const char c : whole) {
        wholeValue = wholeValue * 10 + static_cast<std::uint64_t>(c - '0');
        if (wholeValue > 86400) {
            return false;
        }
    }
    // The fraction is kept as two whole numbers and divided once: "12.50" gives 50 over 100, hence
    // 12.5. Without a fraction it is 0 over 1, which adds nothing.
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    // Fifteen digits keep both numbers at or below 10^15, which a double holds exactly; later
    // digits are dropped.
    for (const char c : fraction.substr(0, 15)) {  // beyond a double's digits
        numerator = numerator * 10 + static_cast<std::uint64_t>(c - '0');
        denominator *= 10;
    }
    const double seconds = static_cast<double>(wholeValue) +
                           static_cast<double>(numerator) / static_cast<double>(denominator);
    // The loop above lets a whole part of 86400 through, so "86400.5" is refused only here.
    if (seconds > 86400) {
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
           "                 [--autoplay|--replay PROCEDURE [--margin N] [--until SECONDS]]\n"
           "                 [--frame-times]\n"
           "                 [--monkey EVENTS [--procedure PROCEDURE]]] [--record FILE]\n"
           "                 [--config DIR]\n"
           "       carewynd --version | --help\n"
           "  without --headless the game opens in a window (--assets, --screen and --record\n"
           "  work there too); --record writes every input as a script that replays the run\n"
           "  with --headless --input FILE; --config keeps the settings and stickers in DIR\n"
           "  (default: $XDG_CONFIG_HOME/carewynd in a window, nowhere when headless)\n";
}

// CAREWYND_VERSION must be a macro that expands to a string literal, since the three pieces are
// joined at compile time.
const char* versionText() {
    return "carewynd " CAREWYND_VERSION "\n";
}

// Reads the arguments once from left to right and stops at the first bad one; rules about
// combinations wait until the end, so options may come in any order. A repeated option takes its
// last value. When `error` is set, `options` holds only what was read up to that point, so callers
// must look at `error` first.
ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& o = result.options;
    bool headlessOnly = false;  // an option that only the headless run understands
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument and moves `i` on to it, so the loop does not read the value
        // as an option. With nothing left it sets the error itself and returns null.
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
            // Parsing goes on after --help and --version, so a bad argument later on the line
            // still gives an error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--input" || arg == "--screenshots" || arg == "--assets" ||
                   arg == "--autoplay" || arg == "--replay" || arg == "--seed" ||
                   arg == "--screen" || arg == "--until" || arg == "--monkey" ||
                   arg == "--procedure" || arg == "--record" || arg == "--config" ||
                   arg == "--margin") {
            // value() moves `i`, so from here on the option's name is in `arg`; argv[i] is now its
            // value.
            const char* v = value(argv[i]);
            if (!v) {
                return result;
            }
            // The four options named here also work in a window; any other option that takes a
            // value marks the run as headless only. A new option with a value that suits the
            // window must be added to this list.
            headlessOnly = headlessOnly || (arg != "--assets" && arg != "--screen" &&
                                            arg != "--record" && arg != "--config");
            if (arg == "--input") {
                o.input = v;
            } else if (arg == "--screenshots") {
                o.screenshots = v;
            } else if (arg == "--assets") {
                o.assets = v;
            } else if (arg == "--autoplay" || arg == "--replay") {
                // An empty name would read as no autoplay at all, and the run would do nothing.
                if (*v == '\0') {
                    result.error = std::string(arg) + " needs the name of a procedure, not ''";
                    return result;
                }
                // --autoplay and --replay share one field, and the last one given decides
                // `replay`. The later checks on `autoplay` therefore cover a replay too.
                o.autoplay = v;
                o.replay = arg == "--replay";
            } else if (arg == "--record") {
                o.record = v;
            } else if (arg == "--config") {
                o.config = v;
            } else if (arg == "--procedure") {
                // An empty name means any procedure to the monkey, and the check at the end would
                // take it for an option not given.
                if (*v == '\0') {
                    result.error = "--procedure needs the name of a procedure, not ''";
                    return result;
                }
                o.procedure = v;
            } else if (arg == "--until") {
                // `until` is an optional, so "--until 0" counts as given and differs from leaving
                // it out.
                if (!parseSeconds(v, o.until)) {
                    result.error =
                        "--until takes seconds of game time as a plain decimal "
                        "(0 to 86400), not '" +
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
                // The conditional picks the field itself, which parseWhole fills through its
                // reference. The limit is the type's largest value, so only from_chars' own range
                // check applies.
                if (!parseWhole(v, UINT64_MAX, arg == "--seed" ? o.seed : o.monkey)) {
                    result.error = std::string(arg) +
                                   " takes a whole number from 0 to 18446744073709551615, not '" +
                                   engine::printable(v) + "'";
                    return result;
                }
            } else if (!parseSize(v, o.screen)) {
                // Only --screen is left by now, so its name is not tested. An option added to the
                // list above without a branch of its own would end up here and be read as a size.
                result.error =
                    "--screen takes WIDTHxHEIGHT (16 to 16384), not '" + engine::printable(v) + "'";
                return result;
            }
        } else {
            result.error = "unknown argument '" + engine::printable(arg) + "'";
            return result;
        }
    }
    // These checks form one chain, so only the first broken rule is reported.
    if (headlessOnly && !o.headless) {
        result.error =
            "--input, --trace, --seed, --screenshots, --autoplay, --replay, --by-sight, --until, "
            "--frame-times and "
            "--monkey need "
            "--headless";
    } else if (o.bySight && o.autoplay.empty()) {
        result.error = "--by-sight goes with --autoplay PROCEDURE";
    } else if (o.margin > 0 && (o.autoplay.empty() || o.replay)) {
        // A margin of 0 is the default and passes this check. A replay is refused along with a
        // missing autoplay, although it fills the same field.
        result.error = "--margin goes with --autoplay PROCEDURE (the player that looks)";
    } else if (o.until && o.autoplay.empty()) {
        result.error = "--until needs --autoplay: it says when the autoplay hands over";
    } else if (!o.input.empty() && !o.autoplay.empty() && !o.until) {
        // The two inputs take turns: with "--until 5" the autoplay runs for the first 5 seconds
        // and the script takes over from there.
        result.error = "--input with --autoplay needs --until SECONDS (when the script takes over)";
    } else if (o.monkey > 0 && (!o.input.empty() || !o.autoplay.empty())) {
        result.error = "--monkey cannot be combined with --input or --autoplay";
    } else if (!o.procedure.empty() && o.monkey == 0) {
        // "--monkey 0" counts as no monkey, so --procedure is refused with it as well.
        result.error = "--procedure goes with --monkey";
    }
    return result;
}

}  // namespace carewynd
