// The classic loading scene's start: the Facebook account is installed and begins logged out.
#include <gtest/gtest.h>

#include "classic/board/classic_coin_record.h"
#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/base/autorelease_pool.h"
#include "frame/platform/facebook_manager.h"
#include "game_stage.h"

using namespace Corundex;
using gametest::GameStage;

// Logs an account in with a profile and one friend, runs the loading scene until the menu is up,
// and checks that the same manager is installed but holds no login, profile or friends. The first
// assertion matters: without a real login beforehand, the later checks would pass on an empty
// account.
TEST(LoadingScene, TheFacebookAccountIsInstalledAndLoggedOutAtStart) {
    GameStage stage(nullptr, false, false);
    ClassicCoinRecord::reset(false);
    FacebookManager* facebook = FacebookManager::getInstance();
    facebook->setMeInfo(R"({"facebookId": "1001", "userName": "Me"})");
    facebook->onReceivedNextQueryInstalledFBFriends(R"({"listFriends": [{"facebookId": "2001"}]})");
    ASSERT_TRUE(facebook->IsAuthenticated());

    stage.driver.run(LoadingScene::createScene());
    ASSERT_NE(stage.waitFor<MainMenuScene>(LoadingScene::DEVICE_RECORD_TIMEOUT + 3), nullptr);

    EXPECT_EQ(FacebookAccountState::get(), facebook);
    EXPECT_FALSE(facebook->IsAuthenticated());
    EXPECT_EQ(facebook->getMeInfo(), nullptr);
    EXPECT_TRUE(facebook->getListFacebookFriends().empty());
    // The installed account outlives the stage, so it is taken out again for the tests that
    // follow.
    FacebookAccountState::install(nullptr);
    engine::AutoreleasePool::instance().drain();
}
