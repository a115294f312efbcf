/*
 * Hands scene events on to the shared base, logs the transitions, and turns a game-data answer for
 * the coin key into a call of onCoinBalanceRead.
 */
#include "classic/scenes/cx_game_base_layer.h"

#include "classic/board/common_constant.h"
#include "engine/base/log.h"
#include "frame/events/game_data_requests.h"

namespace Corundex {

void CXGameBaseLayer::onEnterTransitionDidFinish() {
    GameBaseLayer::onEnterTransitionDidFinish();
    engine::log("CXGameBaseLayer::onEnterTransitionDidFinish");
}

void CXGameBaseLayer::onExitTransitionDidStart() {
    GameBaseLayer::onExitTransitionDidStart();
    engine::log("CXGameBaseLayer::onExitTransitionDidStart");
}

void CXGameBaseLayer::onReceivedGameData(const char* text) {
    GameBaseLayer::onReceivedGameData(text);
    // The record itself was read before the layers hear of the answer.
    if (frame::answeredGameDataKey() == CommonConstant::STR_KEY_TOTAL_COIN) onCoinBalanceRead();
}

// Empty by default, so layers that show no balance need not override it.
void CXGameBaseLayer::onCoinBalanceRead() {}

}  // namespace Corundex
