#pragma once
// Static helpers of the classic game: the device-bound encrypted saves (the coin total and the
// Classic game), the reset of the game counters and the special creation scores.
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "classic/board/diamond_types.h"

namespace Corundex {

class CXCommonFunction {
public:
    CXCommonFunction() = delete;

    // The two pieces of the classic envelopes' Blowfish key (settings).
    static const std::string& BLOW_FISH_PASS_KEY_1();
    static const std::string& BLOW_FISH_PASS_KEY_2();

    // The game counters to a new game's values (totalDiamond is kept).
    static void resetClassicData();
    static void clearSavedClassicData();
    static void clearAndSaveClassicData();
    // Stores {"totalCoin": "<totalCoin>"} under "totalCoin"; held until the stored balance
    // has been read (ClassicCoinRecord).
    static void saveTotalCoin();
    // Adds to totalCoin the coins of the running game not added yet (saturating) and saves
    // the total when it changed.
    static void creditCoinsEarnedInGame();

    // The creation score of a special gem; 0 for any other type.
    static int getScoreByCreateSpecialGem(DIAMOND_SPECIAL type);

    // Stores `value` in the device-bound envelope under `key`; a null value erases the key.
    // Until the device id is known nothing is written: the latest value of each key waits and
    // is written, in the order the keys were first given, once the device record arrives.
    static void saveEncryptedJsonValue(const char* key, Json::Value value);
    // Nothing, or the saved member's name and its value text. Nothing while the device id is
    // unknown, or for a save of another device or verification text.
    static std::vector<std::string> getDecryptedJsonValue(const std::string& text);
    // Asks the host for the envelope under `key` (frame::requestGameData); answers are told
    // apart by the key their envelope names. `onAnswer` may be empty.
    static void requestEncryptedJsonValue(const char* key,
                                          std::function<void(const char* text)> onAnswer = {});
    // Keys whose write waits for the device id.
    static std::size_t pendingSaveCount();
};

}  // namespace Corundex
