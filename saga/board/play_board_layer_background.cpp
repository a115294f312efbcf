// The background behind the cells, baked once into two render targets: grey squares and
// border tiles in the first, the tiles' lines in the second; on the next frame both go to the
// texture cache and the board clip is cut from the first.
#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/director.h"
#include "saga/board/board_border_tiles.h"
#include "saga/board/common_constant.h"
#include "saga/board/frame_sprite_maker.h"
#include "saga/board/play_board_layer.h"

namespace Buzzaria {

namespace {

// Draws the board's backdrop from temporary sprites that are never part of the scene.
// renderBackgroundMap makes two targets the size of the visible area, has bakeBackground fill them
// and schedules addRenderbackgroundToCache, which drops the temporary nodes and builds the clip.
// The two target fields carry the state between these steps: both are set or both are null. The
// cell types must be in _cells beforehand, because the border tiles are chosen from them.
constexpr const char* SQUARE_FRAME = "square_gray.png";

// Tile 3 with the suffix "_large" gives "Tile_3_large.png". The longest suffix used here, with an
// int of full length, needs 31 characters, and snprintf cuts a longer name short instead of
// writing past the buffer.
std::string tileFrameName(int tile, const char* suffix) {
    char name[48];
    std::snprintf(name, sizeof name, "Tile_%i%s.png", tile, suffix);
    return name;
}

}  // namespace

void PlayBoardLayer::renderBackgroundMap() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _backgroundTexture = engine::RenderTexture::create(visible.width, visible.height);
    _backgroundLineTexture = engine::RenderTexture::create(visible.width, visible.height);
    if (!_backgroundTexture || !_backgroundLineTexture) {
        // One target without the other is not used: both fields go to null, nothing is added to
        // the layer, and no cache step is scheduled.
        _backgroundTexture = _backgroundLineTexture = nullptr;
        return;
    }
    // Layer points are target points: the targets cover the layer from its origin.
    for (engine::RenderTexture* target : {_backgroundTexture, _backgroundLineTexture})
        target->setPosition(visible.width / 2, visible.height / 2);
    bakeBackground(_backgroundTexture, _backgroundLineTexture);
    // The opacity goes on the finished picture, not on each sprite, so places where squares and
    // tiles overlap fade evenly with the rest. The line picture keeps its own opacity.
    _backgroundTexture->getSprite()->setOpacity(BACKGROUND_OPACITY);
    addChild(_backgroundTexture, BACKGROUND_Z_ORDER);
    addChild(_backgroundLineTexture, BACKGROUND_LINE_Z_ORDER);
    scheduleOnce([this](float dt) { addRenderbackgroundToCache(dt); }, 0,
                 "addRenderbackgroundToCache");
}

void PlayBoardLayer::bakeBackground(engine::RenderTexture* target,
                                    engine::RenderTexture* lineTarget) {
    FrameSpriteMaker frames("PlayBoardLayer::renderBackgroundMap");
    engine::Node* squares = engine::Node::create();
    engine::Node* lines = engine::Node::create();
    // Neither node gets a parent, so this list is what refers to them once the function returns.
    // addRenderbackgroundToCache empties it.
    _bakedSprites.pushBack(squares);
    _bakedSprites.pushBack(lines);

    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (!isCellAt(row, column)) continue;
            if (engine::Sprite* square = frames.make(SQUARE_FRAME)) {
                square->setPosition(getDiamondPos(row, column));
                squares->addChild(square, 0);
            }
        }
    }

    const float w = CommonConstant::CELL_WIDTH;
    const float h = CommonConstant::CELL_HEIGHT;
    // Both loops run one past the last index because they visit cell corners, not cells. Corner i
    // = 2, j = 3 lies at _origin plus three cell widths and two cell heights, and i = BOARD_ROWS
    // is the top edge of the board.
    for (int i = 0; i <= BOARD_ROWS; ++i) {
        for (int j = 0; j <= BOARD_COLUMNS; ++j) {
            const engine::Vec2 corner{_origin.x + j * w, _origin.y + i * h};
            for (const BorderTile& tile : borderTilesForMask(cornerMask(_cells, i, j))) {
                const auto lay = [&](engine::Node* into, const char* suffix) {
                    engine::Sprite* sprite = frames.make(tileFrameName(tile.tile, suffix));
                    if (!sprite) return;
                    sprite->setFlippedX(tile.flipX);
                    sprite->setFlippedY(tile.flipY);
                    sprite->setPosition(corner);
                    // The tile number doubles as the z order, so where tiles overlap the higher
                    // number lies on top, whichever corner was visited first.
                    into->addChild(sprite, tile.tile);
                };
                lay(squares, "");
                lay(squares, "_large");
                lay(lines, "_large_line");
            }
        }
    }

    // Clearing to alpha 0 leaves everything outside the squares and tiles transparent, which
    // matters because this picture later becomes the stencil of the clip.
    target->beginWithClear(0, 0, 0, 0);
    target->draw(squares);
    target->end();
    lineTarget->beginWithClear(0, 0, 0, 0);
    lineTarget->draw(lines);
    lineTarget->end();
}

void PlayBoardLayer::addRenderbackgroundToCache(float /*dt*/) {
    // Done before the early returns, so the temporary nodes are let go on every path.
    _bakedSprites.clear();
    if (!_backgroundTexture || !_backgroundLineTexture) return;
    engine::Texture2D* background = _backgroundTexture->addToTextureCache(GAME_BACKGROUND_KEY);
    _backgroundLineTexture->addToTextureCache(GAME_BACKGROUND_LINE_KEY);
    if (!background) return;

    // The stencil: the baked picture over the board plus the squares' overhang on each side.
    float margin = 0;
    // A square 70 points wide over cells 64 wide gives a margin of 6, which makes the area below
    // 12 points wider and 12 taller than _playRect. Without the frame the margin stays 0.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(SQUARE_FRAME))
        margin = engine::SpriteFrameCache::getInstance()
                     ->getSpriteFrameByName(SQUARE_FRAME)
                     ->getOriginalSize()
                     .width -
                 CommonConstant::CELL_WIDTH;
    const engine::Rect area{_playRect.getMinX() - margin, _playRect.getMinY() - margin,
                            _playRect.size.width + 2 * margin, _playRect.size.height + 2 * margin};
    // Turns layer points, whose y grows upward, into texture pixels. With a visible height of 600,
    // an area top at 500 and a scale of 2, the cut starts at pixel row (600 - 500) * 2 = 200.
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size visible = _backgroundTexture->getContentSize();
    // Texture pixels count from the top-left corner.
    const engine::Rect pixels{area.getMinX() * scale, (visible.height - area.getMaxY()) * scale,
                              area.size.width * scale, area.size.height * scale};
    engine::Sprite* stencil = engine::Sprite::createWithTexture(background, pixels);
    if (!stencil) return;
    stencil->setPosition(area.getMidX(), area.getMidY());
    // A clip from an earlier call goes first, together with its children, so the layer holds one
    // clip at a time.
    if (_boardClip) _boardClip->removeFromParent();
    _boardClip = engine::ClippingNode::create(stencil);
    _boardClip->setAlphaThreshold(0);
    addChild(_boardClip, BOARD_CLIP_Z_ORDER);
}

}  // namespace Buzzaria
