/*
 * Plays a short timed sequence between two Classic levels. init puts up the picture and the black
 * hole effect and starts a one-shot delay, after which a repeating step takes a little off the
 * effect's start radius each time. When the radius is small enough the step stops itself, swaps
 * the hole for a bang with a sound, and starts a last delay that replaces the scene with a new
 * ClassicPlayScene. The effect is found again through its tag, so no pointer to it is kept between
 * steps.
 */
#include "classic/scenes/classic_level_up_scene.h"

#include "classic/board/common_constant.h"
#include "classic/board/particle_creator.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/classic_play_scene.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

// Names the repeating timer, so that shrinkBlackHole can stop it from inside one of its own steps.
constexpr const char* SHRINK_KEY = "ClassicLevelUpScene::shrinkBlackHole";
constexpr float END_RADIUS = 20;

}  // namespace

engine::Scene* ClassicLevelUpScene::createScene() {
    return sceneOf(create());
}

ClassicLevelUpScene* ClassicLevelUpScene::create() {
    return engine::createAutoreleased<ClassicLevelUpScene>();
}

bool ClassicLevelUpScene::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 centre =
        director->getVisibleOrigin() +
        engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    if (engine::Sprite* background = createPicture("MENU_SCREEN_BGR.png")) {
        background->setPosition(centre);
        addChild(background);
    }
    if (ParticleCreator* hole = ParticleCreator::create(PARTICLE_BLACK_HOLE)) {
        engine::Size window = director->getWinSize();
        hole->setPosition(window.width / 2, window.height / 2);
        addChild(hole, 1, EFFECT_TAG);
    }
    NativeHelper::logFirebaseAnalyticsEvent(
        "CXClassicLevelUp", GameUtils::format("level_%i", CommonConstant::classicLevel).c_str(), 1);
    // The first delay lets the hole stand at full size for 2.5 seconds; only then does the 0.05
    // second step begin.
    scheduleOnce(
        [this](float) {
            schedule([this](float dt) { shrinkBlackHole(dt); }, SHRINK_STEP, SHRINK_KEY);
        },
        SHRINK_DELAY, "ClassicLevelUpScene::startShrinking");
    return true;
}

void ClassicLevelUpScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    NativeHelper::updateTrackingScreenViewName("ClassicLevelUpScene");
}

// The steps get finer as the hole gets smaller. The bounds are strict: 200 loses 12 and becomes
// 188, which loses 9, while exactly 190 also loses 9. Close to the end a step takes 1, so the
// radius never drops to 19 or below.
float ClassicLevelUpScene::shrinkAmount(float radius) {
    if (radius > 190) return 12;
    if (radius > 130) return 9;
    if (radius > 85) return 6;
    if (radius > 55) return 4;
    if (radius > 40) return 2;
    if (radius > END_RADIUS) return 1;
    return 0;
}

void ClassicLevelUpScene::shrinkBlackHole(float) {
    auto* hole = static_cast<ParticleCreator*>(getChildByTag(EFFECT_TAG));
    // A missing effect counts as radius 0, so the sequence goes straight to the bang and the next
    // level instead of waiting for ever.
    float radius = hole ? hole->getStartRadius() : 0;
    if (radius > END_RADIUS) {
        hole->setStartRadius(radius - shrinkAmount(radius));
        return;
    }
    // Must stop here: with the hole gone, another step would read radius 0 and set off the bang
    // again.
    unschedule(SHRINK_KEY);
    if (hole) hole->removeFromParent();
    GameUtils::playSoundEffect(SOUND_EFFECT_EXPLODE);
    engine::Director* director = engine::Director::getInstance();
    if (ParticleCreator* bang = ParticleCreator::create(PARTICLE_BANG)) {
        bang->setPosition(director->getVisibleOrigin() +
                          engine::Vec2(director->getVisibleSize().width / 2,
                                       director->getVisibleSize().height / 2));
        addChild(bang, 1);
    }
    scheduleOnce(
        [](float) {
            if (engine::Scene* next = ClassicPlayScene::createScene(""))
                engine::Director::getInstance()->replaceScene(next, 0.5f);
        },
        NEXT_LEVEL_DELAY, "ClassicLevelUpScene::nextLevel");
}

}  // namespace Corundex
