#pragma once
// A bot that plays the classic game through the touch path a player uses: taps and drags
// handed to the view. It starts the chosen mode from the main menu, makes the best immediate
// move when the board is still, answers the popups (a saved life when it can pay, otherwise it
// lets the offer run out), plays again after each game, and keeps figures of the run.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "engine/base/geometry.h"
#include "frame/platform/host_bridge.h"

namespace engine {
class Node;
}

namespace autoplay {

// Both: a Speed game, then a Classic game, and so on.
enum class Mode { Classic, Speed, Both };

struct Figures {
    long games = 0;        // result screens reached (scores submitted)
    long moves = 0;        // drags made
    long boosts = 0;       // boosts used in Speed games
    int highestLevel = 0;  // the highest Classic level reached
    long frames = 0;
    double wallSeconds = 0;
    long peakKilobytes = 0;           // at the end
    long peakKilobytesAtMinute1 = 0;  // 0 before a minute of game time
    long peakKilobytesAtMinute5 = 0;  // 0 before five minutes of game time
    double longestStillSeconds = 0;   // game time without anything moving on screen
    double gameSeconds() const { return static_cast<double>(frames) / 60; }
};

class AutoplayBot {
public:
    static constexpr double STILL_LIMIT_SECONDS = 10;

    AutoplayBot(Mode mode, std::uint32_t seed, double minutes);

    // After each frame; false once the minutes of game time are played.
    bool afterFrame();
    // Every call the game makes to the host: the leaderboard score that each result screen
    // submits counts a game played; the screen name of each boost selection asks for boosts.
    void onHostCall(const char* method, std::span<const HostArg> args);
    const Figures& figures() const { return _figures; }
    // The end-of-run lines.
    void printFigures(std::FILE* out) const;

private:
    void act(engine::Node* layer);
    bool answerPopups(engine::Node* layer);
    // True when a move or boost was played.
    bool playBoard(engine::Node* view);
    void chooseBoosts(engine::Node* layer);
    bool useBoost(engine::Node* layer, bool stuck);
    void tap(engine::Node* node);
    void drag(engine::Vec2 from, engine::Vec2 to);
    void noteProgress();

    Mode _mode;
    // The mode of the game being played (Classic or Speed).
    Mode _playing = Mode::Classic;
    std::uint32_t _seed;
    long _frameLimit;
    bool _seeded = false;
    int _cooldown = 0;
    long _lastProgressFrame = 0;
    const engine::Node* _lastLayer = nullptr;
    const engine::Node* _lastPopup = nullptr;
    bool _boostsToChoose = false;  // a boost selection has entered and none is chosen yet
    bool _lastSettled = false;
    double _startWall = 0;
    // AUTOPLAY_TRACE set: scene changes and long still spells go to stderr.
    bool _trace = false;
    Figures _figures;
};

}  // namespace autoplay
