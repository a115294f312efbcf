/*
 * Lays enough copies of one picture end to end to span eight cells, then jitters them each frame.
 * The resting centres are kept in a list parallel to the sprites, so both must be filled together
 * and in the same order.
 */
#include "classic/board/lightning_layer.h"

#include <cmath>

#include "classic/board/board_frames.h"
#include "classic/board/common_constant.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

LightningLayer* LightningLayer::create(bool horizontal, DIAMOND_COLOR colour) {
    return engine::createAutoreleased<LightningLayer>(horizontal, colour);
}

bool LightningLayer::init(bool horizontal, DIAMOND_COLOR colour) {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrame* frame =
        findBoardFrame(GameUtils::format("lightning_%i.png", static_cast<int>(colour)));
    if (!frame) return false;
    _horizontal = horizontal;
    float length = 8 * CommonConstant::CELL_WIDTH;
    float pieceLength = frame->getOriginalSize().width;
    // Rounds up so the step never exceeds the picture's width and no gap opens. A length of 320
    // with pictures 150 wide gives 3 pieces, about 107 apart, overlapping. A picture without width
    // gives a single piece in the middle.
    int pieces =
        pieceLength > 0 ? std::max(1, static_cast<int>(std::ceil(length / pieceLength))) : 1;
    float step = length / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        engine::Sprite* bolt = engine::Sprite::createWithSpriteFrame(frame);
        float along = step * (static_cast<float>(i) + 0.5f);
        if (horizontal) {
            bolt->setPosition(along, 0);
        } else {
            bolt->setRotation(90);
            bolt->setPosition(0, along);
        }
        addChild(bolt);
        _bolts.push_back(bolt);
        _along.push_back(along);
    }
    scheduleUpdate();
    return true;
}

void LightningLayer::update(float) {
    engine::RandomSource& random = engine::RandomSource::cosmetic();
    for (std::size_t i = 0; i < _bolts.size(); ++i) {
        engine::Sprite* bolt = _bolts[i];
        // The picture's height lies across the band (a vertical band turns it).
        float offset = random.nextFloat(-FLICKER, FLICKER) * bolt->getContentSize().height;
        // Only the height varies, from 0.75 to 1.25; scaling the length could open gaps between
        // the pieces.
        bolt->setScale(1, 1 + random.nextFloat(-FLICKER, FLICKER));
        if (_horizontal) {
            bolt->setPosition(_along[i], offset);
        } else {
            bolt->setPosition(offset, _along[i]);
        }
    }
}

}  // namespace Corundex
