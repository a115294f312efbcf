/*
 * Turns a gem's special power into nodes on screen. Decorations are placed on the board at the
 * gem's own position and handed to the gem, which holds them so they can follow it and be removed
 * with it. Blasts go on the view instead, so their board points first pass through inView. The
 * star, super nova and hyper cube blasts dim the view through the dimmer and schedule the release
 * BLAST_TIME later. The super nova also leaves a marker node whose callback goes out through the
 * dimmer and leads to its closing burst.
 */
#include "classic/board/diamond_effects.h"

#include <algorithm>
#include <array>

#include "classic/board/board_frames.h"
#include "classic/board/board_sounds.h"
#include "classic/board/common_constant.h"
#include "classic/board/diamond_batch.h"
#include "classic/board/diamond_display_delegate.h"
#include "classic/board/diamond_sprite.h"
#include "classic/board/flame_gem_fire_batch.h"
#include "classic/board/hyper_cube_step_layer.h"
#include "classic/board/lightning_layer.h"
#include "classic/board/particle_creator.h"
#include "classic/board/small_fire_batch.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/particles/particle_batch_node.h"
#include "engine/particles/particle_examples.h"
#include "engine/scene/director.h"
#include "frame/ui/flame_diamond_explore.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

// Both the emission time and the particle life of the lava, and the delay before its holder is
// removed.
constexpr float LAVA_TIME = 0.25f;

// The timer runs as an action on the node itself, so callers add the node to its parent first.
engine::Node* removedAfter(engine::Node* node, float seconds) {
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
    return node;
}

}  // namespace

// Goes through world space, so the result holds whether the board is a direct child of the view or
// nested deeper.
engine::Vec2 DiamondEffects::inView(engine::Vec2 boardPoint) const {
    return _view->convertToNodeSpace(_board->convertToWorldSpace(boardPoint));
}

// ---- Decorations ----

void DiamondEffects::setFlameGemEffect(DiamondSprite* gem) {
    // The gem's colour must be final here: the fires are shaped for it and do not change with a
    // later setDiamondId.
    auto colour = static_cast<DIAMOND_COLOR>(gem->getDiamondId());
    // Slots start null and stay null when a fire cannot be created, which is why positions are set
    // only for non-null entries. The slot order is back fire, front fire, small back fire, small
    // front fire.
    std::array<engine::Node*, DiamondSprite::FLAME_FIRE_EFFECT_COUNT> effects{};
    // Negative z orders draw behind siblings at order 0 and positive ones in front, so the four
    // layers at -2, -1, 1 and 2 wrap the gem from both sides.
    if (FlameGemFireBatch* back = FlameGemFireBatch::create(colour, FLAME_FIRE_COUNT)) {
        back->playBackgroundEffect();
        _board->addChild(back, -1);
        effects[0] = back;
    }
    if (FlameGemFireBatch* front = FlameGemFireBatch::create(colour, FLAME_FIRE_COUNT)) {
        front->playFrontEffect();
        _board->addChild(front, 1);
        effects[1] = front;
    }
    if (SmallFireBatch* back = SmallFireBatch::create(colour)) {
        back->setAnchorPoint({0, 0});
        back->playBackgroundEffect();
        _board->addChild(back, -2);
        effects[2] = back;
    }
    if (SmallFireBatch* front = SmallFireBatch::create(colour)) {
        front->setAnchorPoint({0, 0});
        front->playFrontEffect();
        _board->addChild(front, 2);
        effects[3] = front;
    }
    for (engine::Node* effect : effects)
        if (effect) effect->setPosition(gem->getPosition());
    // Passes all four slots at once, nulls included; from here the gem is what moves and removes
    // them.
    gem->setFlameGemFireEffect(effects);
}

// Without the star texture only the background flower is skipped; the sparkles over the gem still
// play.
void DiamondEffects::playStarGemEffect(DiamondSprite* gem) {
    engine::Texture2D* stars =
        engine::Director::getInstance()->getTextureCache()->addImage("stars.png");
    if (stars) {
        engine::ParticleFlower* flower = engine::ParticleFlower::createWithTotalParticles(30);
        flower->setTexture(stars);
        flower->setSpeed(35);
        flower->setSpeedVar(10);
        flower->setLife(2);
        flower->setLifeVar(1);
        // 15 particles a second with a mean life of 2 seconds gives about 30 alive, which matches
        // the flower's capacity.
        flower->setEmissionRate(30.0f / 2);
        flower->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
        flower->setPosition(gem->getPosition());
        _board->addChild(flower, -1);
        gem->setStarGemBackgroundEffect(flower);
    }
    gem->playStarEffect();
}

// Set the gem's special type before calling this: a later change of type would strip the aura
// again.
void DiamondEffects::playHyperCupEffect(DiamondSprite* gem) {
    if (ParticleCreator* aura = ParticleCreator::create(PARTICLE_MAGIC_FIRE)) {
        aura->setPosition(gem->getPosition());
        _board->addChild(aura, -1);
        gem->setHyperCubeBackgroundEffect(aura);
    }
    gem->playHyperCubeEffect();
}

// The flame and star decorations occupy separate slots in the gem, so neither call replaces the
// other's nodes.
void DiamondEffects::playSuperNovaEffect(DiamondSprite* gem) {
    setFlameGemEffect(gem);
    playStarGemEffect(gem);
}

// ---- Blasts ----

void DiamondEffects::playFlameBurst(engine::Vec2 at, bool removeLava) {
    // The ring, the lava and the circle are independent: when one asset is missing the others
    // still show.
    if (engine::ParticleSystem* ring = engine::ParticleSystem::create("ExplodingRing.plist")) {
        ring->setAutoRemoveOnFinish(true);
        ring->setPosition(at);
        _view->addChild(ring, BLAST_Z_ORDER);
    }
    if (engine::ParticleSystem* lava = engine::ParticleSystem::create("LavaFlow.plist")) {
        lava->setDuration(LAVA_TIME);
        lava->setLife(LAVA_TIME);
        lava->setGravity({0, -50});
        lava->setSpeed(100);
        lava->setSpeedVar(200);
        lava->setAutoRemoveOnFinish(true);
        lava->setPosition(at);
        engine::ParticleBatchNode* batch = engine::ParticleBatchNode::create(lava->getTexture());
        // A batch node needs the lava's texture; when no batch can be made, a plain node holds the
        // lava so the rest of the code stays the same.
        engine::Node* holder = batch ? static_cast<engine::Node*>(batch) : engine::Node::create();
        holder->addChild(lava);
        _view->addChild(holder, BLAST_Z_ORDER);
        // Removal of the holder coincides with the end of emission at 0.25 s, so particles still
        // in flight vanish with it.
        if (removeLava) removedAfter(holder, LAVA_TIME);
    }
    if (engine::Sprite* circle = createBoardSprite("VongTronLUA.png")) {
        circle->setPosition(at);
        circle->setScale(1.25f);
        _view->addChild(circle, RING_Z_ORDER);
        // The two actions run side by side: 0.75 s of turning covers the 0.25 s hold plus the 0.5
        // s fade.
        circle->runAction(engine::RotateBy::create(0.75f, 45));
        circle->runAction(engine::Sequence::create({engine::DelayTime::create(0.25f),
                                                    engine::FadeOut::create(0.5f),
                                                    engine::RemoveSelf::create()}));
    }
}

void DiamondEffects::playFlameGemDestroyEffect(DiamondSprite* gem) {
    playFlameBurst(inView(gem->getPosition()), true);
}

// Pairs with one showGrayLayer call made by the blast. The callback captures the dimmer pointer
// rather than this object, so the dimmer has to be alive when it fires.
void DiamondEffects::releaseDimmingLater() {
    DiamondDisplayDelegate* dimmer = _dimmer;
    _view->runAction(engine::Sequence::create(
        {engine::DelayTime::create(BLAST_TIME), engine::CallFunc::create([dimmer] {
             if (dimmer) dimmer->hiddenGrayLayer(false);
         })}));
}

void DiamondEffects::addLightning(bool horizontal, int colour, float across) {
    LightningLayer* band = LightningLayer::create(horizontal, static_cast<DIAMOND_COLOR>(colour));
    // Only one coordinate matters: a horizontal band takes its height from `across` and starts at
    // the board's x = 0, a vertical one takes its x and starts at y = 0.
    if (!band) return;
    // The band's centre line runs through `across` (a row's centre height or a column's centre).
    engine::Vec2 line = horizontal ? inView({0, across}) : inView({across, 0});
    band->setPosition(line);
    _view->addChild(band, BLAST_Z_ORDER);
    removedAfter(band, BLAST_TIME);
}

void DiamondEffects::playStarGemDestroyEffect(DiamondSprite* gem) {
    if (_dimmer) _dimmer->showGrayLayer();
    // Uses the centre of the gem's cell, not its current position, so the bands line up with the
    // row and column even if the sprite is off centre.
    engine::Vec2 centre = _board->caculateDiamondPosition(gem->getRow(), gem->getColumn());
    addLightning(true, gem->getDiamondId(), centre.y);
    addLightning(false, gem->getDiamondId(), centre.x);
    releaseDimmingLater();
}

void DiamondEffects::playSuperNovaDestroyEffect(DiamondSprite* gem) {
    if (_dimmer) _dimmer->showGrayLayer();
    int row = gem->getRow(), column = gem->getColumn();
    // Bands cover the gem's row and its neighbours, clamped to the board. For a gem in row 0 the
    // loop starts at 0 instead of -1 and gives rows 0 and 1; an inner gem gets three rows and,
    // below, three columns.
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, DiamondBatch::ROWS - 1); ++r)
        addLightning(true, gem->getDiamondId(), _board->caculateDiamondPosition(r, 0).y);
    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, DiamondBatch::COLUMNS - 1); ++c)
        addLightning(false, gem->getDiamondId(), _board->caculateDiamondPosition(0, c).x);
    releaseDimmingLater();
    // Records the blast's place now, so the closing burst one BLAST_TIME later does not need the
    // gem, which may have moved or been reused by then.
    engine::Node* marker = engine::Node::create();
    marker->setVisible(false);
    marker->setPosition(inView(gem->getPosition()));
    _view->addChild(marker, -1);
    DiamondDisplayDelegate* dimmer = _dimmer;
    marker->runAction(
        engine::Sequence::create({engine::DelayTime::create(BLAST_TIME),
                                  engine::CallFuncN::create([dimmer](engine::Node* node) {
                                      // Goes through the delegate instead of calling this object
                                      // directly, so the lambda holds no pointer to it.
                                      if (dimmer) dimmer->playFinishSuperNovaDestroyEffect(node);
                                  })}));
}

void DiamondEffects::playFinishSuperNovaDestroyEffect(engine::Node* marker) {
    GameUtils::playSoundEffect(SOUND_BOMB_EXPLODE);
    // The marker's position is in its parent's space, so it is lifted to world space first; a
    // marker without a parent is taken to be in world space already.
    engine::Vec2 at = _view->convertToNodeSpace(
        marker->getParent() ? marker->getParent()->convertToWorldSpace(marker->getPosition())
                            : marker->getPosition());
    playFlameBurst(at, false);
    // Comes last because the position above depends on the marker still having its parent.
    marker->removeFromParent();
}

void DiamondEffects::playHyperCupDestroyEffect(DiamondSprite* cube,
                                               const std::vector<DiamondSprite*>& victims) {
    if (_dimmer) _dimmer->showGrayLayer();
    // If the lightning cannot be created the dimming is still released below, so the view does not
    // stay grey.
    if (HyperCubeStepLayer* lightning = HyperCubeStepLayer::create(cube, victims)) {
        lightning->setAnchorPoint({0, 0});
        lightning->setPosition(0, 0);
        _view->addChild(lightning, BLAST_Z_ORDER);
        lightning->playHyperCubeEffect();
        removedAfter(lightning, BLAST_TIME);
    }
    releaseDimmingLater();
}

void DiamondEffects::playDiamondBrokenEffect(engine::Vec2 position) {
    if (FlameDiamondExplore* burst = FlameDiamondExplore::create()) {
        burst->setPosition(inView(position));
        _view->addChild(burst, BLAST_Z_ORDER);
    }
}

void DiamondEffects::playExploreRing(engine::Vec2 position) {
    // Unlike the lightning bands, the ring needs no timer: it removes itself when its particles
    // finish.
    if (engine::ParticleSystem* ring = engine::ParticleSystem::create("ExplodingRing.plist")) {
        ring->setAutoRemoveOnFinish(true);
        ring->setPosition(inView(position));
        _view->addChild(ring, BLAST_Z_ORDER);
    }
}

void DiamondEffects::exploreFiringCircle(engine::Vec2 position, float time) {
    // The point is already in the parent's coordinates, so it skips inView and the circle becomes
    // a sibling of the view; without a parent nothing is drawn.
    engine::Node* parent = _view->getParent();
    if (!parent) return;
    engine::Sprite* circle = createBoardSprite("VongTronLUA.png");
    if (!circle) return;
    circle->setPosition(position);
    circle->setScale(1.25f);
    parent->addChild(circle, RING_Z_ORDER);
    // Turns for the whole visible time: with `time` = 1 it holds for 1 s, fades for 0.5 s and
    // rotates for 1.5 s.
    circle->runAction(engine::RotateBy::create(time + 0.5f, 45));
    circle->runAction(
        engine::Sequence::create({engine::DelayTime::create(time), engine::FadeOut::create(0.5f),
                                  engine::RemoveSelf::create()}));
}

}  // namespace Corundex
