// Boosts dropped on the board: the gem under the finger takes the boost's power and fires.
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"

namespace Corundex {

DiamondSprite* DiamondBatch::checkForDragBoost(engine::Vec2 point, BOOST_TYPE type) {
    DiamondSprite* gem = getDiamondSpriteOnTouch(point);
    // A falling, swapping or exploding gem takes no boost: the boost stays with the player.
    if (!gem || !gem->isNormal()) return nullptr;
    switch (type) {
        case BOOST_HYPER_CUBE:
            if (gem->isHyperCube()) {
                playHyperCubeDestroyAllMap(gem);
                return gem;
            }
            gem->setSpecialType(HYPER_CUBE);
            gem->playHyperCubeEffect();
            if (gem->isHaveCoin()) CommonConstant::totalCoinInGame += CommonConstant::oneBonusCoin;
            break;
        case BOOST_STAR_GEM:
            gem->setSpecialType(STAR_GEM);
            break;
        case BOOST_FLAME_GEM:
            gem->setSpecialType(FLAME_GEM);
            break;
        default:
            return nullptr;
    }
    addSpecialDecoration(gem);
    gem->setDiamondState(DIAMOND_STATE_DESTROYED);
    gem->runAction(engine::Sequence::create(
        {engine::DelayTime::create(BOOST_FIRE_DELAY),
         engine::CallFuncN::create([this](engine::Node* node) { destroyByDragBoost(node); })}));
    return gem;
}

}  // namespace Corundex
