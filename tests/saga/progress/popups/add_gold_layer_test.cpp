// The saga shop over the level map with the recording host: its rows, the store's prices, a
// package bought and the free-gold video.
#include "saga/progress/add_gold_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/label.h"
#include "frame/storage/json_access.h"
#include "frame/ui/animation_sprite.h"
#include "saga/progress/bz_message_box_layer.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace {

using Buzzaria::AddGoldLayer;
using Buzzaria::BZMessageBoxLayer;
using popuptest::PopupStage;

// A stage with the shop opened on its screen. open() has to succeed before the other helpers are
// used, as they go through the shop pointer without checking it.
class ShopStage : public PopupStage {
public:
    AddGoldLayer* open(int gold = 10) {
        player(5, gold);
        shop = AddGoldLayer::create(true);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        screen->addChild(shop);
        // The step lets the opening take effect, and the events recorded up to then are dropped.
        // Host calls made while opening can still be read afterwards, which the price test relies
        // on.
        driver.step();
        events.clear();
        return shop;
    }
    BZMessageBoxLayer* box() const {
        // The cast gives null both when no child has the tag and when the child is of another
        // type, so null means that no message box is shown.
        return dynamic_cast<BZMessageBoxLayer*>(
            shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    }
    bool indicatorShown() const {
        return shop->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR) != nullptr;
    }
    // Every row, the free-video row last, as boxes in panel space.
    std::vector<engine::Rect> rowBoxes() const {
        // The index in this list is the one named in failures: with two package rows, 0 and 1 are
        // packages and 2 is the video row.
        std::vector<engine::Rect> boxes;
        for (AnimationSprite* row : shop->getPackageRows()) boxes.push_back(row->getBoundingBox());
        boxes.push_back(shop->getVideoRow()->getBoundingBox());
        return boxes;
    }

    AddGoldLayer* shop = nullptr;
};

TEST(AddGoldLayer, AtMostTwoPackageRowsAndNoRowsOverlap) {
    // No packages, exactly the limit, and more than the limit: 0, 2 and 5 packages give 0, 2 and 2
    // rows.
    for (int packages : {0, 2, 5}) {
        SCOPED_TRACE(std::to_string(packages) + " packages");
        ShopStage stage;
        PopupStage::packages(packages);
        ASSERT_NE(stage.open(), nullptr);
        const auto& rows = stage.shop->getPackageRows();
        ASSERT_EQ(static_cast<int>(rows.size()), std::min(packages, 2));
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows.at(i)->getTag(), static_cast<int>(i));
        const std::vector<engine::Rect> boxes = stage.rowBoxes();
        const engine::Size panel = stage.shop->getPanel()->getContentSize();
        const engine::Rect inside(0, 0, panel.width, panel.height);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // The boxes are upright rectangles, so the lowest and the highest corner inside the
            // panel mean that the whole row is inside.
            EXPECT_TRUE(inside.containsPoint(boxes[i].origin) &&
                        inside.containsPoint({boxes[i].getMaxX(), boxes[i].getMaxY()}))
                << "row " << i << " leaves the panel";
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << "rows " << i << " and " << j;
        }
        // The log line about the cut list is due only for 5 packages, where rows are really left
        // out.
        EXPECT_EQ(stage.driver.countLogLines("the shop shows the first 2") > 0, packages > 2);
        // Prices known: the store is not asked again.
        EXPECT_TRUE(stage.hostCalls().empty());
    }
}

TEST(AddGoldLayer, AsksTheStoreForThePricesOnceAndBuildsTheRowsFromTheAnswer) {
    struct Case {
        const char* name;
        const char* answer;
        std::size_t rows;
        bool errorBox;
    };
    // The first answer prices only p1, yet both packages must get their row. The second is valid
    // JSON but an object instead of a list, so it must end in the error box with no rows.
    const Case cases[] = {
        {"a list of prices", R"([{"packageName": "p1", "price": "$9"}])", 2, false},
        {"an answer that is not a list", R"({"packageName": "p1"})", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopStage stage;
        PopupStage::packages(2);
        // Cleared before the shop opens, because the shop decides while opening whether it has to
        // ask the store.
        PopupStage::catalogue().isSuccessGetInAppInfo = false;
        ASSERT_NE(stage.open(), nullptr);
        EXPECT_TRUE(stage.indicatorShown());
        const auto asked = stage.host->callsTo("getInAppPackageInformation");
        ASSERT_EQ(asked.size(), 1u);
        Json::Value query;
        ASSERT_TRUE(frame::json::parse(
            std::get<std::optional<std::string>>(asked[0].args.at(0)).value_or(""), query));
        EXPECT_EQ(query["listPackages"].size(), 2u);
        EXPECT_EQ(query["listPackages"][1].asString(), "p1");
        // The rows wait for the answer: until it comes, only the indicator is shown.
        EXPECT_TRUE(stage.shop->getPackageRows().empty());

        PopupStage::send(EVENT_SUCCESS_GET_IN_APP_INFO, c.answer);
        stage.driver.step();
        EXPECT_FALSE(stage.indicatorShown());
        EXPECT_EQ(stage.shop->getPackageRows().size(), c.rows);
        // The flag turns true only for a usable answer; after the error it stays false, so the
        // prices do not count as known.
        EXPECT_EQ(AddGoldLayer::isSuccessGetInAppInfo(), !c.errorBox);
        ASSERT_EQ(stage.box() != nullptr, c.errorBox);
        if (c.errorBox) {
            EXPECT_EQ(stage.box()->getTitleLabel()->getString(), "Error");
            EXPECT_EQ(stage.box()->getMessageLabel()->getString(), "Information");
        }
    }
}

TEST(AddGoldLayer, APackageRowBuysThatPackageAndTheNewBalanceShows) {
    ShopStage stage;
    PopupStage::packages(2);
    ASSERT_NE(stage.open(10), nullptr);
    EXPECT_EQ(stage.shop->getGoldLabel()->getString(), "10");
    EXPECT_EQ(stage.shop->getGAIActionName(), "ShoppingFromMenu_Dialog");
    // Row 1 belongs to package p1, so a mix-up between row and package shows in the id sent to the
    // host.
    stage.tapOn(stage.shop->getPackageRows().at(1));
    EXPECT_EQ(stage.hostCalls(), std::vector<std::string>{"buyInAppPackage(\"p1\")"});
    EXPECT_TRUE(stage.indicatorShown());
    const auto analytics = stage.host->callsTo("sendGoogleAnalyticsEvent");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(progresstest::describe(analytics.back()),
              "sendGoogleAnalyticsEvent(\"Anonymous\", \"2_ShoppingFromMenu_Dialog\", \"p1\", 1)");

    // The payload is the new balance, not the amount bought: from 10 gold the label must read 210,
    // where adding would give 220.
    PopupStage::send(EVENT_PURCHASE_SUCCEED, "210");
    stage.driver.step();
    EXPECT_EQ(stage.shop->getGoldLabel()->getString(), "210");
    ASSERT_NE(stage.box(), nullptr);
    EXPECT_EQ(stage.box()->getTitleLabel()->getString(),
              LocalizedString::localizedString("STR_CONGRATUATION", ""));
    EXPECT_TRUE(PopupStage::holds(stage.screen, stage.shop));
}

TEST(AddGoldLayer, OnlyItsOwnRewardedVideoPaysAndOnlyOnce) {
    struct Case {
        const char* name;
        bool tapVideo;
        const char* reward;  // null: none told
        int closes;
        std::vector<std::string> hostCalls;
    };
    // In the first row the reward is followed by two closes and still paid once. "many" shows the
    // video but pays nothing, and in the last row the shop never asked for a video, so the same
    // events must not reach the host through it.
    const std::vector<Case> cases = {
        {"reward then close", true, "3", 2, {"showRewardedVideo()", "purchaseSuccess(3)"}},
        {"close without reward", true, nullptr, 1, {"showRewardedVideo()"}},
        {"a reward that is not a number", true, "many", 1, {"showRewardedVideo()"}},
        {"another popup's video", false, "3", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopStage stage;
        ASSERT_NE(stage.open(), nullptr);
        if (c.tapVideo) stage.tapOn(stage.shop->getVideoRow());
        if (c.reward) PopupStage::send(EVENT_RECEIVED_REWARD_WATCH_VIDEO, c.reward);
        // The reward is sent before the close, and payment is expected only when both have come; a
        // close alone pays nothing.
        for (int i = 0; i < c.closes; ++i) PopupStage::send(EVENT_CLOSE_REWARD_WATCH_VIDEO);
        stage.driver.step();
        EXPECT_EQ(stage.hostCalls(), c.hostCalls);
        EXPECT_TRUE(PopupStage::holds(stage.screen, stage.shop));
    }
}

}  // namespace
