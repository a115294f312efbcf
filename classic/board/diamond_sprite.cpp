/*
 * Keeps one gem's fields in step with what is drawn on and around it. The selecting icon, factor
 * picture, coin and star sparkles are children found again by tag, while the flame, star and cube
 * decorations are outside nodes that the gem only references, so it has to place and detach them
 * itself. Changing the special type clears the old look but does not start the new one, which
 * takes a separate play call or decoration setter. Save codes are written and read back by a
 * matching pair of methods, and a reset prepares the gem for another life.
 */
#include "classic/board/diamond_sprite.h"

#include "classic/board/board_frames.h"
#include "engine/actions/animate.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/animation.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

constexpr float SELECT_FRAME_DELAY = 0.08f;
constexpr float HYPER_CUBE_FRAME_DELAY = 0.08f;
constexpr int HYPER_CUBE_FRAME_COUNT = 28;
// Drawing order over the gem: selecting icon at 1, factor and coin pictures at 2, star sparkles at
// 6, so the sparkles pass in front of the rest.
constexpr int OVERLAY_Z_ORDER = 2;
constexpr int STAR_EFFECT_Z_ORDER = 6;

}  // namespace

DiamondSprite* DiamondSprite::create(int id) {
    return engine::createAutoreleased<DiamondSprite>(id);
}

// The frame lookup doubles as the check of the id: with no picture for it, init fails and the id
// is not stored.
bool DiamondSprite::init(int id) {
    engine::SpriteFrame* frame = diamondFrame(id);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    _diamondId = id;
    return true;
}

// Only the references are dropped here. A decoration still attached to the board stays there
// unless removeDecorations ran before.
DiamondSprite::~DiamondSprite() {
    for (engine::Node*& effect : _flameFireEffects)
        engine::assignRetained(effect, static_cast<engine::Node*>(nullptr));
    engine::assignRetained(_starBackgroundEffect, static_cast<engine::Node*>(nullptr));
    engine::assignRetained(_hyperCubeBackgroundEffect, static_cast<engine::Node*>(nullptr));
}

engine::Vec2 DiamondSprite::centre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

void DiamondSprite::showColourFrame() {
    if (engine::SpriteFrame* frame = diamondFrame(_diamondId)) setSpriteFrame(frame);
}

// The id is stored without a range check, and an id with no frame leaves the old picture in place.
// On a hyper cube only the number changes; the new colour shows once setSpecialType ends the cube.
void DiamondSprite::setDiamondId(int id) {
    _diamondId = id;
    if (!isHyperCube()) showColourFrame();
}

// A gem going from swapping (4) to destroyed (5) keeps its touched flag, whereas going from 4 to 6
// clears it.
void DiamondSprite::setDiamondState(int state) {
    _diamondState = state;
    if (state == DIAMOND_STATE_SWAPPING) {
        _isTouch = true;
    } else if (state != DIAMOND_STATE_DESTROYED) {
        _isTouch = false;
    }
    if (state == DIAMOND_STATE_NORMAL) _dropCounter = 0;
}

void DiamondSprite::setSpecialType(int type) {
    // Setting the same type again must not strip the decorations the gem already has.
    if (type == _specialType) return;
    if (isHyperCube()) {
        // The endless cube animation has to stop before the colour frame returns, or its next step
        // would draw a cube face over it.
        stopActionByTag(HYPER_CUBE_ANIMATION_TAG);
        _specialType = type;
        showColourFrame();
    }
    _specialType = type;
    removeDecorations();
    removeChildrenByTag(STAR_EFFECT_TAG);
}

void DiamondSprite::setIsSelected(bool selected) {
    if (selected == _isSelected) return;
    _isSelected = selected;
    if (selected) {
        if (!isHyperCube()) {
            std::string prefix = GameUtils::format("diamond_%i_", _diamondId);
            engine::Animation* animation = GameUtils::CreateAnimationWithFrame(
                prefix.c_str(), diamondFrameCount(_diamondId), SELECT_FRAME_DELAY);
            if (engine::Animate* animate = engine::Animate::create(animation)) {
                engine::Action* action = engine::RepeatForever::create(animate);
                action->setTag(SELECT_ANIMATION_TAG);
                runAction(action);
            }
        }
        // Made at the first selection: an idle gem draws with no child to visit.
        if (!_selectingIcon) {
            if (engine::SpriteFrame* iconFrame = findBoardFrame("selecting_icon.png")) {
                _selectingIcon = engine::Sprite::createWithSpriteFrame(iconFrame);
                _selectingIcon->setPosition(centre());
                addChild(_selectingIcon, 1, SELECTING_ICON_TAG);
            }
        }
        if (_selectingIcon) _selectingIcon->setVisible(true);
    } else {
        stopActionByTag(SELECT_ANIMATION_TAG);
        if (_selectingIcon) _selectingIcon->setVisible(false);
        // The loop may have stopped on any of its frames, so the resting frame is put back. A
        // hyper cube is left out because it would lose its cube picture.
        if (!isHyperCube()) showColourFrame();
    }
}

// Loops because several children can share a tag, as the two star sparkles do, and each lookup
// yields just one of them.
void DiamondSprite::removeChildrenByTag(int tag) {
    while (engine::Node* child = getChildByTag(tag)) removeChild(child);
}

void DiamondSprite::setScoreFactor(int factor) {
    if (factor < 1) factor = 1;
    if (factor > MAX_SCORE_FACTOR) factor = MAX_SCORE_FACTOR;
    // Compared after clamping, so asking for 9 on a gem already at 6 changes nothing.
    if (factor == _scoreFactor) return;
    _scoreFactor = factor;
    removeChildrenByTag(FACTOR_ICON_TAG);
    if (factor > 1) {
        if (engine::SpriteFrame* frame = findBoardFrame(GameUtils::format("x%i.png", factor))) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrame(frame);
            icon->setPosition(centre());
            addChild(icon, OVERLAY_Z_ORDER, FACTOR_ICON_TAG);
        }
    }
}

void DiamondSprite::setHaveCoin(bool coin) {
    if (coin == _haveCoin) return;
    // The flag is set even when the picture is missing, so saving the gem still records the coin.
    _haveCoin = coin;
    removeChildrenByTag(COIN_ICON_TAG);
    if (coin) {
        if (engine::SpriteFrame* frame = findBoardFrame("diamond_bonus_coin.png")) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrame(frame);
            icon->setPosition(centre());
            addChild(icon, OVERLAY_Z_ORDER, COIN_ICON_TAG);
        }
    }
}

// Replaces the four nodes slot by slot; a null entry empties its slot. A node passed again in the
// same slot stays attached, but one moved to another slot is detached from its parent. The new
// nodes are not added to a parent here.
void DiamondSprite::setFlameGemFireEffect(
    const std::array<engine::Node*, FLAME_FIRE_EFFECT_COUNT>& effects) {
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (_flameFireEffects[i] && _flameFireEffects[i] != effects[i])
            _flameFireEffects[i]->removeFromParent();
        engine::assignRetained(_flameFireEffects[i], effects[i]);
    }
}

void DiamondSprite::setStarGemBackgroundEffect(engine::Node* effect) {
    if (_starBackgroundEffect && _starBackgroundEffect != effect)
        _starBackgroundEffect->removeFromParent();
    engine::assignRetained(_starBackgroundEffect, effect);
}

void DiamondSprite::setHyperCubeBackgroundEffect(engine::Node* effect) {
    if (_hyperCubeBackgroundEffect && _hyperCubeBackgroundEffect != effect)
        _hyperCubeBackgroundEffect->removeFromParent();
    engine::assignRetained(_hyperCubeBackgroundEffect, effect);
}

// The pointers carry no extra reference, so the list is good only while the gem or the board still
// holds the nodes.
std::vector<engine::Node*> DiamondSprite::getDecorations() const {
    std::vector<engine::Node*> nodes;
    for (engine::Node* effect : _flameFireEffects)
        if (effect) nodes.push_back(effect);
    if (_starBackgroundEffect) nodes.push_back(_starBackgroundEffect);
    if (_hyperCubeBackgroundEffect) nodes.push_back(_hyperCubeBackgroundEffect);
    return nodes;
}

void DiamondSprite::removeDecorations() {
    for (engine::Node*& effect : _flameFireEffects) {
        if (!effect) continue;
        // Detached first, while the gem's own reference still keeps the node alive, and released
        // after that.
        effect->removeFromParent();
        engine::assignRetained(effect, static_cast<engine::Node*>(nullptr));
    }
    // Goes through the addresses of the two fields so that the fields themselves become null, not
    // copies of them.
    for (engine::Node** slot : {&_starBackgroundEffect, &_hyperCubeBackgroundEffect}) {
        if (!*slot) continue;
        (*slot)->removeFromParent();
        engine::assignRetained(*slot, static_cast<engine::Node*>(nullptr));
    }
}

void DiamondSprite::updateDecorationPosition() {
    for (engine::Node* effect : _flameFireEffects) {
        if (!effect) continue;
        // A move still running would carry the node away from the gem again on the next frame.
        // This ends every other action on the node too.
        effect->stopAllActions();
        effect->setPosition(getPosition());
    }
    for (engine::Node* effect : {_starBackgroundEffect, _hyperCubeBackgroundEffect}) {
        if (!effect) continue;
        effect->stopAllActions();
        effect->setPosition(getPosition());
    }
}

// A gem has a single code, so the first match wins: score factor, then coin, then special type. A
// flame gem with factor 2 gives 6, and its flame is not part of the code.
int DiamondSprite::getDiamondType() const {
    switch (_scoreFactor) {
        case 6:
            return 11;
        case 5:
            return 10;
        case 4:
            return 8;
        case 3:
            return 7;
        case 2:
            return 6;
        default:
            break;
    }
    if (_haveCoin) return 9;
    switch (_specialType) {
        case FLAME_GEM:
            return 2;
        case HYPER_CUBE:
            return 3;
        case STAR_GEM:
            return 4;
        case SUPER_NOVA:
            return 5;
        default:
            return 1;
    }
}

// Expects a gem in its reset state: a code sets one property and leaves the others, so code 1
// would not clear an earlier factor or coin. The colour goes first because the cube picture has to
// replace the colour frame. Flame, star and super nova codes set only the type; their effects are
// started elsewhere.
void DiamondSprite::setDiamondInfo(int id, int type) {
    if (!isValidDiamondColor(id))
        id = GameUtils::getRandomNumber(DIAMOND_COLOR_1, DIAMOND_COLOR_7 + 1);
    setDiamondId(id);
    switch (type) {
        case 1:
            setSpecialType(DIAMOND_SPECIAL_NONE);
            break;
        case 2:
            setSpecialType(FLAME_GEM);
            break;
        case 3:
            setSpecialType(HYPER_CUBE);
            playHyperCubeEffect();
            break;
        case 4:
            setSpecialType(STAR_GEM);
            break;
        case 5:
            setSpecialType(SUPER_NOVA);
            break;
        case 6:
            setScoreFactor(2);
            break;
        case 7:
            setScoreFactor(3);
            break;
        case 8:
            setScoreFactor(4);
            break;
        case 10:
            setScoreFactor(5);
            break;
        case 11:
            setScoreFactor(6);
            break;
        case 9:
            setHaveCoin(true);
            break;
        default:
            break;
    }
}

// Valid colours have one digit, so the text splits after the first character: colour 5 with a coin
// gives "59", colour 3 with factor 6 gives "311".
std::string DiamondSprite::getDiamondInfo() const {
    return GameUtils::format("%i%i", _diamondId, getDiamondType());
}

void DiamondSprite::resetAllProperties() {
    // Raised first, so a callback that remembered the old number can tell that its gem has been
    // reused.
    ++_life;
    stopAllActions();
    setSpecialType(DIAMOND_SPECIAL_NONE);
    // Repeated here because setSpecialType returns early for a gem that is already ordinary, which
    // would leave its decorations and sparkles behind.
    removeDecorations();
    removeChildrenByTag(STAR_EFFECT_TAG);
    // Runs after the type is cleared, so a selected former cube also gets its colour frame back.
    if (_isSelected) setIsSelected(false);
    setScoreFactor(1);
    setHaveCoin(false);
    _row = -1;
    _column = -1;
    _diamondState = DIAMOND_STATE_NONE;
    _isTouch = false;
    _dropCounter = 0;
    _delayLightningTime = 0;
    // The links are plain pointers to other gems and must not reach into the next life.
    _hyperCubeLinks.clear();
    setScale(1);
    setRotation(0);
    setOpacity(255);
}

void DiamondSprite::playHyperCubeEffect() {
    // Stops an earlier loop so that repeated calls do not leave two running. Set the type to
    // HYPER_CUBE first: setSpecialType ends this animation only when leaving that type.
    stopActionByTag(HYPER_CUBE_ANIMATION_TAG);
    if (engine::SpriteFrame* frame = findBoardFrame("rubik_0.png")) setSpriteFrame(frame);
    engine::Animation* animation = GameUtils::CreateAnimationWithFrame(
        "rubik_", HYPER_CUBE_FRAME_COUNT, HYPER_CUBE_FRAME_DELAY);
    if (engine::Animate* animate = engine::Animate::create(animation)) {
        engine::Action* action = engine::RepeatForever::create(animate);
        action->setTag(HYPER_CUBE_ANIMATION_TAG);
        runAction(action);
    }
}

void DiamondSprite::playStarEffect() {
    removeChildrenByTag(STAR_EFFECT_TAG);
    engine::SpriteFrame* frame = findBoardFrame("star_gem_effect.png");
    if (!frame) return;
    // The wait is inside the repeated sequence, so one sparkle cycles in 2.25 s and the other in 3
    // s. Their offset therefore shifts: cycles begin at 0, 2.25, 4.5 and 6.75 s against waits
    // ending at 0.75, 3.75 and 6.75 s. The last step shrinks the sparkle back while it is
    // invisible.
    for (float wait : {0.0f, 0.75f}) {
        engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrame(frame);
        sparkle->setPosition(centre());
        sparkle->setScale(0.15f);
        sparkle->setOpacity(0);
        addChild(sparkle, STAR_EFFECT_Z_ORDER, STAR_EFFECT_TAG);
        sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(wait), engine::FadeIn::create(0.25f),
             engine::ScaleTo::create(1.5f, 1.0f), engine::FadeOut::create(0.45f),
             engine::ScaleTo::create(0.05f, 0.15f)})));
    }
}

}  // namespace Corundex
