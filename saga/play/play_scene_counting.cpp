// The play scene's side of the board's reports: counting destroyed pieces, moves, and the
// effects the board asks for.
#include <algorithm>

#include "engine/actions/delay_time.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_by.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/game_utils.h"
#include "saga/board/common_constant.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/particle_confetti.h"
#include "saga/play/play_scene.h"
#include "saga/play/play_scene_stand_ins.h"
#include "saga/play/support_sprite.h"
#include "saga/play/target_sprite.h"

namespace Buzzaria {

namespace {
// In hero mode a counted piece is worth one point and one energy whether it is a target or not;
// the larger target figures apply only outside it.
constexpr int TARGET_POINTS = 5, OTHER_POINTS = 2, HERO_POINTS = 1;
constexpr int TARGET_ENERGY = 2, OTHER_ENERGY = 1, HERO_ENERGY = 1;
constexpr float BUBBLE_SECONDS = 2, BUBBLE_FADE_SECONDS = 2.0f / 3;
constexpr float CHEER_FADE_SECONDS = 0.3f, CHEER_STAY_SECONDS = 0.9f;
}  // namespace

// Turns one destroyed piece into target progress, score and booster energy. The piece's type
// decides whether it is a target, while its block colour decides which boosters it charges, so the
// two lookups are independent.
void PlayScene::countDiamondDestroyed(DiamondSprite* piece) {
    // A piece flagged as not counted, or a sick one, leaves targets, score and energy all
    // untouched.
    if (!piece || piece->getIsNotCount() || piece->isSick()) return;
    const bool hero = _board && _board->isHeroMode();
    int energy = OTHER_ENERGY;
    TargetSprite* target = nullptr;
    // The search stops at the first target of the piece's type, so a second target of the same
    // type would get nothing from this piece.
    for (TargetSprite* candidate : _targets) {
        if (candidate->getTargetType() == piece->getDiamondType()) {
            target = candidate;
            break;
        }
    }
    if (target) {
        // A hyper cube that matches a target does not advance the target's own count, yet it still
        // goes to the level meter and earns the target's points and energy.
        if (!piece->isHyperCube()) target->addUserScore(1);
        _levelMeter->addATarget(piece);
        _score += hero ? HERO_POINTS : TARGET_POINTS;
        energy = hero ? HERO_ENERGY : TARGET_ENERGY;
    } else {
        _score += hero ? HERO_POINTS : OTHER_POINTS;
    }
    const int colour = piece->getBlockColor();
    // Each enabled booster of this colour receives the full amount; it is not shared out. Outside
    // hero mode a target piece gives 2 to every such button, another piece 1.
    for (SupportSprite* button : _supports)
        if (button->getIsSupportItemEnable() && button->getBlockColor() == colour)
            button->addEnergy(energy);
}

// The level record and the meter are each told of the move, so both calls must stay paired or the
// two would drift apart. increaseBonusMove follows the same rule.
void PlayScene::usingAnMove() {
    _levelInfo->descreaseTotalMove();
    _levelMeter->descreaseMove();
}

// Passing needs every target met; with no targets at all the loop finds no objection and the level
// counts as passed.
bool PlayScene::isPassedLevel() {
    for (TargetSprite* target : _targets)
        if (!target->isPassed()) return false;
    return true;
}

void PlayScene::increaseBonusMove(int n) {
    _levelMeter->increaseBonusMove(n);
    _levelInfo->increaseBonusMove(n);
}

void PlayScene::showConfettiEffect() {
    if (!isPassedLevel()) return;
    GameUtils::playSoundEffect("level_completed.mp3");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const float w = director->getVisibleSize().width;
    const float ratio = CommonConstant::FONT_MENU_SCALE_RATIO;
    // The index also picks the picture, from firework_0.png to firework_19.png. An emitter whose
    // picture does not load is still added, just without that texture.
    for (int i = 0; i < CONFETTI_EMITTERS; ++i) {
        ParticleConfetti* confetti = ParticleConfetti::createWithTotalParticles(CONFETTI_PARTICLES);
        if (!confetti) continue;
        if (engine::Texture2D* texture =
                director->getTextureCache()->addImage(GameUtils::format("firework_%i.png", i)))
            confetti->setTexture(texture);
        confetti->setPosition(w / 2, window.height);
        // The horizontal spread is divided by the ratio because setScale below multiplies it
        // again: with w 640 and ratio 2 it is 160, scaled back to 320, half the width on either
        // side of the centre. A ratio of zero skips the division.
        confetti->setPosVar(
            engine::Vec2(ratio > 0 ? w / (ratio * 2) : w / 2, 0.4f * window.height));
        confetti->setScale(ratio);
        addChild(confetti, CONFETTI_Z_ORDER);
    }
}

// Plays the scan effect on the pieces and floats a bubble showing how many were destroyed. It
// leaves _score alone; countDiamondDestroyed does the scoring.
void PlayScene::showGetScoreWhenDestroyDiamond(engine::Vec2 position, DiamondSprite* source,
                                               const std::vector<DiamondSprite*>& pieces,
                                               bool byHyperCube) {
    const bool scan = byHyperCube || (source && source->getDiamondSpecialType() == 4);
    // The source counts as one even when sick, whereas sick entries in the list are left out. A
    // source plus four pieces, one of them sick, shows +4. The list must hold no null entries.
    int count = source ? 1 : 0;
    for (DiamondSprite* piece : pieces) {
        piece->playScanLineEffect(scan, byHyperCube);
        if (!piece->isSick()) ++count;
    }
    if (count == 0) return;
    AnimationSprite* bubble = AnimationSprite::createWithSpriteFrameName(
        "bubble_score.png", ANIMATION_SPRITE_TYPE_SQUASH);
    if (!bubble) return;
    const float cell = CommonConstant::CELL_HEIGHT;
    // The position arrives in world coordinates, so it is converted to this scene's space before
    // being raised by half a cell.
    bubble->setPosition(convertToNodeSpace(position) + engine::Vec2(0, cell / 2));
    addChild(bubble, OVERLAY_Z_ORDER);
    const engine::Size size = bubble->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(GameUtils::format("+%i", count),
                                                        CommonConstant::FILE_FONT_NAME,
                                                        CommonConstant::IMAGE_SCALE_RATIO * 24);
    if (label) {
        label->setPosition(size.width / 2, 0.6f * size.height);
        bubble->addChild(label);
        // The label runs its own fade with the bubble's timings, so text and picture appear and
        // vanish together.
        label->runAction(engine::Sequence::create({engine::FadeIn::create(BUBBLE_FADE_SECONDS),
                                                   engine::FadeOut::create(BUBBLE_FADE_SECONDS)}));
    }
    // The rise and the fades run side by side. The fades finish after 4/3 seconds and remove the
    // bubble then, so the 2-second rise is cut off before its end.
    bubble->runAction(engine::Spawn::create(
        {engine::EaseElasticOut::create(
             engine::MoveBy::create(BUBBLE_SECONDS, engine::Vec2(0, cell)), 3),
         engine::Sequence::create({engine::FadeIn::create(BUBBLE_FADE_SECONDS),
                                   engine::FadeOut::create(BUBBLE_FADE_SECONDS),
                                   engine::RemoveSelf::create()})}));
}

// Great and excellent share one picture; a kind other than these and good shows nothing.
void PlayScene::showCheerEffect(CHEER_TEXT_TYPE kind) {
    const char* frame = kind == CHEER_TEXT_GOOD ? "effect_good.png"
                        : kind == CHEER_TEXT_GREAT || kind == CHEER_TEXT_EXCELLENT
                            ? "effect_great.png"
                            : nullptr;
    if (!frame) return;
    engine::Sprite* cheer = engine::Sprite::createWithSpriteFrameName(frame);
    if (!cheer) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    cheer->setPosition(director->getVisibleOrigin() +
                       engine::Vec2(visible.width / 2, visible.height / 2));
    cheer->setScale(0);
    cheer->setOpacity(0);
    addChild(cheer, OVERLAY_Z_ORDER);
    // This sequence and the scaling one below run in parallel with matching times, 0.3 + 0.9 + 0.3
    // = 1.5 seconds. Only this one removes the sprite, so change the durations in both together.
    cheer->runAction(engine::Sequence::create(
        {engine::FadeIn::create(CHEER_FADE_SECONDS), engine::DelayTime::create(CHEER_STAY_SECONDS),
         engine::FadeOut::create(CHEER_FADE_SECONDS), engine::RemoveSelf::create()}));
    cheer->runAction(engine::Sequence::create(
        {engine::EaseIn::create(engine::ScaleTo::create(CHEER_FADE_SECONDS, 1.0f), 3),
         engine::DelayTime::create(CHEER_STAY_SECONDS),
         engine::ScaleTo::create(CHEER_FADE_SECONDS, 1.2f)}));
}

// ---- Tutorial hints (no tutorial layer yet: none is ever shown) ----

namespace {
constexpr const char* HIGHLIGHT_FRAME = "booster_blue_progress.png";
constexpr float MOVES_HIGHLIGHT_SCALE = 2.0f, BOOSTER_HIGHLIGHT_SCALE = 1.5f;

// The steps of the first levels at which the board answers for its own cells.
bool boardAnswersStep(int level, int step) {
    switch (level) {
        case 1:
            return step == 2;
        case 2:
        case 4:
            return step == 1 || step == 2;
        case 3:
            return step == 1;
        default:
            return false;
    }
}

bool isBoosterTutorialLevel(int level) {
    return level == 6 || level == 11 || level == 23 || level == 36 || level == 65;
}
}  // namespace

// Board cells take precedence, then the moves highlight, then the booster highlight. Highlights
// are returned without a parent, so the caller has to add them to the stage. An empty list means
// there is nothing to point at.
std::vector<engine::Sprite*> PlayScene::getListHintCells(int level, int step) {
    if (boardAnswersStep(level, step))
        return PlaySceneStandIns::boardHintCells(_board, level, step);
    if (level == 2 && step == 3) {
        engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName(HIGHLIGHT_FRAME);
        if (!highlight) return {};
        highlight->setScale(MOVES_HIGHLIGHT_SCALE);
        const engine::Size meter = _levelMeter->getBoundingBox().size;
        // Starts from the meter's top left corner in world space, then goes right by half its
        // width and down by 35% of its height: for a 200 by 100 meter, 100 right and 35 down.
        const engine::Vec2 topLeft =
            _levelMeter->convertToWorldSpace(engine::Vec2(0, _levelMeter->getContentSize().height));
        highlight->setPosition(topLeft + engine::Vec2(meter.width / 2, -0.35f * meter.height));
        return {highlight};
    }
    // The step is not looked at here, so any step of these levels yields the same highlight.
    if (isBoosterTutorialLevel(level)) {
        const std::vector<int> named = _levelInfo->getListSupportItem();
        // The list is indexed by booster type, so the position of the first positive entry is the
        // type to highlight: {0, 0, 3} gives type 2.
        const auto first = std::find_if(named.begin(), named.end(), [](int n) { return n > 0; });
        if (first == named.end()) return {};
        const int type = static_cast<int>(first - named.begin());
        for (SupportSprite* button : _supports) {
            if (button->getSupportItemType() != type) continue;
            engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName(HIGHLIGHT_FRAME);
            if (!highlight) return {};
            highlight->setScale(BOOSTER_HIGHLIGHT_SCALE);
            highlight->setPosition(button->getPosition());
            return {highlight};
        }
    }
    return {};
}

// Only the steps the board answers for have cells to interact with; the steps that merely
// highlight the meter or a booster return an empty list.
std::vector<engine::Sprite*> PlayScene::getListInteractCells(int level, int step) {
    if (boardAnswersStep(level, step) && !(level == 2 && step == 3))
        return PlaySceneStandIns::boardInteractCells(_board, level, step);
    return {};
}

std::vector<engine::Node*> PlayScene::getListShowingInteractCells() {
    return {};
}

bool PlayScene::isShowingTutorial() {
    return false;
}

bool PlayScene::isInTutorialProgress() {
    return false;
}

void PlayScene::setIsShowingTutorialLayer(bool) {}

void PlayScene::closeTutorialLayer() {}

void PlayScene::checkForShowTutorial() {
    // The tutorial layer would be made here with the hints of step 1.
    if (!PlaySceneStandIns::hasTutorial(_level)) return;
}

}  // namespace Buzzaria
