/*
 * Checks the menu items and menus that GameUtils builds from picture files or cached sprite
 * frames. The fixture writes two pictures and registers one frame, and the tests then look inside
 * each item at its normal and selected images: texture, tint, and the overlay or label placed on
 * them. Callbacks are exercised directly through activate and through simulated taps on menus
 * added to the stage's scene. The failure cases expect null and count log lines by file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_sprite.h"
#include "frame/ui/game_utils.h"
#include "tests/frame/ui/ui_test_support.h"

namespace {

using engine::Vec2;

class MenuFactoryTest : public ::testing::Test {
protected:
    // The frame is the left 40 x 40 pixels of the 80 x 40 button picture. Loading the sheet here
    // also puts btn_play.png in the texture cache before any test runs.
    void SetUp() override {
        stage.savePicture("btn_play.png", 80, 40, engine::Color4B{0, 200, 0, 255});
        stage.savePicture("icon_star.png", 20, 20, engine::Color4B{255, 255, 0, 255});
        engine::Texture2D* sheet = engine::Director::getInstance()->getTextureCache()->addImage("btn_play.png");
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 40, 40)), "btn_square.png");
    }

    // Looks the texture up by key without asking for a load, so comparing pointers shows that a
    // sprite uses the cached texture.
    engine::Texture2D* texture(const char* file) {
        return engine::Director::getInstance()->getTextureCache()->getTextureForKey(file);
    }

    uitest::UiStage stage;
};

// Gives null for a node that is not a Sprite, as well as for a null node.
engine::Sprite* image(engine::Node* node) { return dynamic_cast<engine::Sprite*>(node); }

// The one child of `image` of type T, centred on it.
template <class T>
T* centredChild(engine::Node* image) {
    // The checks are EXPECTs with explicit returns because GoogleTest's fatal ASSERT macros work
    // only in functions returning void. The count is tested again before at(0), so an image
    // without children gives null instead of an out-of-range access.
    EXPECT_EQ(image->getChildrenCount(), 1u);
    if (image->getChildrenCount() != 1) return nullptr;
    T* child = dynamic_cast<T*>(image->getChildren().at(0));
    EXPECT_NE(child, nullptr);
    if (child) {
        // The position is in the image's own coordinates, so the centre is half its content size:
        // (20, 10) on the 40 x 20 button.
        const engine::Size size = image->getContentSize();
        EXPECT_EQ(child->getPosition(), Vec2(size.width / 2, size.height / 2));
    }
    return child;
}

TEST_F(MenuFactoryTest, PressedImageIsAGreyCopyOfTheNormalOne) {
    int calls = 0;
    engine::MenuItemSprite* item = GameUtils::createMenuItemSpriteWithEffect("btn_play.png", [&](engine::Ref*) { ++calls; });
    ASSERT_NE(item, nullptr);
    engine::Sprite* normal = image(item->getNormalImage());
    engine::Sprite* pressed = image(item->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    // The two images must be separate nodes: a single shared one could not be white and gray at
    // once.
    EXPECT_NE(normal, pressed);
    EXPECT_EQ(normal->getTexture(), texture("btn_play.png"));
    EXPECT_EQ(pressed->getTexture(), texture("btn_play.png"));
    EXPECT_EQ(normal->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(pressed->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 20));
    // Runs the callback without any touch, so neither a menu nor a scene is needed.
    item->activate();
    EXPECT_EQ(calls, 1);

    // The callback may be left out.
    EXPECT_NE(GameUtils::createMenuItemSpriteWithEffect("btn_play.png"), nullptr);
}

TEST_F(MenuFactoryTest, OverlayIsCentredOnBothImagesAndGreyWhenPressed) {
    engine::MenuItemSprite* item = GameUtils::createMenuItemSpriteWithEffect("btn_play.png", "icon_star.png", nullptr);
    ASSERT_NE(item, nullptr);
    engine::Sprite* normalOverlay = centredChild<engine::Sprite>(item->getNormalImage());
    engine::Sprite* pressedOverlay = centredChild<engine::Sprite>(item->getSelectedImage());
    ASSERT_NE(normalOverlay, nullptr);
    ASSERT_NE(pressedOverlay, nullptr);
    EXPECT_EQ(normalOverlay->getTexture(), texture("icon_star.png"));
    EXPECT_EQ(normalOverlay->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(pressedOverlay->getColor(), engine::Color3B::GRAY);
}

TEST_F(MenuFactoryTest, TextIsAMarketFeltLabelCentredOnBothImages) {
    // Null stands for the picture-file form and a name for the sprite-frame form, so both go
    // through the same label checks.
    for (const char* frame : {static_cast<const char*>(nullptr), "btn_square.png"}) {
        SCOPED_TRACE(frame ? frame : "file");
        engine::MenuItemSprite* item =
            frame ? GameUtils::createMenuItemSpriteFrameWithTextEffect(frame, "PLAY", nullptr)
                  : GameUtils::createMenuItemSpriteWithTextEffect("btn_play.png", "PLAY", nullptr);
        ASSERT_NE(item, nullptr);
        for (engine::Node* picture : {item->getNormalImage(), item->getSelectedImage()}) {
            engine::Label* label = centredChild<engine::Label>(picture);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "PLAY");
            EXPECT_EQ(label->getSystemFontName(), "Market Felt");
            EXPECT_FLOAT_EQ(label->getSystemFontSize(), 20);
        }
        EXPECT_EQ(image(item->getSelectedImage())->getColor(), engine::Color3B::GRAY);
    }
    // A null title still gives a label, holding an empty string, so the image has the same single
    // child as a titled one.
    engine::MenuItemSprite* untitled = GameUtils::createMenuItemSpriteWithTextEffect("btn_play.png", nullptr, nullptr);
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(centredChild<engine::Label>(untitled->getNormalImage())->getString(), "");
}

TEST_F(MenuFactoryTest, FrameFormsUseSpriteFrames) {
    engine::MenuItemSprite* item = GameUtils::createMenuItemSpriteFrameWithEffect("btn_square.png");
    ASSERT_NE(item, nullptr);
    // The size comes from the 40 x 40 frame, halved to 20 x 20, and not from the whole sheet.
    EXPECT_EQ(item->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(image(item->getSelectedImage())->getColor(), engine::Color3B::GRAY);
}

TEST_F(MenuFactoryTest, MenuFormsHoldOneItemAtTheMenusOrigin) {
    int calls = 0;
    // One counter is shared by the three menus, so a total of 3 after three taps at different
    // places means that each item answered.
    auto count = [&](engine::Ref*) { ++calls; };
    engine::Menu* menus[] = {GameUtils::createMenuSpriteWithEffect("btn_play.png", count),
                             GameUtils::createMenuSpriteWithTextEffect("btn_play.png", "GO", count),
                             GameUtils::createMenuSpriteFrameWithEffect("btn_square.png", count)};
    float x = 60;
    for (engine::Menu* menu : menus) {
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->getChildrenCount(), 1u);
        // With the item at the menu's origin, the position given to the menu is also where the
        // item is tapped: x = 60, 160 and 260.
        EXPECT_EQ(menu->getChildren().at(0)->getPosition(), Vec2::ZERO);
        menu->setPosition(x, 100);
        stage.scene->addChild(menu);
        x += 100;
    }
    // Runs one frame with the menus in the scene before the first tap.
    stage.driver.step();
    stage.driver.tap({60, 100});
    stage.driver.tap({160, 100});
    stage.driver.tap({260, 100});
    EXPECT_EQ(calls, 3);
    // A tap away from the three buttons must leave the count unchanged.
    stage.driver.tap({10, 10});
    EXPECT_EQ(calls, 3);
}

TEST_F(MenuFactoryTest, MissingPicturesGiveNullWithOneLogLine) {
    stage.driver.clearLog();
    EXPECT_EQ(GameUtils::createMenuItemSpriteWithEffect("no_button.png"), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("no_button.png"), 1u);
    // The button picture exists, so the null result and the log line come from the overlay alone.
    EXPECT_EQ(GameUtils::createMenuItemSpriteWithEffect("btn_play.png", "no_overlay.png", nullptr), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("no_overlay.png"), 1u);
    EXPECT_EQ(GameUtils::createMenuSpriteFrameWithEffect("no_frame.png", nullptr), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("no_frame.png"), 1u);
    // A null file name is accepted and gives null, like a missing picture.
    EXPECT_EQ(GameUtils::createMenuItemSpriteWithEffect(nullptr), nullptr);
}

}  // namespace
