// The help screen: paging by taps, the page labels and the close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "classic/scenes/help_scene.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/menu_item_sprite.h"
#include "scene_stage.h"

using namespace Corundex;
using displaytest::layerOf;
using displaytest::SceneStage;

namespace {

// Drives the help screen with simulated taps and checks which page shows after each. Both tests
// create the scene, take its HelpScene layer and push it over a plain scene, so that closing has
// somewhere to return to. The helpers read the node tree rather than the screen's own counter, and
// the paging test compares the two.
std::string pageLabel(engine::Sprite* page) {
    for (engine::Node* child : page->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "";
}

// Goes on looking after the first visible page, so that two at once give -2 and none gives -1.
// Neither equals an expected index, so a page left showing after a turn fails the test.
int visiblePage(HelpScene* help) {
    int shown = -1;
    for (int i = 0; i < HelpScene::PAGE_COUNT; ++i) {
        if (!help->getPages().at(i)->isVisible()) continue;
        if (shown >= 0) return -2;  // more than one
        shown = i;
    }
    return shown;
}

}  // namespace

TEST(HelpScene, TapsTurnThePagesAndTheFifthTapReturnsToTheFirst) {
    SceneStage stage;
    engine::Scene* scene = HelpScene::createScene();
    HelpScene* help = layerOf<HelpScene>(scene);
    ASSERT_NE(help, nullptr);
    stage.open(scene, true);
    ASSERT_EQ(help->getPages().size(), 5u);
    for (int i = 0; i < HelpScene::PAGE_COUNT; ++i) {
        engine::Sprite* page = help->getPages().at(i);
        EXPECT_EQ(pageLabel(page), std::to_string(i + 1) + " / 5");
        EXPECT_EQ(page->getPosition(), engine::Vec2(160, 284));
    }
    EXPECT_EQ(visiblePage(help), 0);
    // Taps on the page, below it and above it all turn the page.
    const engine::Vec2 taps[] = {{160, 284}, {160, 10}, {20, 560}, {300, 300}, {160, 284}};
    // The page expected after a tap is tap % 5: the fourth tap shows index 4, the last page, and
    // the fifth wraps to 0.
    for (int tap = 1; tap <= 5; ++tap) {
        stage.driver.tap(taps[tap - 1]);
        EXPECT_EQ(help->getPageIndex(), tap % 5);
        EXPECT_EQ(visiblePage(help), tap % 5);
    }
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}

TEST(HelpScene, TheCloseButtonSitsAtTheFirstPageCornerInsideTheWindowAndPops) {
    SceneStage stage;
    engine::Scene* scene = HelpScene::createScene();
    HelpScene* help = layerOf<HelpScene>(scene);
    ASSERT_NE(help, nullptr);
    stage.open(scene, true);
    engine::MenuItemSprite* close = help->getCloseButton();
    const engine::Rect page = help->getPages().at(0)->getBoundingBox();
    const engine::Size size = close->getBoundingBox().size;
    const engine::Vec2 at = close->convertToWorldSpace(
        engine::Vec2(close->getContentSize().width / 2, close->getContentSize().height / 2));
    // The button is centred on the page's top right corner unless it would then leave the 320 x
    // 568 window. A button 40 wide, for example, has its centre no further right than 300.
    EXPECT_FLOAT_EQ(at.x, std::min(page.getMaxX(), 320 - size.width / 2));
    EXPECT_FLOAT_EQ(at.y, std::min(page.getMaxY(), 568 - size.height / 2));

    stage.tapOn(close);
    EXPECT_EQ(help->getPageIndex(), 0) << "the close button does not turn the page";
    stage.driver.step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), stage.below);
    EXPECT_EQ(stage.countSound("menuclick.mp3"), 1u);
}
