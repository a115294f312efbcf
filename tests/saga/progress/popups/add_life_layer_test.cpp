// The add-life popup over the level map with the recording host: sequences of taps and host
// answers, and what reached the host, the lives and the popup.
#include "saga/progress/add_life_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/text/label.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/loading_indicator_layer.h"
#include "saga/progress/add_gold_layer.h"
#include "saga/progress/bz_message_box_layer.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace {

using Buzzaria::AddGoldLayer;
using Buzzaria::AddLifeLayer;
using Buzzaria::BZMessageBoxLayer;
using popuptest::PopupStage;

// The popup as the level map opens it: with a shade, the buy-now action refilling every life.
class LifeStage : public PopupStage {
public:
    // Opens the popup for a player with the given lives and gold. The callbacks capture this
    // stage, so it has to live as long as the popup can still run them.
    AddLifeLayer* open(int lives, int gold) {
        player(lives, gold);
        popup = AddLifeLayer::create(true);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // The popup itself refills nothing in these tests: the lives go to 5 only because this
        // action does it, so buyNowRuns and the energy together tell whether and how often the
        // popup ran it.
        popup->setButtonBuyNowCallBack(engine::CallFuncN::create([this](engine::Node*) {
            ++buyNowRuns;
            data()->refillFullEnergy();
        }));
        popup->setButtonFacebookCallBack(
            engine::CallFuncN::create([this](engine::Node*) { ++facebookRuns; }));
        screen->addChild(popup);
        driver.step();
        events.clear();
        return popup;
    }
    // The popup pointer is not reset when the popup leaves the screen, so this has to be asked
    // before anything is read through it.
    bool popupShown() const { return holds(screen, popup); }
    // Gives null once the popup is gone, so it can be called at any time; box() and
    // indicatorShown() go straight to the popup and need it on the screen.
    AddGoldLayer* shop() const {
        return popupShown()
                   ? dynamic_cast<AddGoldLayer*>(popup->getChildByTag(AddLifeLayer::TAG_SHOP))
                   : nullptr;
    }
    BZMessageBoxLayer* box() const {
        return dynamic_cast<BZMessageBoxLayer*>(
            popup->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    }
    bool indicatorShown() const {
        return popup->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR) != nullptr;
    }

    AddLifeLayer* popup = nullptr;
    int buyNowRuns = 0;
    int facebookRuns = 0;
};

using Step = std::function<void(LifeStage&)>;

// The steps are functions run later, because the table is built before any stage exists; each
// looks up its button at the moment it runs.
Step tapBuy() {
    return [](LifeStage& s) { s.tapOn(s.popup->getBuyButton()); };
}
Step tapVideo() {
    return [](LifeStage& s) { s.tapOn(s.popup->getVideoButton()); };
}
// Needs the shop opened by an earlier tapBuy() with too little gold. A failed assertion leaves
// only this step, and the test goes on with the next one.
Step tapShopVideo() {
    return [](LifeStage& s) {
        ASSERT_NE(s.shop(), nullptr);
        s.tapOn(s.shop()->getVideoRow());
    };
}
// Keeps the payload pointer and not a copy of the text, so it has to outlive the table; the string
// literals used here do.
Step answer(GAME_EVENT_ID id, const char* payload = nullptr) {
    return [id, payload](LifeStage& s) {
        PopupStage::send(id, payload);
        s.driver.step();
    };
}
Step wait(double seconds) {
    return [seconds](LifeStage& s) { s.driver.advance(seconds); };
}
// The network-error box of the indicator's time-out, tapped away.
Step dismissBox() {
    return [](LifeStage& s) {
        ASSERT_NE(s.box(), nullptr);
        s.driver.advance(0.6);
        s.tapOn(s.box()->getYesButton());
        s.driver.advance(1.1);
    };
}

// A sequence of steps and the state expected after the last one. shopShown and boxShown are
// compared only when popupShown is true.
struct LifeCase {
    const char* name;
    int lives, gold;
    std::vector<Step> steps;
    // Compared as a whole, so an extra call, a missing one or a changed order fails the case.
    std::vector<std::string> hostCalls;
    int buyNowRuns;
    std::size_t livesGiven;  // events 122 "1"
    bool popupShown, shopShown, boxShown;
    // Stays 2 even when a video gives a life: the popup only sends the event, and nothing in this
    // stage adds the life for it.
    int livesAfter;
};

// Built on the first call and then kept, so the steps and their strings stay valid for every run
// of the loop.
const std::vector<LifeCase>& lifeCases() {
    // Buying costs 9 gold, so 9 is just enough and 8 opens the shop. The success payload is the
    // balance left: 30 gold give "21". Doubled answers must act once and unrequested ones not at
    // all. In the time-out case, 31 seconds bring up the box while the charge is still open, so
    // the second tap must send no second consumeGem(9), and the late success still refills the
    // lives and closes the popup.
    static const std::vector<LifeCase> cases = {
        {"9 gold asks the cloud", 2, 9, {tapBuy()}, {"consumeGem(9)"}, 0, 0, true, false, false, 2},
        {"8 gold opens the shop", 2, 8, {tapBuy()}, {}, 0, 0, true, true, false, 2},
        {"a requested success refills once",
         2,
         9,
         {tapBuy(), answer(EVENT_CONSUME_GEM_SUCCESSED, "0"),
          answer(EVENT_CONSUME_GEM_SUCCESSED, "0"), wait(0.1)},
         {"consumeGem(9)"},
         1,
         0,
         false,
         false,
         false,
         5},
        {"an unrequested success does nothing",
         2,
         20,
         {answer(EVENT_CONSUME_GEM_SUCCESSED, "11")},
         {},
         0,
         0,
         true,
         false,
         false,
         2},
        {"a failure keeps the popup with the box",
         2,
         9,
         {tapBuy(), answer(EVENT_CONSUME_GEM_FAILED)},
         {"consumeGem(9)"},
         0,
         0,
         true,
         false,
         true,
         2},
        {"after a failure the next tap charges again",
         2,
         9,
         {tapBuy(), answer(EVENT_CONSUME_GEM_FAILED), dismissBox(), tapBuy()},
         {"consumeGem(9)", "consumeGem(9)"},
         0,
         0,
         true,
         false,
         false,
         2},
        {"an unrequested failure does nothing",
         2,
         9,
         {answer(EVENT_CONSUME_GEM_FAILED)},
         {},
         0,
         0,
         true,
         false,
         false,
         2},
        {"while a charge waits past the time-out the buy button does nothing",
         2,
         30,
         {tapBuy(), wait(31), dismissBox(), tapBuy(), answer(EVENT_CONSUME_GEM_SUCCESSED, "21"),
          wait(0.1)},
         {"consumeGem(9)"},
         1,
         0,
         false,
         false,
         false,
         5},
        {"reward then close gives one life",
         2,
         0,
         {tapVideo(), answer(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "1"),
          answer(EVENT_CLOSE_REWARD_WATCH_VIDEO), answer(EVENT_CLOSE_REWARD_WATCH_VIDEO),
          wait(0.1)},
         {"showRewardedVideo()"},
         0,
         1,
         false,
         false,
         false,
         2},
        {"close without reward gives nothing and closes",
         2,
         0,
         {tapVideo(), answer(EVENT_CLOSE_REWARD_WATCH_VIDEO), wait(0.1)},
         {"showRewardedVideo()"},
         0,
         0,
         false,
         false,
         false,
         2},
        {"a reward of 0 gives nothing",
         2,
         0,
         {tapVideo(), answer(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "0"),
          answer(EVENT_CLOSE_REWARD_WATCH_VIDEO), wait(0.1)},
         {"showRewardedVideo()"},
         0,
         0,
         false,
         false,
         false,
         2},
        {"another popup's video does nothing here",
         2,
         0,
         {answer(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "1"), answer(EVENT_CLOSE_REWARD_WATCH_VIDEO),
          answer(EVENT_FAIL_TO_SHOW_WATCH_VIDEO)},
         {},
         0,
         0,
         true,
         false,
         false,
         2},
        {"a video that fails to show leaves the popup",
         2,
         0,
         {tapVideo(), answer(EVENT_FAIL_TO_SHOW_WATCH_VIDEO)},
         {"showRewardedVideo()"},
         0,
         0,
         true,
         false,
         false,
         2},
        {"both popups open, the shop's video pays gold only",
         2,
         0,
         {tapBuy(), tapShopVideo(), answer(EVENT_RECEIVED_REWARD_WATCH_VIDEO, "3"),
          answer(EVENT_CLOSE_REWARD_WATCH_VIDEO), wait(0.1)},
         {"showRewardedVideo()", "purchaseSuccess(3)"},
         0,
         0,
         true,
         true,
         false,
         2},
        {"at full lives the buy button asks nothing",
         5,
         30,
         {tapBuy()},
         {},
         0,
         0,
         true,
         false,
         false,
         5},
    };
    return cases;
}

// Runs each case on a fresh stage, so a request left open by one case cannot claim the answers
// sent in the next.
TEST(AddLifeLayer, AnswersActOnlyOnTheirOwnRequests) {
    for (const LifeCase& c : lifeCases()) {
        SCOPED_TRACE(c.name);
        LifeStage stage;
        ASSERT_NE(stage.open(c.lives, c.gold), nullptr);
        for (const Step& step : c.steps) step(stage);
        EXPECT_EQ(stage.hostCalls(), c.hostCalls);
        EXPECT_EQ(stage.buyNowRuns, c.buyNowRuns);
        EXPECT_EQ(stage.countEvents(EVENT_ACCEPT_TO_RECEIVE_A_LIFE), c.livesGiven);
        // The line above counts the events with any payload, this one those with "1"; both being
        // equal shows that no life was announced with another amount.
        EXPECT_EQ(stage.countEvents(EVENT_ACCEPT_TO_RECEIVE_A_LIFE, "1"), c.livesGiven);
        // Has to end the test on a mismatch, because the checks further down read through the
        // popup and would use one that is gone.
        ASSERT_EQ(stage.popupShown(), c.popupShown);
        EXPECT_EQ(stage.data()->getEnergy(), c.livesAfter);
        // The energy is compared before this, so it is also checked in the cases where the popup
        // has closed.
        if (!c.popupShown) continue;
        EXPECT_EQ(stage.shop() != nullptr, c.shopShown);
        EXPECT_EQ(stage.box() != nullptr, c.boxShown);
        if (stage.shop()) {
            EXPECT_EQ(stage.shop()->getLocalZOrder(), AddLifeLayer::Z_ORDER_SHOP);
        }
    }
}

// Follows one charge from request to failure: the indicator and the waiting state come with the
// tap, and the failure swaps the indicator for the box.
TEST(AddLifeLayer, AskingTheCloudShowsTheIndicatorAndAFailureItsText) {
    LifeStage stage;
    ASSERT_NE(stage.open(3, 9), nullptr);
    stage.tapOn(stage.popup->getBuyButton());
    EXPECT_TRUE(stage.indicatorShown());
    EXPECT_TRUE(stage.popup->isConsumeWaiting());
    PopupStage::send(EVENT_CONSUME_GEM_FAILED);
    stage.driver.step();
    EXPECT_FALSE(stage.indicatorShown());
    ASSERT_NE(stage.box(), nullptr);
    EXPECT_EQ(stage.box()->getTitleLabel()->getString(), "Error");
    EXPECT_EQ(stage.box()->getMessageLabel()->getString(),
              LocalizedString::localizedString("STR_CONSUME_GAME_FAILED", ""));
    // The gold must still be 9: asking for the charge may not lower the balance before the cloud
    // has confirmed it.
    EXPECT_EQ(stage.data()->getTotalGems(), 9);
}

TEST(AddLifeLayer, CountsTheMissingLivesAndDisablesBuyingAtFull) {
    LifeStage stage;
    ASSERT_NE(stage.open(3, 50), nullptr);
    // The label shows the lives still missing from 5, so 3 lives read "2" and each refill lowers
    // it by one.
    EXPECT_EQ(stage.popup->getCountLabel()->getString(), "2");
    EXPECT_TRUE(stage.popup->getBuyButton()->isEnabled());
    stage.data()->refillAnEnergy();
    // There is no driver step between the refill and this check, so the label has to follow the
    // change of lives at once and not with the next frame.
    EXPECT_EQ(stage.popup->getCountLabel()->getString(), "1");
    EXPECT_TRUE(stage.popup->getBuyButton()->isEnabled());
    stage.data()->refillAnEnergy();
    EXPECT_EQ(stage.popup->getCountLabel()->getString(), "0");
    EXPECT_FALSE(stage.popup->getBuyButton()->isEnabled());

    // Made at full lives: disabled from the start, and a touch on it is not the popup's.
    LifeStage full;
    ASSERT_NE(full.open(5, 50), nullptr);
    EXPECT_FALSE(full.popup->getBuyButton()->isEnabled());
    // Press and release are sent apart instead of through tapOn, because the pressed button can
    // only be looked at while the touch is down.
    full.driver.press(PopupStage::centreOf(full.popup->getBuyButton()));
    EXPECT_EQ(full.popup->getPressedButton(), nullptr);
    full.driver.release(PopupStage::centreOf(full.popup->getBuyButton()));
}

// Logged in, the button runs the friends action and the popup stays. Otherwise it asks the host
// for a login, closes the popup and must not run the action.
TEST(AddLifeLayer, FacebookButtonAsksFriendsOrLogsIn) {
    for (bool authenticated : {true, false}) {
        SCOPED_TRACE(authenticated ? "authenticated" : "not authenticated");
        LifeStage stage;
        // Set before the popup is opened, so the answer is in place however early the popup asks
        // for it.
        stage.facebook->authenticated = authenticated;
        ASSERT_NE(stage.open(2, 0), nullptr);
        stage.tapOn(stage.popup->getFacebookButton());
        stage.driver.step();
        EXPECT_EQ(stage.facebookRuns, authenticated ? 1 : 0);
        EXPECT_EQ(stage.popupShown(), authenticated);
        EXPECT_EQ(stage.hostCalls(), authenticated ? std::vector<std::string>{}
                                                   : std::vector<std::string>{"loginToFacebook()"});
    }
}

TEST(AddLifeLayer, CloseRemovesThePopupWithAClick) {
    LifeStage stage;
    ASSERT_NE(stage.open(2, 0), nullptr);
    stage.tapOn(stage.popup->getCloseButton());
    stage.driver.step();
    EXPECT_FALSE(stage.popupShown());
    // Exactly one click: a button and a close action that both played the sound would count 2.
    EXPECT_EQ(stage.countSound("bzclick.mp3"), 1u);
    EXPECT_TRUE(stage.hostCalls().empty());
}

}  // namespace

namespace {

// Tries each language on each phone, because the texts differ in length between languages and the
// space differs between screens, and either can push the buttons together.
TEST(AddLifeLayer, BottomButtonsAndTheMessageStayApartOnTheDialog) {
    for (const popuptest::Device& device : {popuptest::TALL_PHONE, popuptest::SHORT_PHONE}) {
        for (const char* language : {"en", "vi"}) {
            SCOPED_TRACE(std::string(device.name) + " " + language);
            // Declared before the stage, so the language is set when the popup builds its texts
            // and is given up only after the stage is destroyed.
            popuptest::StageLanguage speaking(language);
            popuptest::PopupStage stage(device);
            stage.player(2, 0);
            // The popup is never added to the screen or stepped, so its layout has to be complete
            // when create() returns.
            AddLifeLayer* popup = AddLifeLayer::create(true);
            ASSERT_NE(popup, nullptr);
            const engine::Size dialog = popup->getDialog()->getContentSize();
            const engine::Rect inside(0, 0, dialog.width, dialog.height);
            const std::vector<engine::Rect> boxes = {popup->getFacebookButton()->getBoundingBox(),
                                                     popup->getBuyButton()->getBoundingBox(),
                                                     popup->getVideoButton()->getBoundingBox()};
            // Checks the left and right edges against the dialog and each pair of buttons once;
            // the height is not compared with the dialog.
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_GE(boxes[i].getMinX(), inside.getMinX()) << "button " << i;
                EXPECT_LE(boxes[i].getMaxX(), inside.getMaxX()) << "button " << i;
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << " and " << j;
            }
            // The message keeps its own three lines.
            for (engine::Node* child : popup->getDialog()->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child);
                // Children that are no labels and labels of a single line are passed over, which
                // leaves the wrapped message to be measured.
                if (!label || label->getStringNumLines() < 2) continue;
                EXPECT_EQ(label->getStringNumLines(), 3);
                // The message may take half the width of the dialog; the extra 0.01 allows for
                // rounding in the float sizes.
                EXPECT_LE(label->getBoundingBox().size.width, 0.5f * dialog.width + 0.01f);
            }
        }
    }
}

}  // namespace
