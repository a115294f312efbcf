// The desktop game played by the bot:
//   corundex_autoplay --autoplay [classic|speed|both] [--headless] [--minutes N] [--seed S]
//   [--check]
//                     [game options]
// Headless runs go as fast as they can; the minutes are game time. The figures are printed at
// the end. --check makes the exit code 1 when the game stood still for 10 s of game time or,
// in runs of more than five minutes, the peak memory grew by more than 5 % after minute 5.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/desktop/desktop_runner.h"
#include "host/desktop/run_options.h"
#include "tools/autoplay/autoplay_bot.h"

namespace {

bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    autoplay::Mode mode = autoplay::Mode::Classic;
    double minutes = 2, seed = 1;
    bool check = false;
    std::vector<std::string> rest;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](double& out) {
            if (i + 1 >= args.size() || !parseNumber(args[i + 1], out)) {
                std::fprintf(stderr, "corundex_autoplay: %s needs a positive number\n",
                             arg.c_str());
                std::exit(desktop::EXIT_USAGE);
            }
            ++i;
        };
        if (arg == "--autoplay") {
            if (i + 1 < args.size() &&
                (args[i + 1] == "classic" || args[i + 1] == "speed" || args[i + 1] == "both")) {
                mode = args[i + 1] == "speed"  ? autoplay::Mode::Speed
                       : args[i + 1] == "both" ? autoplay::Mode::Both
                                               : autoplay::Mode::Classic;
                ++i;
            }
        } else if (arg == "--minutes") {
            value(minutes);
        } else if (arg == "--seed") {
            value(seed);
        } else if (arg == "--check") {
            check = true;
        } else {
            rest.push_back(arg);
        }
    }
    desktop::ParsedOptions parsed = desktop::parseRunOptions(rest);
    if (!parsed.ok()) {
        std::fprintf(stderr, "corundex_autoplay: %s\n", parsed.error.c_str());
        return desktop::EXIT_USAGE;
    }
    if (parsed.options.help) {
        std::printf(
            "corundex_autoplay --autoplay [classic|speed|both] [--headless] [--minutes N] "
            "[--seed S] [game options]\n\n%s",
            desktop::usageText().c_str());
        return 0;
    }
    autoplay::AutoplayBot bot(mode, static_cast<std::uint32_t>(seed), minutes);
    desktop::RunOptions options = parsed.options;
    // A bounded headless run goes as fast as it can; the bot ends it.
    if (options.headless && options.frames < 0)
        options.frames = static_cast<long>(minutes * 3600) + 1;
    options.afterFrame = [&bot] { return bot.afterFrame(); };
    int code = desktop::runDesktop(options);
    bot.printFigures(stdout);
    if (code != 0 || !check) return code;
    const autoplay::Figures& figures = bot.figures();
    if (figures.longestStillSeconds >= autoplay::AutoplayBot::STILL_LIMIT_SECONDS) {
        std::fprintf(stderr, "corundex_autoplay: the game stood still for %.1f s\n",
                     figures.longestStillSeconds);
        return 1;
    }
    if (figures.moves == 0) {
        std::fprintf(stderr, "corundex_autoplay: no move was made\n");
        return 1;
    }
    if (figures.peakKilobytesAtMinute5 > 0 &&
        figures.peakKilobytes > figures.peakKilobytesAtMinute5 * 1.05) {
        std::fprintf(stderr, "corundex_autoplay: memory grew from %ld KB at minute 5 to %ld KB\n",
                     figures.peakKilobytesAtMinute5, figures.peakKilobytes);
        return 1;
    }
    return 0;
}
