#pragma once
// The bot's command line: which mode it plays, for how many minutes of game time, with which
// seed, whether the run is checked; everything else goes to the game.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/autoplay/autoplay_bot.h"

namespace autoplay {

// Anything longer is a typo: 100,000 minutes is more than two months of game time.
inline constexpr double MAX_MINUTES = 100000;

struct AutoplayOptions {
    Mode mode = Mode::Classic;
    double minutes = 2;  // game time
    std::uint32_t seed = 1;
    bool check = false;
    std::vector<std::string> gameArgs;  // in their order
};

struct ParsedAutoplayOptions {
    AutoplayOptions options;
    std::string error;  // one line; non-empty when the arguments are unusable
    bool ok() const { return error.empty(); }
};

// `--autoplay [classic|speed|both]`, `--minutes N` (above 0, at most MAX_MINUTES),
// `--seed S` (a whole number 0 to 4294967295) and `--check`; the rest is kept for the game.
ParsedAutoplayOptions parseAutoplayOptions(const std::vector<std::string>& args);

// The bot's options, for --help (the game's follow them).
std::string autoplayUsageText();

}  // namespace autoplay
