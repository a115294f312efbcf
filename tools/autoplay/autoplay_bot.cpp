/*
 * Plays the game one step per frame through synthetic touches and gathers figures of the run. Each
 * afterFrame call updates the counters, then, unless a transition or a cooldown is running, lets
 * act look at the first child of the running scene and choose a reaction by its type, popups
 * first. Taps, moves, used boosts and changes of layer, popup or board state restart the still
 * spell through noteProgress. Host calls come in separately through onHostCall, which only sets
 * state that act reads later: games counted, whose turn it is, and whether boosts are to be
 * chosen.
 */
#include "tools/autoplay/autoplay_bot.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "classic/scenes/classic_game_over_scene.h"
#include "classic/board/boost_info.h"
#include "classic/scenes/choose_boots_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/shopping_scene.h"
#include "classic/scenes/speed_game_over_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/base/random.h"
#include "engine/events/touch.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "engine/ui/button.h"
#include "frame/ui/save_life_layer.h"
#include "tools/autoplay/move_chooser.h"

namespace autoplay {

namespace {

using namespace Corundex;

// Frames the bot waits after each action, as a player would look before the next.
constexpr int AFTER_TAP = 45;
constexpr int AFTER_MOVE = 20;
// Game time is counted in frames, so this must agree with the 60 in Figures::gameSeconds, which
// turns the same count back into seconds.
constexpr int FRAMES_PER_SECOND = 60;

// The steady clock does not jump when the system time is set, but only differences between two
// readings mean anything.
double wallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A high-water mark of the whole process: it never falls, so a later reading shows growth but not
// memory given back.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Looks at direct children only and returns the first match in child order, or null.
template <class T>
T* childOf(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
        if (T* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Takes design coordinates, as convertToWorldSpace yields them here, and converts them because the
// view is handed points in its own.
void touch(engine::TouchPhase phase, engine::Vec2 point) {
    engine::View* view = engine::Director::getInstance()->getView();
    view->handleTouch(phase, 0, view->designToView(point));
}

engine::Vec2 centreOf(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

// Both starts with Speed. The frame limit is cut to a whole number: 0.5 minutes gives 0.5 * 60 *
// 60 = 1800 frames. Tracing depends on the variable being set at all, even to an empty value.
AutoplayBot::AutoplayBot(Mode mode, std::uint32_t seed, double minutes)
    : _mode(mode),
      _playing(mode == Mode::Both ? Mode::Speed : mode),
      _seed(seed),
      _frameLimit(static_cast<long>(minutes * 60 * FRAMES_PER_SECOND)),
      _startWall(wallNow()),
      _trace(std::getenv("AUTOPLAY_TRACE") != nullptr) {}

bool AutoplayBot::afterFrame() {
    ++_figures.frames;
    _figures.wallSeconds = wallNow() - _startWall;
    // An exact match takes the reading once, at frame 3600; the five minute one follows at frame
    // 18000. Shorter runs leave the figure at 0, which printFigures takes as not reached.
    if (_figures.frames == 60L * FRAMES_PER_SECOND)
        _figures.peakKilobytesAtMinute1 = peakKilobytes();
    if (_figures.frames == 5L * 60 * FRAMES_PER_SECOND)
        _figures.peakKilobytesAtMinute5 = peakKilobytes();
    _figures.highestLevel = std::max(_figures.highestLevel, CommonConstant::classicLevel);

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    engine::Node* layer =
        scene && !scene->getChildren().empty() ? scene->getChildren().at(0) : nullptr;
    // The old pointer is only compared, never dereferenced, so it may outlast its node.
    if (layer != _lastLayer) {
        _lastLayer = layer;
        noteProgress();
        if (_trace && layer)
            std::fprintf(stderr, "autoplay: %.0f s %s peak %ld KB\n", _figures.gameSeconds(),
                         typeid(*layer).name(), peakKilobytes());
    }
    // The trace compares with the old record, so it has to come before the record is raised below.
    // Past 7 s it prints for each frame that lengthens the record.
    double still = static_cast<double>(_figures.frames - _lastProgressFrame) / FRAMES_PER_SECOND;
    if (_trace && still > _figures.longestStillSeconds && still > 7 && layer)
        std::fprintf(stderr, "autoplay: still %.1f s at %.0f s on %s\n", still,
                     _figures.gameSeconds(), typeid(*layer).name());
    _figures.longestStillSeconds = std::max(_figures.longestStillSeconds, still);

    if (layer && !director->isInTransition()) {
        // The count runs down only while a layer is there and no transition runs, so a scene
        // change does not use up the wait. After a tap sets 45, 45 such frames pass and the bot
        // acts on the next.
        if (_cooldown > 0) {
            --_cooldown;
        } else {
            act(layer);
        }
    }
    if (_figures.frames >= _frameLimit) {
        _figures.peakKilobytes = peakKilobytes();
        return false;
    }
    return true;
}

void AutoplayBot::noteProgress() {
    _lastProgressFrame = _figures.frames;
}

// Takes at most one branch per call. Popups come first because they are children of the layer,
// which would otherwise still be recognised and played underneath them. A layer of an unlisted
// type is left alone.
void AutoplayBot::act(engine::Node* layer) {
    if (answerPopups(layer)) return;
    if (auto* menu = dynamic_cast<MainMenuScene*>(layer)) {
        // Seeds once per run: doing it at each return to the menu would start the same random
        // sequence again. The cosmetic source gets a different seed, so the two do not run in
        // step.
        if (!_seeded) {
            // After the loading screen, which seeds from the clock.
            engine::RandomSource::gameplay().seed(_seed);
            engine::RandomSource::cosmetic().seed(_seed + 1);
            _seeded = true;
        }
        tap(menu->getButtons()[_playing == Mode::Classic ? 0 : 1]);
        return;
    }
    if (auto* game = dynamic_cast<ClassicPlayScene*>(layer)) {
        playBoard(game->getBoardView());
        return;
    }
    if (auto* speed = dynamic_cast<SpeedPlayScene*>(layer)) {
        DiamondDisplayLayer* view = speed->getBoardView();
        // The order of the tests matters: the search for a move runs only on a board that is set
        // up and at rest. A board without a move lets useBoost spend a gem boost early; playBoard
        // is tried only when no boost was used.
        bool stuck = view->isFinishIniting() && view->getBoard()->isBoardSettled() &&
                     !chooseBestMove(*view->getBoard());
        if (!useBoost(speed, stuck)) playBoard(view);
        return;
    }
    if (auto* boosts = dynamic_cast<ChooseBootsScene*>(layer)) {
        // Happens in Both: the score of the Speed game has already passed the turn to Classic, but
        // the OK button of its result leads here, so the way on is back through the menu.
        if (_playing == Mode::Classic) {
            tap(boosts->getMenuButton());  // on to a Classic game
        } else {
            chooseBoosts(boosts);
        }
        return;
    }
    engine::Node* next = nullptr;
    if (auto* over = dynamic_cast<ClassicGameOverScene*>(layer)) {
        // Play again, or OK back to the menu when the modes take turns.
        next = over->getButtons()[_mode == Mode::Both ? 1 : 0];
    } else if (auto* speedOver = dynamic_cast<SpeedGameOverScene*>(layer)) {
        next = speedOver->getOkButton();  // on to the next boost selection
    } else if (auto* shop = dynamic_cast<ShoppingScene*>(layer)) {
        next = shop->getOkButton();
    }
    if (next) tap(next);
}

// Sends no touches itself. In Both, the submitted score flips the turn before the result screen is
// answered, so the next menu tap already picks the other mode.
void AutoplayBot::onHostCall(const char* method, std::span<const HostArg> args) {
    if (!method) return;
    if (std::strcmp(method, "submitScore") == 0) {
        ++_figures.games;
        if (_mode == Mode::Both)
            _playing = _playing == Mode::Classic ? Mode::Speed : Mode::Classic;
    } else if (std::strcmp(method, "updateTrackingScreenViewName") == 0 && args.size() == 1) {
        // Each boost selection names its screen once it has entered.
        const auto* name = std::get_if<HostText>(&args[0]);
        if (name && name->utf8 && std::strcmp(name->utf8, "ChooseBootsScene") == 0)
            _boostsToChoose = true;
    }
}

// Works in two calls: the first after the screen is named selects boosts and clears the flag, the
// next, after the cooldown, presses play. The cast is unchecked, so the node must be a
// ChooseBootsScene, as act has made sure.
void AutoplayBot::chooseBoosts(engine::Node* node) {
    auto* scene = static_cast<ChooseBootsScene*>(node);
    if (_boostsToChoose) {
        _boostsToChoose = false;
        // A gem boost and more time, when the purse allows: the catalogue's indices 1 and 4.
        for (int index : {1, 4}) {
            const BoostInfo* boost = scene->getBoostInfo(index);
            // The selected cost is read anew for each boost, so what the first one added counts
            // against the second. With 1000 coins and prices 600 and 500, the first leaves 400 and
            // the second is skipped.
            if (CommonConstant::totalCoin - scene->getSelectedCost() < boost->getBoostPrice())
                continue;
            engine::Vec2 point = centreOf(scene->getBoostButton(index));
            touch(engine::TouchPhase::Began, point);
            touch(engine::TouchPhase::Ended, point);
        }
        _cooldown = AFTER_TAP;
        return;
    }
    tap(scene->getPlayButton());
}

// Uses at most one boost per call, the first wanted one in slot order, and returns false when the
// caller may make a normal move instead.
bool AutoplayBot::useBoost(engine::Node* node, bool stuck) {
    auto* speed = static_cast<SpeedPlayScene*>(node);
    DiamondDisplayLayer* view = speed->getBoardView();
    DiamondBatch* board = view->getBoard();
    if (!view->isFinishIniting() || view->isGameOver() || !board->isBoardSettled() ||
        view->getGrayLayer())
        return false;
    for (int i = 0; i < SpeedPlayScene::SLOT_COUNT; ++i) {
        const SpeedPlayScene::BoostSlot& slot = speed->getSlot(i);
        if (slot.used || slot.type == BOOST_NONE || !slot.picture) continue;
        // With 15 s left a timer still waits while a gem boost is wanted; with 7 s left both are,
        // and the lower slot goes first.
        bool timer = slot.type == BOOST_TIMER;
        // More time near the end; a gem boost when the board is stuck or late in the game.
        bool wanted =
            timer ? speed->getRemainingTime() < 8 : stuck || speed->getRemainingTime() < 20;
        if (!wanted) continue;
        engine::Vec2 from = centreOf(slot.picture);
        if (timer) {
            touch(engine::TouchPhase::Began, from);
            touch(engine::TouchPhase::Ended, from);
        } else {
            // Gem positions are relative to the board, so the board does the conversion. The slot
            // picture was converted by centreOf.
            engine::Vec2 to = board->convertToWorldSpace(board->getDiamondAt(3, 3)->getPosition());
            drag(from, to);
        }
        ++_figures.boosts;
        noteProgress();
        _cooldown = AFTER_MOVE;
        return true;
    }
    return false;
}

// Returns true as long as a popup is up, even when nothing was tapped, so that act does not play
// the board behind it. A popup that appears, goes away or gives way to another counts as progress.
bool AutoplayBot::answerPopups(engine::Node* layer) {
    engine::Node* popup = childOf<CXMessageBoxLayer>(layer);
    if (!popup) popup = childOf<SaveLifeLayer>(layer);
    if (popup != _lastPopup) {
        _lastPopup = popup;
        noteProgress();
    }
    if (auto* box = childOf<CXMessageBoxLayer>(layer)) {
        // Once the dialog has arrived.
        if (box->getDialog() && box->getDialog()->getNumberOfRunningActions() == 0)
            tap(box->getYesButton());
        return true;
    }
    if (auto* offer = childOf<SaveLifeLayer>(layer)) {
        engine::ui::Button* pay = offer->getPayButton();
        // Without coins the offer runs out and the game ends.
        if (pay && pay->isEnabled() && pay->isVisible()) tap(pay);
        return true;
    }
    return false;
}

bool AutoplayBot::playBoard(engine::Node* node) {
    auto* view = static_cast<DiamondDisplayLayer*>(node);
    DiamondBatch* board = view->getBoard();
    bool settled = board->isBoardSettled();
    // Checked before the early return below, so that both the start and the end of a cascade count
    // as progress though no move can be made meanwhile.
    if (settled != _lastSettled) {
        _lastSettled = settled;
        noteProgress();
    }
    if (!view->isFinishIniting() || view->isGameOver() || view->isLevelUp() || !settled ||
        view->getGrayLayer() || !view->isTouchEnabled())
        return false;
    std::optional<Move> move = chooseBestMove(*board);
    if (!move) return false;  // the board decides what happens to a stuck game
    drag(board->convertToWorldSpace(move->from->getPosition()),
         board->convertToWorldSpace(move->to->getPosition()));
    ++_figures.moves;
    noteProgress();
    _cooldown = AFTER_MOVE;
    return true;
}

// A null node is ignored without a cooldown, so the bot tries again on the next frame.
void AutoplayBot::tap(engine::Node* node) {
    if (!node) return;
    engine::Vec2 point = centreOf(node);
    touch(engine::TouchPhase::Began, point);
    touch(engine::TouchPhase::Ended, point);
    noteProgress();
    _cooldown = AFTER_TAP;
}

// Passes through the midpoint, as a finger would: from (100, 200) to (140, 200) it touches (120,
// 200) on the way. Callers note the progress and set the cooldown themselves.
void AutoplayBot::drag(engine::Vec2 from, engine::Vec2 to) {
    touch(engine::TouchPhase::Began, from);
    touch(engine::TouchPhase::Moved, (from + to) * 0.5f);
    touch(engine::TouchPhase::Moved, to);
    touch(engine::TouchPhase::Ended, to);
}

// Prints the mode asked for, not the one whose turn it is. Memory is turned from KB into MB by
// 1024, so 2048 KB shows as 2.0.
void AutoplayBot::printFigures(std::FILE* out) const {
    const Figures& f = _figures;
    const char* mode = _mode == Mode::Classic ? "classic" : _mode == Mode::Speed ? "speed" : "both";
    std::fprintf(out, "autoplay: mode %s, seed %u\n", mode, _seed);
    std::fprintf(out, "autoplay: games played      %ld\n", f.games);
    std::fprintf(out, "autoplay: moves             %ld\n", f.moves);
    std::fprintf(out, "autoplay: boosts used       %ld\n", f.boosts);
    std::fprintf(out, "autoplay: highest level     %d\n", f.highestLevel);
    std::fprintf(out, "autoplay: frames            %ld\n", f.frames);
    std::fprintf(out, "autoplay: game time         %.1f s\n", f.gameSeconds());
    std::fprintf(out, "autoplay: wall time         %.1f s\n", f.wallSeconds);
    std::fprintf(out, "autoplay: peak memory       %.1f MB\n",
                 static_cast<double>(f.peakKilobytes) / 1024);
    if (f.peakKilobytesAtMinute1 > 0)
        std::fprintf(out, "autoplay: peak at minute 1  %.1f MB\n",
                     static_cast<double>(f.peakKilobytesAtMinute1) / 1024);
    if (f.peakKilobytesAtMinute5 > 0)
        std::fprintf(out, "autoplay: peak at minute 5  %.1f MB\n",
                     static_cast<double>(f.peakKilobytesAtMinute5) / 1024);
    std::fprintf(out, "autoplay: longest still     %.1f s\n", f.longestStillSeconds);
}

}  // namespace autoplay
