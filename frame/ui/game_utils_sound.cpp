// Sound effects by number.
#include <cstdint>

#include "app/global_constant.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "frame/ui/game_utils.h"

namespace {

// Effect 34 plays at most once in this many microseconds.
constexpr std::int64_t BLOCK_DROP_INTERVAL_MICROS = 300'000;

// Memory of the accepted plays of effect 34. The played flag is needed because a lastMicros of 0
// could also be a real clock reading; count only feeds the log line.
struct BlockDropThrottle {
    bool played = false;
    std::int64_t lastMicros = 0;
    long count = 0;
};

BlockDropThrottle& blockDropThrottle() {
    // Created on the first call and kept until the program ends, so all callers share one
    // throttle.
    static BlockDropThrottle throttle;
    return throttle;
}

// Whether effect 34 may play now; an accepted play is logged with a running count.
bool acceptBlockDrop() {
    BlockDropThrottle& throttle = blockDropThrottle();
    const std::int64_t now = engine::Clocks::monotonic().nowMicroseconds();
    // A reading before the last play means the clock was replaced: start afresh.
    if (throttle.played && now >= throttle.lastMicros && now - throttle.lastMicros <= BLOCK_DROP_INTERVAL_MICROS)
        return false;
    // The state changes only when a play is accepted, so refused calls do not lengthen the wait.
    // After a play at 1,000,000 microseconds, calls at 1,200,000 and 1,300,000 are refused, since
    // a gap of exactly 300,000 still counts as too soon, and one at 1,300,001 plays.
    throttle.played = true;
    throttle.lastMicros = now;
    ++throttle.count;
    engine::log("play sound %ld", throttle.count);
    return true;
}

// The file of an effect, or null for numbers without one.
const char* effectFile(int effect) {
    // The parameter is a plain int, so numbers the enum does not name, such as 8, 9, 28, 29 or 36,
    // are legal here and reach the default. SOUND_EFFECT_HAPPY has no case either: playSoundEffect
    // picks its file before this table is asked.
    switch (effect) {
        case SOUND_EFFECT_CLICK: return "sfx_click.mp3";
        case SOUND_EFFECT_SELECT: return "sfx_select.mp3";
        case SOUND_EFFECT_BONUS: return "sfx_bonus.mp3";
        case SOUND_EFFECT_POPUP_CLOSE: return "sfx_popup_close.mp3";
        case SOUND_EFFECT_POPUP_OPEN: return "sfx_popup_open.mp3";
        case SOUND_EFFECT_PUSH_1: return "sfx_push1.mp3";
        case SOUND_EFFECT_PUSH_2: return "sfx_push2.mp3";
        case SOUND_EFFECT_GAME_START: return "mainmenu_gamestart.mp3";
        case SOUND_EFFECT_MENU_CLICK: return "menuclick.mp3";
        case SOUND_EFFECT_EXPLODE: return "explode2.mp3";
        case SOUND_EFFECT_GEM_SELECT: return "select.mp3";
        case SOUND_EFFECT_GEM_ON_GEM: return "gemongem2.mp3";
        case SOUND_EFFECT_BOMB_EXPLODE: return "bombexplode.mp3";
        case SOUND_EFFECT_ELECTRO_PATH: return "electro_path.mp3";
        case SOUND_EFFECT_COMBO: return "combo52.mp3";
        case SOUND_EFFECT_HYPERGEM_CREATION: return "hypergem_creation.mp3";
        case SOUND_EFFECT_ELECTRO_START: return "electro_start.mp3";
        case SOUND_EFFECT_NEW_HIGH_SCORE: return "A_New_High_Score.mp3";
        case SOUND_EFFECT_NO_MORE_MOVES: return "No_More_Moves.mp3";
        case SOUND_EFFECT_LEVEL_COMPLETE: return "Level_Complete.mp3";
        case SOUND_EFFECT_GOOD: return "Good.mp3";
        case SOUND_EFFECT_EXCELLENT: return "excellent1.mp3";
        case SOUND_EFFECT_GET_READY: return "Get_ready.mp3";
        case SOUND_EFFECT_GO: return "Go.mp3";
        case SOUND_EFFECT_TIME_UP: return "Time_Up.mp3";
        case SOUND_EFFECT_BZ_CLICK: return "bzclick.mp3";
        case SOUND_EFFECT_BLOCK_MOVE: return "block_move.mp3";
        case SOUND_EFFECT_BLOCK_JOIN: return "block_join.mp3";
        case SOUND_EFFECT_BLOCK_SELECT: return "block_select.mp3";
        case SOUND_EFFECT_BLOCK_DROP: return "block_drop.mp3";
        case SOUND_EFFECT_MAGIC: return "magic.mp3";
        case SOUND_EFFECT_EXPLODE_FLAME: return "explode_flame.wav";
        case SOUND_EFFECT_EXPLODE_STAR: return "explode_star.wav";
        case SOUND_EFFECT_EXPLODE_RAINBOW: return "explode_rainbow.mp3";
        case SOUND_EFFECT_HONEY_UP: return "honey_up.mp3";
        case SOUND_EFFECT_LOTUS_UP: return "lotus_up.mp3";
        case SOUND_EFFECT_NET_BROKEN: return "net_broken.mp3";
        case SOUND_EFFECT_EGG_HATCHED: return "egg_hatched.mp3";
        case SOUND_EFFECT_FLY_TRAP_HIT: return "fly_trap_hit.mp3";
        case SOUND_EFFECT_FROG_MOVING: return "frog_moving.mp3";
        case SOUND_EFFECT_UNLOCK_LEVEL: return "unlock_level.mp3";
        case SOUND_EFFECT_STAR_LEVEL: return "star_level.mp3";
        // Shares its file with SOUND_EFFECT_MAGIC, as do the MAGIC_3 and MAGIC_4 numbers; changing
        // that file alters all four effects.
        case SOUND_EFFECT_MAGIC_2: return "magic.mp3";
        case SOUND_EFFECT_MAGIC_3: return "magic.mp3";
        case SOUND_EFFECT_LASER: return "laser.mp3";
        case SOUND_EFFECT_CHAMELEON: return "chameleon.mp3";
        case SOUND_EFFECT_MAGIC_4: return "magic.mp3";
        case SOUND_EFFECT_ENTER_HERO: return "enter_hero.mp3";
        case SOUND_EFFECT_LEVEL_COMPLETED: return "level_completed.mp3";
        case SOUND_EFFECT_GET_STAR: return "get_star.mp3";
        case SOUND_EFFECT_NO_MOVE: return "no_move.wav";
        case SOUND_EFFECT_IDLE: return "idle_0.mp3";
        case SOUND_EFFECT_FILL_BOOSTER: return "fill_booster.wav";
        default: return nullptr;
    }
}

// Both public overloads end here. The sound switch is not checked at this point, so a new caller
// has to check it first.
void playFile(const char* file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

void GameUtils::playSoundEffect(SOUND_EFFECT effect) {
    // Tested before anything else, so a muted call neither takes a random draw nor starts the
    // throttle's wait. A block drop asked for while muted therefore cannot suppress one right
    // after the sound is switched on.
    if (!GlobalConstant::isSoundOn) return;
    if (effect == SOUND_EFFECT_HAPPY) {
        // Sounds are not gameplay: the cosmetic source keeps gameplay draws unshifted.
        playFile(engine::RandomSource::cosmetic().nextInt(0, 1) == 0 ? "happy_1.mp3" : "happy_2.mp3");
        return;
    }
    const char* file = effectFile(effect);
    // A number without a file is ignored silently, with no log line.
    if (!file) return;
    // acceptBlockDrop records a play as soon as it agrees, so it must be called only for effect 34
    // and only when the file is really about to be played. The order of the two conditions ensures
    // the first.
    if (effect == SOUND_EFFECT_BLOCK_DROP && !acceptBlockDrop()) return;
    playFile(file);
}

// Plays a file by name, past the table and the throttle: "block_drop.mp3" given here is not held
// back by the 0.3 second rule and does not count towards it.
void GameUtils::playSoundEffect(const std::string& file) {
    if (!GlobalConstant::isSoundOn || file.empty()) return;
    playFile(file.c_str());
}
