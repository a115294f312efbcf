/*
 * Stores and reads the classic game's records as encrypted envelopes bound to the device id, and
 * keeps the counters and coin purse in step with them. Saves go through saveEncryptedJsonValue,
 * which writes at once when the id is known and otherwise queues the value until it arrives. Reads
 * need the id too and give an empty list without it. Coin totals pass one more gate,
 * ClassicCoinRecord, before they reach that path.
 */
#include "classic/board/cx_common_function.h"

#include <cstdint>
#include <utility>

#include "classic/board/classic_coin_record.h"
#include "classic/board/common_constant.h"
#include "engine/base/log.h"
#include "frame/cloud/coin_purse.h"
#include "frame/events/device_record_wait.h"
#include "frame/events/game_data_requests.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/app_settings.h"
#include "frame/storage/game_data_envelope.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

struct PendingSave {
    std::string key;
    Json::Value value;
};

std::vector<PendingSave>& pendingSaves() {
    static std::vector<PendingSave> saves;
    return saves;
}

// Built afresh for each call, so it picks up the device id of the moment. Writing and reading
// share it; a change to either key or their order would leave existing records unreadable.
frame::EnvelopeBinding currentBinding() {
    return {frame::currentDeviceId(), CommonConstant::VERIFY_KEY(),
            CXCommonFunction::BLOW_FISH_PASS_KEY_1() + CXCommonFunction::BLOW_FISH_PASS_KEY_2()};
}

void writeEnvelope(const std::string& key, const Json::Value& value) {
    std::string text = frame::encryptGameDataEnvelope(key, value, currentBinding());
    NativeHelper::saveEncryptGameData(key.c_str(), text.c_str());
}

void writePendingSaves() {
    // The list is taken out before writing, so the loop does not walk a queue that could change
    // under it. The clear is needed because a moved-from vector has no guaranteed content.
    std::vector<PendingSave> saves = std::move(pendingSaves());
    pendingSaves().clear();
    for (const PendingSave& save : saves) writeEnvelope(save.key, save.value);
}

}  // namespace

const std::string& CXCommonFunction::BLOW_FISH_PASS_KEY_1() {
    return AppSettings::current().getBlowFishPassKey1();
}

const std::string& CXCommonFunction::BLOW_FISH_PASS_KEY_2() {
    return AppSettings::current().getBlowFishPassKey2();
}

// Level counting starts at 1, the rest at 0. The purse totalCoin and the lifetime count
// totalDiamond are deliberately outside a game's reset.
void CXCommonFunction::resetClassicData() {
    CommonConstant::totalScore = 0;
    CommonConstant::classicLevel = 1;
    CommonConstant::totalCoinInGame = 0;
    CommonConstant::creditedCoinInGame = 0;
    CommonConstant::classicTime = 0;
    CommonConstant::saveLifeTimeCounter = 0;
    CommonConstant::totalFlameGem = 0;
    CommonConstant::totalStarGem = 0;
    CommonConstant::totalHyperCube = 0;
}

// Overwrites the record with a JSON null instead of removing the key, and like other saves it may
// wait for the device id.
void CXCommonFunction::clearSavedClassicData() {
    saveEncryptedJsonValue(CommonConstant::STR_KEY_CLASSIC_DATA, Json::Value());
}

void CXCommonFunction::clearAndSaveClassicData() {
    resetClassicData();
    clearSavedClassicData();
}

void CXCommonFunction::saveTotalCoin() {
    // A total not based on the stored balance would replace it.
    if (!ClassicCoinRecord::isRead()) {
        ClassicCoinRecord::holdSave();
        return;
    }
    // The total is stored as text under its own key, the shape ClassicCoinRecord::readAnswer
    // checks for when it expects a pair of key and value.
    Json::Value value(Json::objectValue);
    value[CommonConstant::STR_KEY_TOTAL_COIN] = GameUtils::format("%i", CommonConstant::totalCoin);
    saveEncryptedJsonValue(CommonConstant::STR_KEY_TOTAL_COIN, value);
}

// Can be called repeatedly in a game, as only the uncredited part is paid. With 300 earned and 200
// credited it adds 100, and a second call adds nothing.
void CXCommonFunction::creditCoinsEarnedInGame() {
    std::int64_t owed = static_cast<std::int64_t>(CommonConstant::totalCoinInGame) -
                        CommonConstant::creditedCoinInGame;
    // Moved forward even when nothing is owed, so the mark follows a total that has dropped; the
    // purse is never reduced for it.
    CommonConstant::creditedCoinInGame = CommonConstant::totalCoinInGame;
    if (owed <= 0) return;
    CommonConstant::totalCoin = frame::cloud::addCoinsSaturating(CommonConstant::totalCoin, owed);
    saveTotalCoin();
}

int CXCommonFunction::getScoreByCreateSpecialGem(DIAMOND_SPECIAL type) {
    switch (type) {
        case FLAME_GEM:
            return CommonConstant::CREATE_FLAME_GEM_SCORE;
        case HYPER_CUBE:
            return CommonConstant::CREATE_HYPER_CUBE_SCORE;
        case SUPER_NOVA:
            return CommonConstant::CREATE_SUPER_NOVA_SCORE;
        case STAR_GEM:
            return CommonConstant::CREATE_STAR_GEM_SCORE;
        default:
            return 0;
    }
}

void CXCommonFunction::saveEncryptedJsonValue(const char* key, Json::Value value) {
    if (!key || !*key) {
        engine::log("CXCommonFunction::saveEncryptedJsonValue without a key; nothing stored");
        return;
    }
    if (frame::isDeviceIdKnown()) {
        writeEnvelope(key, value);
        return;
    }
    std::vector<PendingSave>& saves = pendingSaves();
    // The latest value wins and keeps its place in the queue, so a key is written once with its
    // newest content.
    for (PendingSave& save : saves) {
        if (save.key == key) {
            save.value = std::move(value);
            return;
        }
    }
    engine::log(
        "CXCommonFunction::saveEncryptedJsonValue: no device id yet; \"%s\" is stored "
        "when it arrives",
        key);
    saves.push_back({key, std::move(value)});
    // Once per key: the first run writes them all, the others find nothing left.
    frame::runWhenDeviceIdKnown(writePendingSaves);
}

std::vector<std::string> CXCommonFunction::getDecryptedJsonValue(const std::string& text) {
    if (!frame::isDeviceIdKnown()) {
        if (!text.empty())
            engine::log(
                "CXCommonFunction::getDecryptedJsonValue: no device id yet; the save is "
                "not read");
        return {};
    }
    return frame::readGameDataEnvelope(text, currentBinding());
}

// The reader lets the request layer learn from an answer's text which key it belongs to. A text
// that does not decode to a key and value pair yields an empty key, as does any answer read before
// the device id is known.
void CXCommonFunction::requestEncryptedJsonValue(const char* key,
                                                 std::function<void(const char* text)> onAnswer) {
    frame::setGameDataKeyReader([](const char* text) {
        std::vector<std::string> saved = getDecryptedJsonValue(text ? text : "");
        return saved.size() == 2 ? saved[0] : std::string();
    });
    frame::requestGameData(key ? key : "", std::move(onAnswer));
}

std::size_t CXCommonFunction::pendingSaveCount() {
    return pendingSaves().size();
}

}  // namespace Corundex
