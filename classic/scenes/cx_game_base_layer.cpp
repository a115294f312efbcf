/*
 * Passes both transition callbacks on to GameBaseLayer and then logs them, so scenes that override
 * them should call this class first.
 */
#include "classic/scenes/cx_game_base_layer.h"

#include "engine/base/log.h"

namespace Corundex {

void CXGameBaseLayer::onEnterTransitionDidFinish() {
    GameBaseLayer::onEnterTransitionDidFinish();
    engine::log("CXGameBaseLayer::onEnterTransitionDidFinish");
}

void CXGameBaseLayer::onExitTransitionDidStart() {
    GameBaseLayer::onExitTransitionDidStart();
    engine::log("CXGameBaseLayer::onExitTransitionDidStart");
}

}  // namespace Corundex
