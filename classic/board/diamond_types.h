#pragma once
// The classic game's shared vocabulary: gem colours, powers and life-cycle states, play modes,
// boosts, cheers, and the record of one saved gem. Every enumeration is stored as a plain int.
#include <array>

namespace Corundex {

// Gem colours 1 to 7; a gem of colour k shows the frame "diamond_k_0.png".
enum DIAMOND_COLOR : int {
    DIAMOND_COLOR_NONE = 0,
    DIAMOND_COLOR_1 = 1,
    DIAMOND_COLOR_2 = 2,
    DIAMOND_COLOR_3 = 3,
    DIAMOND_COLOR_4 = 4,
    DIAMOND_COLOR_5 = 5,
    DIAMOND_COLOR_6 = 6,
    DIAMOND_COLOR_7 = 7,
};
constexpr int DIAMOND_COLOR_COUNT = 7;
// Frames "diamond_k_0.png" to "diamond_k_(n-1).png" of a colour's selection loop, the resting
// frame included; the asset generator draws exactly these.
constexpr int diamondFrameCount(int colour) {
    return colour == 2 || colour == 5 ? 9 : colour == 7 ? 7 : 10;
}
// The only colour that can carry a coin.
constexpr int COIN_DIAMOND_COLOR = DIAMOND_COLOR_5;

inline bool isValidDiamondColor(int colour) {
    return colour >= DIAMOND_COLOR_1 && colour <= DIAMOND_COLOR_7;
}

enum DIAMOND_SPECIAL : int {
    DIAMOND_SPECIAL_NONE = -1,  // ordinary gem
    FLAME_GEM = 1,
    HYPER_CUBE = 2,
    SUPER_NOVA = 3,
    STAR_GEM = 4,
};

enum DIAMOND_STATE : int {
    DIAMOND_STATE_NONE = -1,        // not in play (in the pool)
    DIAMOND_STATE_MOVING_DOWN = 1,  // dropping one cell
    DIAMOND_STATE_WAITING = 2,      // may still drop, or a special just created
    DIAMOND_STATE_NORMAL = 3,       // at rest in its cell
    DIAMOND_STATE_SWAPPING = 4,
    DIAMOND_STATE_DESTROYED = 5,          // taken by a match
    DIAMOND_STATE_SPECIAL_DESTROYED = 6,  // taken by a special gem's blast, or firing
};

enum PLAY_MODE : int {
    CLASSIC_MODE = 1,
    SPEED_MODE = 2,
};

enum BOOST_TYPE : int {
    BOOST_NONE = 0,
    BOOST_RESET_MAP = 1,
    BOOST_FLAME_GEM = 2,
    BOOST_HYPER_CUBE = 3,
    BOOST_STAR_GEM = 4,
    BOOST_TIMER = 5,
};
// The boost names by value, as used in analytics.
constexpr std::array<const char*, 6> BOOST_TYPE_NAMES = {
    "BOOST_NONE",       "BOOST_RESET_MAP", "BOOST_FLAME_GEM",
    "BOOST_HYPER_CUBE", "BOOST_STAR_GEM",  "BOOST_TIMER",
};

enum CHEER_TEXT_TYPE : int {
    CHEER_SMALL = 1,  // sound only
    CHEER_BIG = 2,    // sound and the "Excellent" picture
};

// One saved gem: its colour and its save code (see DiamondSprite::getDiamondType).
class DiamondData {
public:
    DiamondData(int id, int type) : _id(id), _type(type) {}
    int getDiamondId() const { return _id; }
    int getDiamondType() const { return _type; }

private:
    int _id;
    int _type;
};

}  // namespace Corundex
