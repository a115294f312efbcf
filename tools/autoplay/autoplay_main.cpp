// The desktop game played by the bot:
//   corundex_autoplay --autoplay [classic|speed|both] [--minutes N] [--seed S] [--check]
//                     [game options]
// Headless runs go as fast as they can; the minutes are game time. The figures are printed at
// the end. --check makes the exit code 1 when the game stood still for 10 s of game time or,
// in runs of more than five minutes, the peak memory grew by more than 5 % after minute 5.
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/desktop_runner.h"
#include "host/desktop/run_options.h"
#include "tools/autoplay/autoplay_bot.h"
#include "tools/autoplay/autoplay_options.h"

int main(int argc, char** argv) {
    const autoplay::ParsedAutoplayOptions bot =
        autoplay::parseAutoplayOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!bot.ok()) {
        std::fprintf(stderr, "corundex_autoplay: %s (try --help)\n", bot.error.c_str());
        return desktop::EXIT_USAGE;
    }
    desktop::ParsedOptions parsed = desktop::parseRunOptions(bot.options.gameArgs);
    if (!parsed.ok()) {
        std::fprintf(stderr, "corundex_autoplay: %s (try --help)\n", parsed.error.c_str());
        return desktop::EXIT_USAGE;
    }
    if (parsed.options.help) {
        std::printf("%s\n%s", desktop::usageText().c_str(), autoplay::autoplayUsageText().c_str());
        return 0;
    }
    const autoplay::AutoplayOptions& chosen = bot.options;
    autoplay::AutoplayBot player(chosen.mode, chosen.seed, chosen.minutes);
    desktop::RunOptions options = parsed.options;
    // A bounded headless run goes as fast as it can; the bot ends it.
    if (options.headless && options.frames < 0)
        options.frames = static_cast<long>(chosen.minutes * 3600) + 1;
    options.afterFrame = [&player] { return player.afterFrame(); };
    options.onHostCall = [&player](const char* method, std::span<const HostArg> args) {
        player.onHostCall(method, args);
    };
    int code = desktop::runDesktop(options);
    player.printFigures(stdout);
    if (code != 0 || !chosen.check) return code;
    const autoplay::Figures& figures = player.figures();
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
