/*
 * Splits the command line into the bot's own options and the rest, which is kept in order for the
 * game's parser. parseAutoplayOptions walks the words once, hands numbers to the two strict
 * parsers and stops at the first bad value with an error text. Options not given keep the defaults
 * of AutoplayOptions.
 */
#include "tools/autoplay/autoplay_options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace autoplay {
namespace {

// Decimal only (no hexadecimal), finite, above 0 and at most MAX_MINUTES.
bool parseMinutes(const std::string& text, double& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The general format takes "1.5" and "2e1" (20) but no leading space or plus sign. Stopping
    // short of the end rejects "5m", and the finite test below is needed because "inf" and "nan"
    // parse without error.
    auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || stop != end || ec != std::errc()) return false;
    if (!std::isfinite(value) || !(value > 0) || value > MAX_MINUTES) return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = value;
    return true;
}

bool parseSeed(const std::string& text, std::uint32_t& out) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    // An unsigned target makes from_chars refuse a minus sign. The wider type lets 4294967296
    // parse, so that the range test can reject it instead of wrapping it to 0.
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end || ec != std::errc() ||
        value > std::numeric_limits<std::uint32_t>::max())
        return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

ParsedAutoplayOptions parseAutoplayOptions(const std::vector<std::string>& args) {
    ParsedAutoplayOptions result;
    AutoplayOptions& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Null for the last word, which is how a missing value is noticed.
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (arg == "--autoplay") {
            // The mode word is optional and is consumed only when it is one of the three;
            // otherwise the next word is read as an option of its own and the mode stays
            // unchanged.
            if (value && (*value == "classic" || *value == "speed" || *value == "both")) {
                options.mode = *value == "speed"  ? Mode::Speed
                               : *value == "both" ? Mode::Both
                                                  : Mode::Classic;
                ++i;
            }
        } else if (arg == "--minutes") {
            if (!value || !parseMinutes(*value, options.minutes)) {
                result.error = "--minutes needs a number of minutes above 0 and at most " +
                               std::to_string(static_cast<long>(MAX_MINUTES)) + ", not '" +
                               (value ? *value : "") + "'";
                return result;
            }
            ++i;
        } else if (arg == "--seed") {
            if (!value || !parseSeed(*value, options.seed)) {
                result.error = "--seed needs a whole number from 0 to 4294967295, not '" +
                               (value ? *value : "") + "'";
                return result;
            }
            ++i;
        } else if (arg == "--check") {
            options.check = true;
        } else {
            // Unknown words, --help among them, are not errors here; the game's parser judges
            // them.
            options.gameArgs.push_back(arg);
        }
    }
    return result;
}

// The defaults and limits are written out by hand, so a change to AutoplayOptions, MAX_MINUTES or
// the seed range must be repeated here.
std::string autoplayUsageText() {
    return "The bot (./play --autoplay, or corundex_autoplay) plays through touches:\n"
           "  --autoplay [classic|speed|both]\n"
           "                        the mode it plays (default classic; both: Speed and Classic\n"
           "                        in turn); the game options above apply too\n"
           "  --minutes N           minutes of game time to play (default 2, at most 100000);\n"
           "                        headless runs go as fast as they can\n"
           "  --seed S              the gameplay seed, 0 to 4294967295 (default 1)\n"
           "  --check               exit 1 when the game stood still for 10 s, no move was made,\n"
           "                        or the peak memory grew by more than 5 % after minute 5\n";
}

}  // namespace autoplay
