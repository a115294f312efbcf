/*
 * Turns the command line into a RunOptions value or the first error met. parseRunOptions walks the
 * arguments from left to right, takes the following argument as the value where an option needs
 * one, and checks combinations only after the loop, so the order of the options does not matter to
 * them. Numbers go through parseNumber, which parseDeviceProfile also uses on the three parts of a
 * screen text. Callers need to test ok() before using the options, since a failed parse still
 * holds those read before the error.
 */
#include "host/desktop/run_options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace desktop {
namespace {

// A whole decimal number in [min, max], nothing else in the text (no sign, no spaces).
bool parseNumber(std::string_view text, long min, long max, long& out) {
    // from_chars would accept a leading minus, so the first character must be a digit. The empty
    // test comes first because front() needs at least one character.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing that stops early leaves end short of the text, as with "12a"; a number too large for
    // long sets ec instead.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

bool parseDeviceProfile(const std::string& text, DeviceProfile& device) {
    const std::string_view all(text);
    const std::size_t x = all.find('x');
    const std::size_t at = all.find('@');
    // The first '@' must follow the first 'x'. In "1080x1920@480" they stand at 9 and 4, so the
    // parts below are "1080", "1920" and "480".
    if (x == std::string_view::npos || at == std::string_view::npos || at < x) return false;
    long w = 0, h = 0, dpi = 0;
    if (!parseNumber(all.substr(0, x), 1, MAX_DEVICE_SIDE, w) ||
        !parseNumber(all.substr(x + 1, at - x - 1), 1, MAX_DEVICE_SIDE, h) ||
        !parseNumber(all.substr(at + 1), 1, MAX_DEVICE_DPI, dpi)) {
        return false;
    }
    // Assigned only once all three numbers have passed, so a refused text leaves the caller's
    // device as it was. The limits checked above also make the casts to int lossless.
    device = {static_cast<int>(w), static_cast<int>(h), static_cast<int>(dpi)};
    return true;
}

ParsedOptions parseRunOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    RunOptions& options = result.options;
    // Stores the message in the captured result and returns a copy of it, so a branch can end the
    // parse with a single return.
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Returns at once, so later arguments and the combination checks are not looked at. An
        // unusable argument before it has already ended the parse with its own error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return result;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--local-cloud") {
            options.localCloud = true;
        } else if (arg == "--no-cloud") {
            options.noCloud = true;
        } else if (arg == "--local-cloud-config") {
            // An empty name is refused because an empty localCloudConfig already stands for the
            // defaults.
            if (!hasValue || args[i + 1].empty())
                return fail("--local-cloud-config needs a file name");
            // The increment steps over the value, so the loop does not read it as an option of its
            // own.
            options.localCloudConfig = args[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--saga-level") {
            if (!hasValue) return fail("--saga-level needs a level number");
            const std::string& value = args[++i];
            long level = 0;
            // Level 0 is refused because a sagaLevel of 0 means that no level was asked for; the
            // upper bound lets the value fit the cast to int.
            if (!parseNumber(value, 1, std::numeric_limits<int>::max(), level))
                return fail("--saga-level needs a level number (1 or more), not '" + value + "'");
            options.sagaLevel = static_cast<int>(level);
        } else if (arg == "--language") {
            if (!hasValue) return fail("--language needs en or vn");
            const std::string& value = args[++i];
            if (value != "en" && value != "vn")
                return fail("--language needs en or vn, not '" + value + "'");
            options.language = value;
        } else if (arg == "--frames") {
            if (!hasValue) return fail("--frames needs a number of frames");
            const std::string& value = args[++i];
            // Writes straight into options.frames, which parseNumber touches only on success. The
            // default -1 cannot be typed, since a sign is refused.
            if (!parseNumber(value, 0, std::numeric_limits<long>::max(), options.frames)) {
                return fail("--frames needs a whole number of frames (0 or more), not '" + value +
                            "'");
            }
        } else if (arg == "--device") {
            if (!hasValue) return fail("--device needs WxH@DPI, for example 1080x1920@480");
            const std::string& value = args[++i];
            if (!parseDeviceProfile(value, options.device)) {
                return fail("--device needs WxH@DPI with sides 1-" +
                            std::to_string(MAX_DEVICE_SIDE) + " and density 1-" +
                            std::to_string(MAX_DEVICE_DPI) + ", for example 1080x1920@480, not '" +
                            value + "'");
            }
        } else if (arg == "--screenshot") {
            // An empty path means no screenshot, so an empty name would otherwise be silently
            // ignored.
            if (!hasValue || args[i + 1].empty()) return fail("--screenshot needs a file name");
            options.screenshotPath = args[++i];
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    if (options.noCloud && options.localCloud)
        return fail("--no-cloud and --local-cloud cannot go together");
    if (!options.screenshotPath.empty()) {
        if (!options.headless) return fail("--screenshot works with --headless only");
        // Also catches a missing --frames, because frames is then still -1.
        if (options.frames < 1) return fail("--screenshot needs --frames N with N of 1 or more");
    }
    return result;
}

// The default screen is spelled out in this text and not taken from DeviceProfile, so the two have
// to be changed together.
std::string usageText() {
    return "usage: corundex [--headless] [--frames N] [--device WxH@DPI] [--screenshot out.png]\n"
           "                [--language en|vn] [--local-cloud | --no-cloud]\n"
           "                [--local-cloud-config FILE] [--verbose] [--saga-level N]\n"
           "  --headless            run without a window\n"
           "  --frames N            stop after N frames\n"
           "  --device WxH@DPI      pretend a screen of W x H pixels at DPI dots per inch\n"
           "                        (default 1080x1920@480)\n"
           "  --screenshot out.png  with --headless and --frames: write the last frame as PNG\n"
           "  --language en|vn      the game's language (default: vi in LC_ALL, LC_MESSAGES or\n"
           "                        LANG gives Vietnamese, anything else English)\n"
           "  --local-cloud         the local cloud server must start, or the game exits 1\n"
           "                        (it always runs on a free 127.0.0.1 port for the saga's\n"
           "                        cloud account, its state kept in the desktop host's\n"
           "                        local-cloud.sqlite, and by default takes the game's\n"
           "                        cloud-function requests too; when it cannot start, they go\n"
           "                        to the configured service)\n"
           "  --no-cloud            cloud-function requests go to the configured service (the\n"
           "                        saga account still uses the local server)\n"
           "  --local-cloud-config FILE\n"
           "                        the local cloud server's behaviour settings (bonus, faults\n"
           "                        per endpoint; see tools/cloud-server/README.md)\n"
           "  --verbose             log the engine's debug lines too\n"
           "  --saga-level N        log in to the cloud account and open saga level N\n"
           "  --help                show this text\n";
}

}  // namespace desktop
