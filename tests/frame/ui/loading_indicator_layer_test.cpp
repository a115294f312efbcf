/*
 * Checks the layer that covers the screen while something loads: it dims the scene, spins an icon,
 * swallows touches and removes itself after a time limit. Tests add it to the stage's scene,
 * advance the driver's clock and look for it by tag, since a pointer to it is no longer usable
 * once it has been removed. A backdrop under it counts the touches that get through. The time-out
 * callback must run at most once, and not at all if the owner removes the layer first.
 */
#include "frame/ui/loading_indicator_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/sprite.h"
#include "frame/ui/gray_sprite.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

class LoadingIndicatorTest : public ::testing::Test {
protected:
    // The indicator is made of both pictures, and the last test shows that creation fails without
    // the icon.
    void SetUp() override {
        stage.savePicture(GraySprite::IMAGE, 1, 1, engine::Color4B{0, 0, 0, 255});
        stage.savePicture(LoadingIndicatorLayer::ICON, 40, 40, engine::Color4B{255, 255, 255, 255});
    }

    uitest::UiStage stage;
};

TEST_F(LoadingIndicatorTest, DimsTheScreenAndSpinsTheIconAtItsCentre) {
    LoadingIndicatorLayer* indicator = LoadingIndicatorLayer::create();
    ASSERT_NE(indicator, nullptr);
    stage.scene->addChild(indicator);
    ASSERT_EQ(indicator->getChildrenCount(), 2u);
    auto* dimmer = dynamic_cast<GraySprite*>(indicator->getChildren().at(0));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_LT(dimmer->getLocalZOrder(), 0);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    EXPECT_EQ(dimmer->getBoundingBox(), engine::Rect(0, 0, 320, 568));

    engine::Sprite* icon = indicator->getIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(160, 284));
    stage.driver.advance(0.25);
    // A quarter of a second gives 90 degrees, so one turn takes a second. After one more second
    // the total is 450, which fmod brings back to 90 whether or not the engine wraps the angle.
    EXPECT_NEAR(icon->getRotation(), 90, 1e-3);
    stage.driver.advance(1.0);
    EXPECT_NEAR(std::fmod(icon->getRotation(), 360.0f), 90, 1e-2);
}

TEST_F(LoadingIndicatorTest, SwallowsEveryTouch) {
    uitest::Backdrop backdrop(stage.scene);
    stage.driver.tap({5, 5});
    // This first tap proves that the backdrop does count touches, so an unchanged count later
    // means they were swallowed.
    EXPECT_EQ(backdrop.touches, 1);

    stage.scene->addChild(LoadingIndicatorLayer::create(), 100);
    stage.driver.step();
    stage.driver.clearLog();
    stage.driver.tap({160, 284});
    // A point near the screen's edge, away from the icon: the whole screen is covered.
    stage.driver.tap({5, 560});
    EXPECT_EQ(backdrop.touches, 1);
    EXPECT_EQ(stage.driver.countLogLines("LoadingIndicatorLayer::onTouchBegan"), 2u);
}

TEST_F(LoadingIndicatorTest, ClosesItselfAfterTheDefaultTimeOutAndTellsItsOwner) {
    uitest::Backdrop backdrop(stage.scene);
    int calls = 0;
    LoadingIndicatorLayer* indicator = LoadingIndicatorLayer::create();
    EXPECT_FLOAT_EQ(indicator->getTimeOut(), 30);
    indicator->setTimeOutCallback([&] {
        ++calls;
        // The owner hears of it once the indicator is gone.
        EXPECT_EQ(stage.scene->getChildByTag(2000), nullptr);
    });
    stage.scene->addChild(indicator, 100, 2000);
    // Stops 0.1 s before the default limit of 30 s; the next step passes it by 0.1 s.
    stage.driver.advance(29.9);
    EXPECT_NE(stage.scene->getChildByTag(2000), nullptr);
    EXPECT_EQ(calls, 0);
    stage.driver.advance(0.2);
    EXPECT_EQ(stage.scene->getChildByTag(2000), nullptr);
    EXPECT_EQ(calls, 1);
    // Longer than another full limit, so a timer that repeated would have raised the count.
    stage.driver.advance(40);
    EXPECT_EQ(calls, 1);

    // The player can touch the screen again.
    stage.driver.tap({160, 284});
    EXPECT_EQ(backdrop.touches, 1);
}

TEST_F(LoadingIndicatorTest, TimeOutIsConfigurableAndNeverZero) {
    int calls = 0;
    stage.scene->addChild(LoadingIndicatorLayer::create(5, [&] { ++calls; }), 100, 1);
    // A limit of zero falls back to the default instead of meaning no limit. The null callback
    // must also be harmless when the time runs out.
    LoadingIndicatorLayer* unbounded = LoadingIndicatorLayer::create(0, nullptr);
    EXPECT_FLOAT_EQ(unbounded->getTimeOut(), LoadingIndicatorLayer::DEFAULT_TIMEOUT);
    stage.scene->addChild(unbounded, 100, 2);
    stage.driver.advance(5.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stage.scene->getChildByTag(1), nullptr);
    EXPECT_NE(stage.scene->getChildByTag(2), nullptr);
    // 30.1 s in total, just past the default limit of the second indicator.
    stage.driver.advance(25);
    EXPECT_EQ(stage.scene->getChildByTag(2), nullptr);
}

TEST_F(LoadingIndicatorTest, RemovedByItsOwnerItNeverCallsBack) {
    int calls = 0;
    stage.scene->addChild(LoadingIndicatorLayer::create(1, [&] { ++calls; }), 100, 2000);
    stage.driver.advance(0.5);
    stage.scene->removeChildByTag(2000);
    // 2.5 s in total, well past the one-second limit, so a timer that survived the removal would
    // have fired.
    stage.driver.advance(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadingIndicatorTest, MissingIconGivesNullWithOneLogLine) {
    // Only the icon is deleted; the dimmer's picture stays, so the single log line concerns the
    // icon.
    std::filesystem::remove(stage.dir.at(LoadingIndicatorLayer::ICON));
    stage.driver.clearLog();
    EXPECT_EQ(LoadingIndicatorLayer::create(), nullptr);
    EXPECT_EQ(stage.driver.countLogLines(LoadingIndicatorLayer::ICON), 1u);
}

}  // namespace
