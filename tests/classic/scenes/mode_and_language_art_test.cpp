// Pictures and texts the classic screens choose by mode and by language: Speed mode's blue
// clock bar with its clock; the loading text, the menu's badge, the board's start banner and
// the result panel's special-gem captions and Log In text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "classic/scenes/classic_game_over_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/speed_game_over_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/device.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/ui/localized_string.h"
#include "game_stage.h"

using namespace Corundex;
using gametest::GameStage;

namespace {

// The file a sprite's texture was loaded from.
std::string pictureOf(const engine::Sprite* sprite) {
    // The cache's key for a texture is taken as a path and cut to its last part, so expected names
    // need no folder: a key ending in "images/Go!.png" gives "Go!.png".
    std::string key =
        engine::Director::getInstance()->getTextureCache()->getKeyForTexture(sprite->getTexture());
    return std::filesystem::path(key).filename().string();
}

// Walks the tree depth first, a node before its children. Visibility is not looked at, so hidden
// nodes are visited too. The callback runs while a node's child list is being iterated, so it
// should read the tree and not add or remove nodes.
void visit(engine::Node* node, const std::function<void(engine::Node*)>& each) {
    each(node);
    for (engine::Node* child : node->getChildren()) visit(child, each);
}

// The device language for one test; English again afterwards.
struct DeviceLanguage {
    // The code is set first and the LocalizedString instance dropped after it, so that the next
    // use builds a new instance under the new language instead of keeping texts from the old one.
    explicit DeviceLanguage(const char* code) {
        engine::Device::setLanguageCode(code);
        LocalizedString::destroyInstance();
    }
    // Goes back to "en" itself, not to whatever code was set before. As a destructor it also runs
    // when a failed ASSERT leaves the test early.
    ~DeviceLanguage() {
        engine::Device::setLanguageCode("en");
        LocalizedString::destroyInstance();
    }
};

// The picture files the running scene shows.
std::set<std::string> picturesShown() {
    std::set<std::string> pictures;
    // Needs a running scene. Nodes that are not sprites fail the cast and are passed over, and a
    // picture used by several sprites counts once in the set.
    visit(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) pictures.insert(pictureOf(sprite));
    });
    return pictures;
}

}  // namespace

TEST(ModeArt, SpeedClockBarIsBlueWithAClockOnItsLeftEnd) {
    GameStage stage;
    SpeedPlayScene* game = SpeedPlayScene::create();
    ASSERT_NE(game, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    stage.driver.run(scene);
    engine::ProgressTimer* bar = game->getProgressBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getSprite(), nullptr);
    EXPECT_EQ(pictureOf(bar->getSprite()), "SPEEDMODE_LIGHTING_BAR.png");
    engine::Sprite* clock = nullptr;
    visit(game, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && pictureOf(sprite) == "SPEEDMODE_CLOCK.png") clock = sprite;
    });
    ASSERT_NE(clock, nullptr);
    // Both boxes are in the coordinates of the node's own parent, so comparing them directly
    // relies on the bar and the clock sharing one coordinate space.
    engine::Rect barBox = bar->getBoundingBox(), clockBox = clock->getBoundingBox();
    EXPECT_NEAR(clockBox.getMidY(), barBox.getMidY(), 0.5f);
    // The clock's middle must lie left of the bar's first tenth. For a bar starting at 60 and 200
    // wide that means below 80. How far left it may hang is limited by the next check.
    EXPECT_LT(clockBox.getMidX(), barBox.getMinX() + 0.1f * barBox.size.width);
    EXPECT_GE(clockBox.getMinX(), 0) << "on the screen";
}

TEST(LanguageArt, ResultPanelsNameTheSpecialsAndLogInInTheDeviceLanguage) {
    // The suffix carries the extension as well, so a caption's base name plus suffix is the whole
    // file name: "StarGEM_TEXT" becomes "StarGEM_TEXT.png" or "StarGEM_TEXT_vn.png".
    const struct {
        const char* language;
        const char* suffix;
        const char* logIn;
    } cases[] = {{"en", ".png", "Log In"}, {"vi", "_vn.png", "Đăng nhập"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Declared before the stage, so the language is in place when the stage is built and goes
        // back to English only after the stage has been destroyed.
        DeviceLanguage language(c.language);
        GameStage stage;
        // The Log In text is expected for a player who is not authenticated, so the flag is
        // cleared before the screens are built. The checks up to the restoring line are EXPECTs,
        // which carry on after a failure, so the old value is still put back.
        bool was = GlobalConstant::isAuthenticatePlayer;
        GlobalConstant::isAuthenticatePlayer = false;
        // Holds the factories rather than finished scenes, so that a screen is built just before
        // it is run, with the language and the flag already set.
        const std::function<engine::Scene*()> screens[] = {SpeedGameOverScene::createScene,
                                                            ClassicGameOverScene::createScene};
        for (const auto& screen : screens) {
            stage.driver.run(screen());
            stage.driver.advance(1);
            std::set<std::string> pictures, texts;
            visit(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
                if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
                    pictures.insert(pictureOf(sprite));
                if (auto* label = dynamic_cast<engine::Label*>(node))
                    texts.insert(label->getString());
            });
            for (const char* caption : {"Hypercupe_TEXT", "StarGEM_TEXT", "FlameGEM_TEXT"})
                EXPECT_TRUE(pictures.count(std::string(caption) + c.suffix)) << caption;
            EXPECT_TRUE(texts.count(c.logIn));
        }
        GlobalConstant::isAuthenticatePlayer = was;
    }
}

TEST(LanguageArt, LoadingTextMenuBadgeAndStartBannerAreInTheDeviceLanguage) {
    // The first element names the pair type for the list, which lets the second be written in
    // plain braces.
    for (const auto& [language, suffix] : {std::pair{"en", ".png"}, {"vi", "_vn.png"}}) {
        SCOPED_TRACE(language);
        DeviceLanguage device(language);
        GameStage stage;
        stage.driver.run(LoadingScene::createScene());
        // The loading text is read after a single frame, because this scene moves on to the main
        // menu without any touch.
        stage.driver.step();
        EXPECT_TRUE(picturesShown().count(std::string("text_loading") + suffix));
        ASSERT_NE(stage.waitFor<MainMenuScene>(), nullptr);
        EXPECT_TRUE(picturesShown().count(std::string("new_mode_icon") + suffix));
        stage.driver.run(ClassicPlayScene::createScene(""));
        ClassicPlayScene* game = stage.waitFor<ClassicPlayScene>();
        ASSERT_NE(game, nullptr);
        // Stops at the first frame on which the board reports itself ready, while the banner is
        // still up; waiting longer would let it go. The limit of 600 frames keeps a board that
        // never gets there from hanging the test.
        for (int frame = 0; frame < 600 && !game->getBoardView()->isFinishIniting(); ++frame)
            stage.driver.step();
        EXPECT_TRUE(picturesShown().count(std::string("Go!") + suffix));
    }
}
