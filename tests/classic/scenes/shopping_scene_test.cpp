// The coin shop through the recording host: the store query of a first visit, the rows its
// answer builds, a later visit, buying by touch, the purchase answers and OK.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "classic/board/classic_coin_purse.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/shopping_scene.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/ui/loading_indicator_layer.h"
#include "frame/ui/message_box_layer.h"
#include "game_stage.h"

using namespace Corundex;
using gametest::GameStage;

namespace {

// As the host lists them: three offered (the middle one a best seller), one not.
constexpr const char* kPackages = R"([
    {"status": 1, "amount": 1000, "packageName": "coins_small", "displayTitle": "1,000 coins",
     "imageName": "coin_pack_1.png"},
    {"status": 1, "amount": 6000, "packageName": "coins_mid", "displayTitle": "6,000 coins",
     "imageName": "coin_pack_3.png", "bestSeller": true},
    {"status": 1, "amount": 20000, "packageName": "coins_big", "displayTitle": "20,000 coins",
     "imageName": "coin_pack_6.png"},
    {"status": 0, "amount": 90000, "packageName": "coins_off", "imageName": "coin_pack_2.png"}])";

// The order differs from kPackages on purpose of the checks: rows have to follow the host's list,
// not the store's answer.
constexpr const char* kAllOffered = R"([{"packageName": "coins_big", "price": "$9.99"},
    {"packageName": "coins_small", "price": "$0.99"}, {"packageName": "coins_mid", "price": "$2.99"}])";

// The call's first argument as text, with a null one read as empty. A call without arguments, or
// with a first argument of another type, throws and so fails the test.
std::string text(const RecordingHostBridge::Call& call) {
    return std::get<std::optional<std::string>>(call.args.at(0)).value_or("");
}

// The game stage with the shared package list and the store flag of a fresh process, and the
// classic purse the loading screen installs.
class ShopStage : public GameStage {
public:
    // The base stage is complete before this body runs. The list and the flag are cleared here as
    // well as at the end, so a test does not depend on what ran before it. The purse is installed
    // by hand because these tests skip the loading screen.
    explicit ShopStage(bool realDrawing = false) : GameStage(nullptr, realDrawing) {
        reset();
        ClassicCoinPurse::install();
    }
    // The stage is torn down first, while the list and the purse that a running shop may use are
    // still there. Leaving that to the base destructor would be too late, as it runs after this
    // body.
    ~ShopStage() override {
        tearDown();
        reset();
        frame::cloud::setClassicCoinPurse(nullptr);
    }

    // The host's package list arrives (the base layer's handling, with no screen shown).
    static void listPackages(const char* json) {
        // A failed ASSERT leaves just this helper, not the test that called it; the test goes on
        // and fails at its later checks.
        ASSERT_TRUE(frame::cloud::ShopCatalogue::shared().onReceivedShoppingInfo(json));
    }
    // Null when the shop does not come up, so callers assert on it first. Packages and coins have
    // to be set before the call, as the scene reads them while it opens.
    ShoppingScene* openShop() {
        driver.run(ShoppingScene::createScene());
        return waitFor<ShoppingScene>();
    }
    // Plays the host's part: broadcasts the event, then steps the driver once so that work put off
    // to the next frame is done before the test looks.
    void send(int event, const char* payload) {
        CommonFunction::SendBroadCastGameEvent(event, payload);
        driver.step();
    }
    // One entry per recorded call, in the order made, so the size also tells how often the host
    // was asked.
    std::vector<std::string> hostTexts(const std::string& method) const {
        std::vector<std::string> texts;
        for (const auto& call : save->host->callsTo(method)) texts.push_back(text(call));
        return texts;
    }
    // The indicator is found by its tag; its presence means the shop is waiting for an answer from
    // the store.
    static bool loading(ShoppingScene* shop) {
        return shop->getChildByTag(GameBaseLayer::TAG_LOADING_INDICATOR) != nullptr;
    }
    // The rows' package names, in building order (two buttons each).
    static std::vector<std::string> rowNames(ShoppingScene* shop) {
        // Each row adds its name twice, for the picture and then the price, so a single row for
        // coins_mid gives coins_mid, coins_mid.
        std::vector<std::string> names;
        for (engine::ui::Button* button : shop->getInAppButtons())
            names.push_back(button->getName());
        return names;
    }

private:
    // Both are static and outlive a stage. A flag left true would turn the next first visit into a
    // later one, which does not ask the store.
    static void reset() {
        frame::cloud::ShopCatalogue::shared().listInAppItems.clear();
        ShoppingScene::isSuccessGetInAppInfo = false;
    }
};

// Walks a first visit from the query to the finished rows, for a full answer, a partial one and
// one that is not a list. Rows exist for the packages found both in the host's offer and in the
// answer.
TEST(ShoppingScene, FirstVisitAsksTheStoreAndItsAnswerBuildsTheRows) {
    struct Case {
        const char* name;
        const char* answer;
        std::vector<std::string> rows;  // package names, in order
        std::vector<std::string> prices;
        bool errorBox;
    } cases[] = {
        {"all offered",
         kAllOffered,
         {"coins_small", "coins_mid", "coins_big"},
         {"$0.99", "$2.99", "$9.99"},
         false},
        {"one offered",
         R"([{"packageName": "coins_big", "price": "99.000 d"}])",
         {"coins_big"},
         {"99.000 d"},
         false},
        {"not a list", R"({"packageName": "coins_big"})", {}, {}, true},
    };
    for (const Case& c : cases) {
        // A new stage for each case clears the list and the flag, so each case is a first visit
        // again.
        ShopStage stage;
        CommonConstant::totalCoin = 1234;
        ShopStage::listPackages(kPackages);
        ShoppingScene* shop = stage.openShop();
        ASSERT_NE(shop, nullptr) << c.name;
        EXPECT_EQ(shop->getCoinLabel()->getString(), "1,234") << c.name;
        // The whole request is compared, layout included. It names the three offered packages in
        // the host's order; coins_off has status 0 and is left out.
        EXPECT_EQ(stage.hostTexts("getInAppPackageInformation"),
                  std::vector<std::string>{"{\n\t\"listPackages\" : \n\t[\n\t\t\"coins_small\",\n"
                                           "\t\t\"coins_mid\",\n\t\t\"coins_big\"\n\t]\n}\n"})
            << c.name;
        EXPECT_TRUE(ShopStage::loading(shop)) << c.name;
        EXPECT_TRUE(shop->getInAppButtons().empty()) << c.name << ": no rows before the answer";

        stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, c.answer);
        // Expected for the bad answer too: the flag tells that an answer came, not that it held
        // packages.
        EXPECT_TRUE(ShoppingScene::isSuccessGetInAppInfo) << c.name;
        EXPECT_FALSE(ShopStage::loading(shop)) << c.name;
        auto* box =
            dynamic_cast<MessageBoxLayer*>(shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
        // The error box belongs to the case without a list; a partial answer is no error.
        EXPECT_EQ(box != nullptr, c.errorBox) << c.name;
        if (box) {
            EXPECT_EQ(box->getTitleLabel()->getString(), "Error") << c.name;
            EXPECT_EQ(box->getMessageLabel()->getString(), "Information") << c.name;
        }

        const std::vector<engine::ui::Button*>& buttons = shop->getInAppButtons();
        // Two buttons a row. This has to stop the test on a mismatch, since the loop below indexes
        // by it.
        ASSERT_EQ(buttons.size(), 2 * c.rows.size()) << c.name;
        const engine::Size panel = shop->getPanel()->getContentSize();
        for (std::size_t n = 0; n < c.rows.size(); ++n) {
            engine::ui::Button* package = buttons[2 * n];
            engine::ui::Button* price = buttons[2 * n + 1];
            // Rows go down by 0.15 of the panel: 0.75, 0.60, 0.45. They are placed by row built
            // and not by place in the list, so coins_big alone sits at 0.75.
            const float y = (0.75f - 0.15f * n) * panel.height;
            EXPECT_EQ(package->getName(), c.rows[n]) << c.name;
            EXPECT_EQ(price->getName(), c.rows[n]) << c.name;
            EXPECT_EQ(package->getParent(), shop->getPanel()) << c.name;
            EXPECT_NEAR(package->getPositionX(), 0.3f * panel.width, 0.01f) << c.name;
            EXPECT_NEAR(package->getPositionY(), y, 0.01f) << c.name << " row " << n;
            EXPECT_NEAR(price->getPositionX(), 0.75f * panel.width, 0.01f) << c.name;
            EXPECT_NEAR(price->getPositionY(), y, 0.01f) << c.name << " row " << n;
            EXPECT_EQ(price->getTitleText(), c.prices[n]) << c.name;
            EXPECT_EQ(price->getTitleColor(), engine::Color3B::BLACK) << c.name;

            // The display title, and the best-seller badge on the best seller only.
            std::string title;
            bool badge = false;
            // The button's children are told apart by type: a label is the title, and a sprite
            // other than the button's own picture is the badge, which sits on the upper right
            // corner.
            for (engine::Node* child : package->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) title = label->getString();
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                    sprite && sprite != package->getNormalSprite()) {
                    badge = true;
                    EXPECT_EQ(sprite->getPosition(),
                              engine::Vec2(package->getContentSize().width,
                                           package->getContentSize().height));
                }
            }
            const frame::cloud::ShopCatalogue& shared = frame::cloud::ShopCatalogue::shared();
            // The expected title and badge come from the shared list, looked up by name, because
            // with a partial answer the row number is not the list index.
            for (const auto& item : shared.listInAppItems) {
                if (item->getPackageName() != c.rows[n]) continue;
                EXPECT_EQ(title, item->getDisplayTitle()) << c.name;
                EXPECT_EQ(badge, item->isBestSeller()) << c.name << " " << c.rows[n];
            }
        }
    }
}

// The first visit gets its answer, the player leaves, and the second visit has to show the same
// row and price from what was kept, without the loading indicator.
TEST(ShoppingScene, LaterVisitsBuildTheRowsAtOnce) {
    ShopStage stage;
    ShopStage::listPackages(kPackages);
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO,
               R"([{"packageName": "coins_mid", "price": "$2.99"}])");
    ASSERT_EQ(shop->getInAppButtons().size(), 2u);

    // Leaves through the menu, so that the second shop is a newly built scene and not the first
    // one still open.
    stage.tap(shop->getOkButton());
    ASSERT_NE(stage.waitFor<MainMenuScene>(), nullptr);
    ShoppingScene* again = stage.openShop();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ShopStage::rowNames(again), (std::vector<std::string>{"coins_mid", "coins_mid"}));
    EXPECT_EQ(again->getInAppButtons()[1]->getTitleText(), "$2.99");
    EXPECT_FALSE(ShopStage::loading(again));
    // The count covers both visits, so 1 means that the second one sent no query.
    EXPECT_EQ(stage.hostTexts("getInAppPackageInformation").size(), 1u) << "asked once";
}

// With no package on offer there is nothing to ask prices for. A loading indicator here would wait
// for an answer to a question that was not sent.
TEST(ShoppingScene, NoOfferedPackageAsksNothingAndShowsOnlyThePlateAndOk) {
    ShopStage stage;
    ShopStage::listPackages(R"([{"status": 0, "amount": 5, "packageName": "coins_off"}])");
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(stage.hostTexts("getInAppPackageInformation").empty());
    EXPECT_FALSE(ShopStage::loading(shop));
    EXPECT_TRUE(shop->getInAppButtons().empty());
    EXPECT_TRUE(shop->getOkButton()->isVisible());
    EXPECT_EQ(shop->getCoinLabel()->getString(), "0");
}

// Buys once through a row's picture and once through a row's price button. Each tap has to send
// one request, and the coins change only when the store's answer arrives.
TEST(ShoppingScene, TappingEitherButtonOfARowBuysItsPackageAndTheAnswerCreditsItOnce) {
    ShopStage stage;
    // The best seller listed twice by the host: one purchase is one credit.
    ShopStage::listPackages(R"([
        {"status": 1, "amount": 1000, "packageName": "coins_small", "imageName": "coin_pack_1.png"},
        {"status": 1, "amount": 6000, "packageName": "coins_mid", "imageName": "coin_pack_3.png"},
        {"status": 1, "amount": 6000, "packageName": "coins_mid", "imageName": "coin_pack_3.png"}])");
    CommonConstant::totalCoin = 500;
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
    // The package listed twice still gives one row: four buttons, not six.
    ASSERT_EQ(ShopStage::rowNames(shop),
              (std::vector<std::string>{"coins_small", "coins_small", "coins_mid", "coins_mid"}));

    // Both cases run in the same shop, so the totals build up: 500 + 6000 = 6500, then 6500 + 1000
    // = 7500. Button 2 is the picture of the second row, button 1 the price of the first.
    struct Case {
        const char* name;
        std::size_t button;
        const char* bought;
        int total;
    } cases[] = {
        {"picture", 2, "coins_mid", 6500},
        {"price", 1, "coins_small", 7500},
    };
    // The host's record grows over the cases, so the number of requests expected grows with it.
    std::size_t purchases = 0;
    for (const Case& c : cases) {
        // Sounds are compared as a difference, because earlier taps stay in the record.
        const std::size_t sounds = stage.countSound("sfx_select.mp3");
        const int before = CommonConstant::totalCoin;
        stage.tap(shop->getInAppButtons()[c.button]);
        ++purchases;
        std::vector<std::string> asked = stage.hostTexts("buyInAppPackage");
        ASSERT_EQ(asked.size(), purchases) << c.name;
        EXPECT_EQ(asked.back(), c.bought) << c.name;
        EXPECT_EQ(stage.countSound("sfx_select.mp3"), sounds + 1) << c.name;
        EXPECT_TRUE(ShopStage::loading(shop)) << c.name;
        EXPECT_EQ(CommonConstant::totalCoin, before)
            << c.name << ": nothing credited before the store's answer";

        // Counted before the answer, so the check below shows exactly one save per credit; a
        // double credit for the package listed twice would also miss the total.
        const std::size_t saves = stage.save->stored("totalCoin").size();
        stage.send(EVENT_SUCCESS_BUY_IN_APP, c.bought);
        EXPECT_EQ(CommonConstant::totalCoin, c.total) << c.name;
        EXPECT_EQ(shop->getCoinLabel()->getString(), GameUtils::convertNumberToString(c.total))
            << c.name;
        EXPECT_EQ(stage.save->stored("totalCoin").size(), saves + 1) << c.name;
        // The stored text holds the key's name beside the value, so both are compared after
        // decryption.
        EXPECT_EQ(CXCommonFunction::getDecryptedJsonValue(stage.store["totalCoin"]),
                  (std::vector<std::string>{"totalCoin", std::to_string(c.total)}))
            << c.name;
        // The wait has to be over before the next case taps another button.
        EXPECT_FALSE(ShopStage::loading(shop)) << c.name;
    }
}

// The failure answer ends the wait and its text is shown as the message. The coins, the label and
// the save stay untouched, and the rows remain for another try.
TEST(ShoppingScene, AFailedPurchaseShowsTheErrorBoxAndCreditsNothing) {
    ShopStage stage;
    ShopStage::listPackages(kPackages);
    CommonConstant::totalCoin = 300;
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
    stage.tap(shop->getInAppButtons()[0]);
    ASSERT_EQ(stage.hostTexts("buyInAppPackage"), std::vector<std::string>{"coins_small"});

    stage.send(EVENT_FAIL_BUY_IN_APP, "Payment cancelled");
    auto* box = dynamic_cast<MessageBoxLayer*>(shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Error");
    EXPECT_EQ(box->getMessageLabel()->getString(), "Payment cancelled");
    EXPECT_FALSE(ShopStage::loading(shop));
    EXPECT_EQ(CommonConstant::totalCoin, 300);
    EXPECT_EQ(shop->getCoinLabel()->getString(), "300");
    // Nothing was written at all, not even the unchanged 300.
    EXPECT_TRUE(stage.save->stored("totalCoin").empty());
    EXPECT_EQ(shop->getInAppButtons().size(), 6u) << "the rows stay";
}

// Lets the loading indicator run out, so the network error is shown, and then delivers the answer
// after all. The answer must still count: a late list builds the rows, and a late purchase is
// credited and announced in a box, whether or not the player has closed the error.
TEST(ShoppingScene, AnAnswerAfterTheIndicatorTimedOutReplacesTheNetworkError) {
    struct Case {
        const char* name;
        bool buying;  // the wait is a purchase, else the first visit's package query
        int event;
        const char* payload;
        int total;
        const char* boxTitle;  // the box then shown; null: none
        bool okFirst;          // the player closed the network error before the answer
    } cases[] = {
        {"the package list", false, EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered, 300, nullptr,
         false},
        {"a purchase", true, EVENT_SUCCESS_BUY_IN_APP, "coins_mid", 6300, "CONGRATULATIONS!", false},
        {"a purchase after OK", true, EVENT_SUCCESS_BUY_IN_APP, "coins_mid", 6300,
         "CONGRATULATIONS!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopStage stage;
        ShopStage::listPackages(kPackages);
        CommonConstant::totalCoin = 300;
        ShoppingScene* shop = stage.openShop();
        ASSERT_NE(shop, nullptr);
        if (c.buying) {
            stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
            // Button 2 is the picture of coins_mid, worth 6000, which takes 300 to the 6300 in the
            // table.
            stage.tap(shop->getInAppButtons()[2]);
        }
        ASSERT_TRUE(ShopStage::loading(shop));
        // A tenth of a second past the limit, so the timeout has surely fired.
        stage.driver.advance(LoadingIndicatorLayer::DEFAULT_TIMEOUT + 0.1);
        // Looks the box up again on each call, because it is removed or replaced during the test
        // and a kept pointer could outlive it.
        auto boxOf = [&] {
            return dynamic_cast<MessageBoxLayer*>(
                shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
        };
        ASSERT_NE(boxOf(), nullptr);
        EXPECT_EQ(boxOf()->getTitleLabel()->getString(), "Network Error");
        if (c.okFirst) {
            // The box stands for 0.6 seconds before its button is tapped, and a second more passes
            // before it has to be gone.
            stage.driver.advance(0.6);
            stage.tap(boxOf()->getOkButton());
            stage.driver.advance(1);
            ASSERT_EQ(boxOf(), nullptr);
        }

        // From here the cases differ: the purchase puts a success box in the error's place, while
        // the package list leaves no box.
        stage.send(c.event, c.payload);
        if (c.boxTitle) {
            ASSERT_NE(boxOf(), nullptr);
            EXPECT_EQ(boxOf()->getTitleLabel()->getString(), c.boxTitle);
            EXPECT_EQ(boxOf()->getMessageLabel()->getString(), "PURCHASE SUCCESSFUL");
        } else {
            EXPECT_EQ(boxOf(), nullptr) << "no error for what came after all";
        }
        EXPECT_EQ(CommonConstant::totalCoin, c.total);
        EXPECT_EQ(shop->getCoinLabel()->getString(), GameUtils::convertNumberToString(c.total));
        // Three rows in each case: built by the late list in the first, left standing by the
        // purchase in the others.
        EXPECT_EQ(shop->getInAppButtons().size(), 6u);
    }
}

// The same late answer, but with the shop already closed. The credit does not hang on the shop
// scene: the main menu takes the event, updates its coin label and shows the success box.
TEST(ShoppingScene, APurchaseAnsweredAfterLeavingTheShopSaysItSucceeded) {
    ShopStage stage;
    ShopStage::listPackages(kPackages);
    CommonConstant::totalCoin = 300;
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
    stage.tap(shop->getInAppButtons()[2]);
    // The timeout is what makes this purchase a late one; the steps after it close the error and
    // leave the shop.
    stage.driver.advance(LoadingIndicatorLayer::DEFAULT_TIMEOUT + 0.1);
    auto* box = dynamic_cast<MessageBoxLayer*>(shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    ASSERT_NE(box, nullptr);
    stage.driver.advance(0.6);
    stage.tap(box->getOkButton());
    stage.driver.advance(1);
    stage.tap(shop->getOkButton());
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);

    CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_BUY_IN_APP, "coins_mid");
    stage.driver.step();
    EXPECT_EQ(CommonConstant::totalCoin, 6300);
    EXPECT_EQ(menu->getCoinLabel()->getString(), "6,300");
    box = dynamic_cast<MessageBoxLayer*>(menu->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    ASSERT_NE(box, nullptr) << "not a silent credit";
    EXPECT_EQ(box->getMessageLabel()->getString(), "PURCHASE SUCCESSFUL");

    // The next purchase, answered in time, shows no box.
    box->removeFromParent();
    // The old box was removed first, so one found afterwards would be new. The late state was used
    // up by the answer before; this purchase adds 1000 to 6300 and shows nothing.
    CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_BUY_IN_APP, "coins_small");
    stage.driver.step();
    EXPECT_EQ(CommonConstant::totalCoin, 7300);
    EXPECT_EQ(menu->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX), nullptr);
}

// The late-answer handling takes away the network error alone. A box with another message, here a
// failed payment, has to survive a package list that comes in while it is open.
TEST(ShoppingScene, OtherBoxesStayWhenAnAnswerComes) {
    ShopStage stage;
    ShopStage::listPackages(kPackages);
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
    stage.tap(shop->getInAppButtons()[0]);
    stage.send(EVENT_FAIL_BUY_IN_APP, "Payment cancelled");
    // Sent a second time just to have an answer arrive while the failure box is open.
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
    auto* box = dynamic_cast<MessageBoxLayer*>(shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessageLabel()->getString(), "Payment cancelled");
}

// Compares the number of effects before and after the tap, so sounds made while the shop opened do
// not count.
TEST(ShoppingScene, OkGoesBackToTheMainMenuWithoutASound) {
    ShopStage stage;
    CommonConstant::totalCoin = 4200;
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    const std::size_t effects = stage.audio->playedEffects().size();
    stage.tap(shop->getOkButton());
    EXPECT_EQ(stage.audio->playedEffects().size(), effects);
    MainMenuScene* menu = stage.waitFor<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getCoinLabel()->getString(), "4,200");
    // The menu has replaced the shop and does not lie on top of it.
    EXPECT_EQ(stage.running<ShoppingScene>(), nullptr);
}

// Takes the shop's picture away and expects createScene() to give null, with one log line that
// names the picture and no query to the store, although packages are on offer.
TEST(ShoppingScene, WithoutItsPanelThereIsNoShopAndOneLogLine) {
    ShopStage stage;
    ShopStage::listPackages(kPackages);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The picture could still be found through the old roots, the search paths, cached lookups or
    // loaded sprite frames, so all four are dealt with.
    files->setResourceRoots({stage.folder.path()});
    files->setSearchPaths({});
    files->purgeCachedEntries();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Cleared last, so the count below covers createScene() and nothing from the setup.
    stage.driver.clearLog();
    // Called directly and not through openShop(), which would hand the null scene to the driver.
    EXPECT_EQ(ShoppingScene::createScene(), nullptr);
    EXPECT_EQ(stage.driver.countLogLines("Shopping.png"), 1u);
    EXPECT_TRUE(stage.hostTexts("getInAppPackageInformation").empty());
}

// Draws the filled shop for real, saves the picture, and checks the price buttons' colour and that
// the frame is not blank or nearly flat.
TEST(ShoppingScene, DrawnWithThePackageRows) {
    ShopStage stage(true);
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    ShopStage::listPackages(kPackages);
    CommonConstant::totalCoin = 50000;
    ShoppingScene* shop = stage.openShop();
    ASSERT_NE(shop, nullptr);
    stage.send(EVENT_SUCCESS_GET_IN_APP_INFO, kAllOffered);
    ASSERT_EQ(shop->getInAppButtons().size(), 6u);
    engine::PixelBuffer pixels = stage.driver.drawFrame();
    engine::Image* shot = engine::Image::createWithPixels(pixels, true);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->saveToFile(std::string(CLASSIC_BUILD_DIR) + "/screenshot_shop.png"));

    // The price buttons are green left of their text.
    auto under = [&](const engine::Node* node, float fx, float fy) {
        // fx and fy are fractions of the node's size. World units count up from the bottom and the
        // frame's rows down from the top, two pixels a unit, so a point at y 468 is read from row
        // (568 - 468) * 2 = 200.
        const engine::Size size = node->getContentSize();
        const engine::Vec2 p = node->convertToWorldSpace({fx * size.width, fy * size.height});
        return pixels.at(static_cast<int>(p.x * 2), static_cast<int>((568 - p.y) * 2));
    };
    // Odd indexes are the price buttons, 1, 3 and 5, and n / 2 turns them into rows 0, 1 and 2 for
    // the message.
    for (std::size_t n = 1; n < 6; n += 2) {
        engine::Color4B price = under(shop->getInAppButtons()[n], 0.1f, 0.5f);
        EXPECT_GT(price.g, price.r) << "row " << n / 2;
        EXPECT_GT(price.g, price.b) << "row " << n / 2;
    }
    std::set<std::uint32_t> colours;
    // Takes every seventh pixel, 28 bytes a step, which is plenty to count colours; i + 3 keeps
    // the whole pixel inside the buffer.
    for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4 * 7)
        colours.insert(pixels.rgba[i] << 16 | pixels.rgba[i + 1] << 8 | pixels.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);
}

}  // namespace
