/*
 * Checks how the sprite's scale, tint, picture and running actions change with its type, by
 * playing animations on a UiStage and stepping simulated frames. A test builds a sprite, triggers
 * an animation and advances the stage, then either reads the settled scale directly or lets sample
 * collect the extremes over a stretch of frames. Those extremes go to expectSquash or
 * expectBreathing, which hold the two idle shapes. GoogleTest makes a new fixture, and so a new
 * stage, for each test, but the loops inside one test share it.
 */
#include "frame/ui/animation_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

// Scales seen over a stretch of frames.
struct ScaleRange {
    // The limits start inverted, so the first sampled frame replaces them all. With no frames
    // sampled they stay inverted and the range checks fail.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float maxSkew = 0;  // largest |scaleX - scaleY|
};

class AnimationSpriteTest : public ::testing::Test {
protected:
    // The tests expect button sizes of half these pixel sizes: the 40 x 20 picture gives 20 x 10
    // and the 60 x 30 one gives 30 x 15.
    void SetUp() override {
        stage.savePicture("btn.png", 40, 20, engine::Color4B{200, 100, 50, 255});
        stage.savePicture("btn_on.png", 60, 30, engine::Color4B{50, 100, 200, 255});
    }

    // Takes the type as an int so that a test can pass a value outside the enum. The scale is set
    // along with the base so that the sprite starts at rest on its base. The sprite is in the
    // scene on return, so stepping the stage drives it.
    AnimationSprite* make(int type, float base = 1.0f) {
        AnimationSprite* sprite = AnimationSprite::create("btn.png", static_cast<ANIMATION_SPRITE_TYPE>(type));
        EXPECT_NE(sprite, nullptr);
        sprite->setBaseScale(base);
        sprite->setScale(base);
        stage.scene->addChild(sprite);
        return sprite;
    }

    ScaleRange sample(AnimationSprite* sprite, double seconds) {
        ScaleRange range;
        // Sixty frames a second, rounded so that a floating-point product just under a whole
        // number does not lose a frame: 3 seconds give 180 samples, each taken after its step.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            stage.driver.step();
            const float x = sprite->getScaleX(), y = sprite->getScaleY();
            range.minX = std::min(range.minX, x);
            range.maxX = std::max(range.maxX, x);
            range.minY = std::min(range.minY, y);
            range.maxY = std::max(range.maxY, y);
            range.maxSkew = std::max(range.maxSkew, std::fabs(x - y));
        }
        return range;
    }

    // The idle cycle after the first one (which starts from wherever the scale was).
    ScaleRange steadyIdle(AnimationSprite* sprite, float cycle = 3) {
        // The sampled stretch is as long as the cycle, so it covers one full period whatever the
        // phase it starts at.
        stage.driver.advance(cycle);
        return sample(sprite, cycle);
    }

    uitest::UiStage stage;
};

constexpr float TOLERANCE = 1e-4f;

void expectSquash(const ScaleRange& range, float m) {
    EXPECT_NEAR(range.minX, m * 0.97f, TOLERANCE);
    EXPECT_NEAR(range.maxX, m * 1.02f, TOLERANCE);
    EXPECT_NEAR(range.minY, m * 0.97f, TOLERANCE);
    EXPECT_NEAR(range.maxY, m * 1.02f, TOLERANCE);
    EXPECT_NEAR(range.maxSkew, m * 0.05f, TOLERANCE);
}

// Zero skew means x and y were equal in each sampled frame, so the y limits need no check of their
// own.
void expectBreathing(const ScaleRange& range, float base) {
    EXPECT_NEAR(range.minX, base * 0.97f, TOLERANCE);
    EXPECT_NEAR(range.maxX, base * 1.02f, TOLERANCE);
    EXPECT_FLOAT_EQ(range.maxSkew, 0);
}

TEST_F(AnimationSpriteTest, IdleAnimationByType) {
    expectSquash(steadyIdle(make(ANIMATION_SPRITE_TYPE_SQUASH)), 1.0f);
    expectBreathing(steadyIdle(make(ANIMATION_SPRITE_TYPE_BREATHE)), 1.0f);
    // Any unlisted type squashes like type 0.
    expectSquash(steadyIdle(make(7)), 1.0f);
    for (int type : {ANIMATION_SPRITE_TYPE_BUTTON, ANIMATION_SPRITE_TYPE_TOGGLE}) {
        SCOPED_TRACE(type);
        AnimationSprite* still = make(type);
        // Checked before any frame is stepped: these types must not even start an idle action,
        // which a flat scale alone would not show.
        EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
        ScaleRange range = sample(still, 3);
        EXPECT_FLOAT_EQ(range.minX, 1.0f);
        EXPECT_FLOAT_EQ(range.maxX, 1.0f);
    }
}

TEST_F(AnimationSpriteTest, FactoriesKeepTheirArguments) {
    AnimationSprite* toggle = AnimationSprite::create("btn.png", "btn_on.png");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getType(), ANIMATION_SPRITE_TYPE_TOGGLE);
    EXPECT_EQ(toggle->getNormalImage(), "btn.png");
    EXPECT_EQ(toggle->getSelectedImage(), "btn_on.png");
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(toggle->getButtonSize(), engine::Size(20, 10));

    // The same texture serves the next two factories, whole for the first and cut to a 20 x 30
    // region for the frame.
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage("btn_on.png");
    AnimationSprite* fromTexture = AnimationSprite::createWithTexture(texture, ANIMATION_SPRITE_TYPE_BREATHE);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getButtonSize(), engine::Size(30, 15));
    EXPECT_EQ(fromTexture->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(fromTexture->getBaseScale(), 1.0f);

    // The rectangle is in pixels: its 20 x 30 becomes a button size of 10 x 15 below. The frame
    // has to be in the cache before the sprite is created by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 20, 30)), "btn_part.png");
    AnimationSprite* fromFrame = AnimationSprite::createWithSpriteFrameName("btn_part.png", ANIMATION_SPRITE_TYPE_BUTTON);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getButtonSize(), engine::Size(10, 15));
    EXPECT_EQ(fromFrame->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationSpriteTest, MissingPictureOrFrameGivesNullAndOneLogLine) {
    // Drops what the setup logged, so that the counts below cover these calls alone.
    stage.driver.clearLog();
    EXPECT_EQ(AnimationSprite::create("nothing_here.png", ANIMATION_SPRITE_TYPE_BUTTON), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("nothing_here.png"), 1u);
    EXPECT_EQ(AnimationSprite::createWithSpriteFrameName("no_frame.png", ANIMATION_SPRITE_TYPE_BUTTON), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("no_frame.png"), 1u);
    // The selected picture exists here, so the missing normal one is by itself enough to give
    // null.
    EXPECT_EQ(AnimationSprite::create("missing_normal.png", "btn_on.png"), nullptr);
    EXPECT_EQ(AnimationSprite::createWithTexture(nullptr, ANIMATION_SPRITE_TYPE_BUTTON), nullptr);
}

// One press and release. The down target is base x 0.9 for each type. The up target is base x
// 1.05, except for type 2, which goes back to the base: with base 0.8 it goes to 0.72 and then to
// 0.8.
struct PressCase {
    const char* name;
    int type;
    float base;
    bool selected;
    float downTarget;  // exact scale one second after the finger goes down
    float upTarget;    // exact scale one second after it is lifted
    // Idle afterwards: 0 none; otherwise the multiplier of the squash (type 1: the base).
    float idleAfterUp;
};

// For the squashing types the test multiplies the last number by the base once more. The row with
// base 0.9 therefore idles around 0.9 x 0.945 = 0.8505, which is a range of about 0.825 to 0.868.
const PressCase PRESS_CASES[] = {
    {"type 2 returns exactly to the base", ANIMATION_SPRITE_TYPE_BUTTON, 1.0f, false, 0.9f, 1.0f, 0},
    {"type 2 with a smaller base", ANIMATION_SPRITE_TYPE_BUTTON, 0.8f, false, 0.72f, 0.8f, 0},
    {"type 0 overshoots to 1.05, then idles at 1.0", ANIMATION_SPRITE_TYPE_SQUASH, 1.0f, false, 0.9f, 1.05f, 1.0f},
    // 0.945 truncates to 0, so the idle multiplier is base x 1.05.
    {"type 0 with base 0.9 idles at base x 1.05", ANIMATION_SPRITE_TYPE_SQUASH, 0.9f, false, 0.81f, 0.945f,
     0.945f},
    {"type 1 breathes around its base", ANIMATION_SPRITE_TYPE_BREATHE, 1.0f, false, 0.9f, 1.05f, 1.0f},
    {"type 3 not selected starts no idle", ANIMATION_SPRITE_TYPE_TOGGLE, 1.0f, false, 0.9f, 1.05f, 0},
    {"type 3 selected idles", ANIMATION_SPRITE_TYPE_TOGGLE, 1.0f, true, 0.9f, 1.05f, 1.0f},
};

TEST_F(AnimationSpriteTest, PressAndReleaseByType) {
    for (const PressCase& c : PRESS_CASES) {
        SCOPED_TRACE(c.name);
        AnimationSprite* sprite = make(c.type, c.base);
        // Set before the press, because for type 3 the selection decides whether an idle follows
        // the release.
        sprite->setIsSelected(c.selected);

        sprite->playScaleDownAnimation();
        EXPECT_EQ(sprite->getColor(), engine::Color3B::GRAY);
        // A second is long enough for the scaling to finish, so the target can be compared exactly
        // instead of within the idle tolerance.
        stage.driver.advance(1.0);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.downTarget);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.downTarget);

        sprite->playScaleUpAnimation();
        EXPECT_EQ(sprite->getColor(), engine::Color3B::WHITE);
        stage.driver.advance(1.0);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.upTarget);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.upTarget);

        // No idle means two things here: no action is left after one more frame, and the scale
        // stays at the up target for three seconds.
        if (c.idleAfterUp == 0) {
            stage.driver.step();
            EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
            ScaleRange range = sample(sprite, 3);
            EXPECT_FLOAT_EQ(range.minX, c.upTarget);
            EXPECT_FLOAT_EQ(range.maxX, c.upTarget);
        } else if (c.type == ANIMATION_SPRITE_TYPE_BREATHE) {
            expectBreathing(steadyIdle(sprite), c.base);
        } else {
            expectSquash(steadyIdle(sprite), c.base * c.idleAfterUp);
        }
        // The stage is shared by all the cases, so each one takes its sprite out before the next
        // is added.
        sprite->removeFromParent();
    }
}

// A press with no release: type 0 starts idling at the pressed scale, between 0.873 and 0.918,
// instead of holding still at 0.9.
TEST_F(AnimationSpriteTest, PressOnTypeZeroIdlesAtNinetyPercent) {
    AnimationSprite* sprite = make(ANIMATION_SPRITE_TYPE_SQUASH);
    sprite->playScaleDownAnimation();
    stage.driver.advance(1.0);
    expectSquash(steadyIdle(sprite), 0.9f);
}

TEST_F(AnimationSpriteTest, DisabledButtonIgnoresPressesAndKeepsItsBaseScale) {
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        AnimationSprite* sprite = make(type, 0.8f);
        // Stopping part way through a cycle lets the next checks tell a reset to the base from a
        // freeze at the current scale.
        stage.driver.advance(0.7);  // mid-idle for the animated types
        sprite->setIsEnabled(false);
        EXPECT_FALSE(sprite->isEnabled());
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.8f);
        EXPECT_EQ(sprite->getColor(), engine::Color3B::GRAY);

        // A working press and release would end in white, as in the press test. Staying gray with
        // no actions shows that both calls were ignored.
        sprite->playScaleDownAnimation();
        stage.driver.advance(0.5);
        sprite->playScaleUpAnimation();
        EXPECT_EQ(sprite->getColor(), engine::Color3B::GRAY);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        ScaleRange range = sample(sprite, 2);
        EXPECT_FLOAT_EQ(range.minX, 0.8f);
        EXPECT_FLOAT_EQ(range.maxX, 0.8f);
        EXPECT_FLOAT_EQ(range.minY, 0.8f);
        EXPECT_FLOAT_EQ(range.maxY, 0.8f);

        sprite->setIsEnabled(true);
        EXPECT_EQ(sprite->getColor(), engine::Color3B::WHITE);
        // Enabling starts the idle again for the types that have one. The count of one also shows
        // that nothing from before the disabling is still running.
        const bool idles = type == 0 || type == 1;
        EXPECT_EQ(sprite->getNumberOfRunningActions(), idles ? 1u : 0u);
        sprite->removeFromParent();
    }
}

TEST_F(AnimationSpriteTest, SelectionSwapsPicturesOnTogglesAndTintsOthers) {
    AnimationSprite* toggle = AnimationSprite::create("btn.png", "btn_on.png");
    stage.scene->addChild(toggle);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    toggle->setIsSelected(true);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(toggle->getTexture(), cache->getTextureForKey("btn_on.png"));
    EXPECT_EQ(toggle->getButtonSize(), engine::Size(30, 15));
    // Gives the toggle something to run, so that the zero count after deselecting shows the
    // actions were stopped and not merely absent.
    toggle->playScaleUpAnimation();
    stage.driver.step();
    ASSERT_GT(toggle->getNumberOfRunningActions(), 0u);
    toggle->setIsSelected(false);
    EXPECT_EQ(toggle->getTexture(), cache->getTextureForKey("btn.png"));
    EXPECT_EQ(toggle->getButtonSize(), engine::Size(20, 10));
    EXPECT_EQ(toggle->getNumberOfRunningActions(), 0u);

    // A type without a second picture shows its state by tint, and only a change counts: selecting
    // leaves it white, deselecting turns it gray, and the first call, which changes nothing,
    // leaves the color alone.
    AnimationSprite* plain = make(ANIMATION_SPRITE_TYPE_BUTTON);
    plain->setIsSelected(false);  // unchanged: keeps its white look
    EXPECT_EQ(plain->getColor(), engine::Color3B::WHITE);
    plain->setIsSelected(true);
    EXPECT_EQ(plain->getColor(), engine::Color3B::WHITE);
    plain->setIsSelected(false);
    EXPECT_EQ(plain->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(plain->getTexture(), cache->getTextureForKey("btn.png"));
}

// The clock reads 0.45 at the first check, still inside the half-second delay, and 1.5 at the
// second, when the growth has ended at 0.5 x 1.05 = 0.525. The idle multiplies that by the base
// again and so centres on 0.2625. It runs even though a button has no idle of its own.
TEST_F(AnimationSpriteTest, ArriveGrowsAfterTheDelayThenIdles) {
    AnimationSprite* sprite = make(ANIMATION_SPRITE_TYPE_BUTTON, 0.5f);
    sprite->setScale(0.1f);
    sprite->playArriveAnimation(0.5f);
    stage.driver.advance(0.45);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.1f);
    stage.driver.advance(1.05);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f * 1.05f);
    expectSquash(steadyIdle(sprite), 0.5f * 0.5f * 1.05f);
}

// The quick cycle lasts half a second, so both the warm-up and the sample take 30 frames. The
// multiplier 1.1 gives scales from 1.067 to 1.122.
TEST_F(AnimationSpriteTest, QuickAnimationRunsFastCyclesAtTenPercentMore) {
    AnimationSprite* sprite = make(ANIMATION_SPRITE_TYPE_SQUASH);
    sprite->playQuickAnimation();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    expectSquash(steadyIdle(sprite, 0.5f), 1.1f);

    // For a button the quick and normal calls both leave nothing running, so the one action
    // counted at the end comes from the repeat call.
    AnimationSprite* button = make(ANIMATION_SPRITE_TYPE_BUTTON);
    button->playQuickAnimation();
    button->playNormalAnimation();
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    // The repeat animation runs whatever the type.
    button->playRepeatAnimation();
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
}

}  // namespace
