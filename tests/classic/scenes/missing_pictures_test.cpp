// The classic screens without their pictures: no screen, one log line naming the picture.
#include <gtest/gtest.h>

#include <functional>

#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/help_scene.h"
#include "classic/scenes/option_scene.h"
#include "scene_stage.h"

using namespace Corundex;
using displaytest::SceneStage;

// Points the file lookup at an empty temporary folder, then checks that each creation function
// returns null and logs its missing picture exactly once.
TEST(ClassicScreens, AMissingPictureGivesNoScreenAndOneLogLine) {
    struct Case {
        const char* file;
        std::function<bool()> made;
    };
    const Case cases[] = {
        {"SETTING_SCREEN_BGR.png", [] { return OptionScene::createScene(true) != nullptr; }},
        {"help1.png", [] { return HelpScene::createScene() != nullptr; }},
        {"1px_black.png",
         [] {
             return CXMessageBoxLayer::create(nullptr, "text", nullptr, nullptr, nullptr, nullptr,
                                              nullptr, false) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SceneStage stage;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoots({stage.folder.path()});
        files->setSearchPaths({});
        // Paths found earlier may still be cached, and would lead to the real pictures despite the
        // new roots.
        files->purgeCachedEntries();
        // Cleared last, so that the count covers only what the creation call itself logs.
        stage.driver.clearLog();
        EXPECT_FALSE(c.made());
        EXPECT_EQ(stage.driver.countLogLines(c.file), 1u);
    }
}
