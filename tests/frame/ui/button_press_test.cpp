// Both games' button press on plain pictures: the classic tint and the saga's scaling buttons.
#include "frame/ui/button_press.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/sprite.h"
#include "frame/ui/animation_sprite.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

// Two buttons side by side on a layer over a backdrop that counts the touches reaching it.
struct PressStage {
    explicit PressStage(ButtonPress::Look look) : backdrop(stage.scene) {
        stage.savePictures({"btn.png"}, 80, 40);
        owner = engine::Layer::create();
        stage.scene->addChild(owner, 1);
        left = AnimationSprite::create("btn.png", ANIMATION_SPRITE_TYPE_BUTTON);
        right = AnimationSprite::create("btn.png", ANIMATION_SPRITE_TYPE_BUTTON);
        left->setPosition(80, 200);
        right->setPosition(240, 200);
        owner->addChild(left);
        owner->addChild(right);
        press = std::make_unique<ButtonPress>(
            owner, owner, [this](engine::Node* button) { released.push_back(button); }, look);
        press->setButtons({left, right});
        stage.driver.step();
    }

    uitest::UiStage stage;
    uitest::Backdrop backdrop;
    engine::Layer* owner = nullptr;
    AnimationSprite* left = nullptr;
    AnimationSprite* right = nullptr;
    std::unique_ptr<ButtonPress> press;
    std::vector<engine::Node*> released;
};

TEST(ButtonPress, TintLooksGrayAndScaleLooksSmallerWhilePressed) {
    for (ButtonPress::Look look : {ButtonPress::Look::Tint, ButtonPress::Look::Scale}) {
        const bool scales = look == ButtonPress::Look::Scale;
        SCOPED_TRACE(scales ? "scale" : "tint");
        PressStage s(look);
        s.stage.driver.press({80, 200});
        s.stage.driver.advance(1.1);
        EXPECT_EQ(s.press->getPressed(), s.left);
        EXPECT_NEAR(s.left->getScale(), scales ? 0.9f : 1.0f, 1e-3f);
        // The classic mid gray, or the saga button's own pressed look.
        EXPECT_EQ(s.left->getColor(),
                  (scales ? engine::Color3B::GRAY : engine::Color3B{128, 128, 128}));
        s.stage.driver.release({80, 200});
        s.stage.driver.advance(1.1);
        EXPECT_EQ(s.released, std::vector<engine::Node*>{s.left});
        EXPECT_NEAR(s.left->getScale(), 1.0f, 1e-3f);
        EXPECT_EQ(s.left->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(s.backdrop.touches, 0);
    }
}

TEST(ButtonPress, ADisabledSagaButtonLetsItsTouchThrough) {
    for (ButtonPress::Look look : {ButtonPress::Look::Tint, ButtonPress::Look::Scale}) {
        const bool scales = look == ButtonPress::Look::Scale;
        SCOPED_TRACE(scales ? "scale" : "tint");
        PressStage s(look);
        s.right->setIsEnabled(false);
        s.stage.driver.tap({240, 200});
        // The classic screens claim every touch; a saga screen passes this one on.
        EXPECT_EQ(s.backdrop.touches, scales ? 1 : 0);
        EXPECT_EQ(s.released.size(), scales ? 0u : 1u);
        // A touch away from the buttons is claimed in both.
        s.stage.driver.tap({160, 400});
        EXPECT_EQ(s.backdrop.touches, scales ? 1 : 0);
    }
}

TEST(ButtonPress, WhileButtonsAreInactiveTouchesAreSwallowedAndPressNothing) {
    PressStage s(ButtonPress::Look::Scale);
    s.press->setButtonsActive(false);
    s.stage.driver.tap({80, 200});
    EXPECT_EQ(s.press->getPressed(), nullptr);
    EXPECT_TRUE(s.released.empty());
    EXPECT_EQ(s.backdrop.touches, 0);
    s.press->setButtonsActive(true);
    s.stage.driver.tap({80, 200});
    EXPECT_EQ(s.released, std::vector<engine::Node*>{s.left});
}

}  // namespace
