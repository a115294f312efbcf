#pragma once
// The classic game's constants and running counters (static members, never instantiated).
#include <string>

namespace Corundex {

class CommonConstant {
public:
    CommonConstant() = delete;

    // Points per destroyed gem before its score factor, and coins per coin gem destroyed.
    static constexpr int DIAMOND_SCORE = 400;
    static constexpr int DIAMOND_COIN = 100;
    static constexpr int oneBonusCoin = 10;

    static constexpr int CREATE_FLAME_GEM_SCORE = 8 * DIAMOND_SCORE;
    static constexpr int CREATE_STAR_GEM_SCORE = 15 * DIAMOND_SCORE;
    static constexpr int CREATE_HYPER_CUBE_SCORE = 15 * DIAMOND_SCORE;
    static constexpr int CREATE_SUPER_NOVA_SCORE = 24 * DIAMOND_SCORE;
    static constexpr int DESTROY_FLAME_GEM_SCORE = 9 * DIAMOND_SCORE;
    static constexpr int DESTROY_STAR_GEM_SCORE = 15 * DIAMOND_SCORE;
    static constexpr int DESTROY_HYPER_CUBE_SCORE = 15 * DIAMOND_SCORE;
    static constexpr int DESTROY_SUPER_NOVA_SCORE = 45 * DIAMOND_SCORE;
    static constexpr int DESTROY_ALL_MAP_SCORE = 30 * DIAMOND_SCORE;

    // Width of "selecting_icon.png" in design units, measured when the sheets are loaded.
    static float CELL_WIDTH;

    // Members of a snapshot entry: the gem's colour and its save code.
    static constexpr const char* STR_KEY_ID = "id";
    static constexpr const char* STR_KEY_TYPE = "type";

    // Members of the saved Classic game and its storage keys.
    static constexpr const char* STR_KEY_LEVEL = "level";
    static constexpr const char* STR_KEY_EARN_COIN = "earnCoin";
    static constexpr const char* STR_KEY_PLAY_TIME = "playTime";
    static constexpr const char* STR_KEY_SCORE = "score";
    static constexpr const char* STR_KEY_TOTAL_HYPER_CUBE = "totalHyperCube";
    static constexpr const char* STR_KEY_TOTAL_STAR_GEM = "totalStarGem";
    static constexpr const char* STR_KEY_TOTAL_FLAME_GEM = "totalFlameGem";
    static constexpr const char* STR_KEY_LIST_DIAMONDS = "listDiamond";
    static constexpr const char* STR_KEY_SAVE_LIFE_COUNTER = "saveLifeCounter";
    // Coins of the game already added to totalCoin.
    static constexpr const char* STR_KEY_CREDITED_COIN = "creditedCoin";
    static constexpr const char* STR_KEY_CLASSIC_DATA = "classicData";
    static constexpr const char* STR_KEY_TOTAL_COIN = "totalCoin";

    // User-default keys of the auto-hint switch and of the first-run marker.
    static constexpr const char* STR_HINT_ON = "isHintOn";
    static constexpr const char* STR_IS_FIRST_TIME = "isFirstTimeV2";
    // User-default key of the best Speed score.
    static constexpr const char* STR_SPEED_HIGHEST_SCORE_VALUE = "HighestScoreValue";

    // Platform font names.
    static constexpr const char* FONT_NAME_NORMAL = "Arial";
    static constexpr const char* FONT_NAME_VERDANA = "Verdana";
    static constexpr const char* FONT_NAME_WIDE = "MarkerFelt-Wide";
    static constexpr const char* FONT_NAME_THIN = "MarkerFelt-Thin";

    // The verification text of the classic envelopes (a setting).
    static const std::string& VERIFY_KEY();

    // The player's coin purse.
    static int totalCoin;
    // The hint shows itself after 10 s without a score.
    static bool isAutoHint;
    // Background brightness in percent: the board picture is opaque at 0 and clear at 100.
    static int brightnessValue;

    // Running counters of a game.
    static int totalScore;
    static int totalCoinInGame;
    // The part of totalCoinInGame already added to totalCoin.
    static int creditedCoinInGame;
    // Gems destroyed in lines; only grows for the life of the process.
    static int totalDiamond;
    static int totalFlameGem;
    static int totalStarGem;
    static int totalHyperCube;
    static int classicLevel;
    static float classicTime;
    static int saveLifeTimeCounter;
};

}  // namespace Corundex
