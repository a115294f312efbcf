/*
 * Checks the shop's path from downloaded JSON to credited purchase, and the picking and placing of
 * promoted apps. A settings or shopping reply fills one of two package lists in the catalogue, the
 * store's answer then decides which packages are available and at what price, and a purchase looks
 * its name up in those lists. Classic packages end in a coin purse, saga packages in a call to the
 * host bridge. The promotion tests filter apps by language, then compare a computed row of icons
 * with positions worked out by hand. The host bridge, the engine clock and the remote-config time
 * are shared by the whole process, so the tests that change them put them back.
 */
#include "frame/cloud/shop_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/base/clock.h"
#include "frame/cloud/promotion_layout.h"
#include "frame/platform/recording_host_bridge.h"
#include "frame/storage/json_serializer.h"
#include "tests/frame/cloud/cloud_test_support.h"

namespace {

using namespace frame::cloud;
using cloudtest::FakePurse;

// Deserializing succeeds even when members have the wrong type: each bad member falls back to its
// own default instead of failing the whole item. Callers therefore can't take a true result as
// proof that the item has a usable name or amount.
TEST(InAppItemTest, ReadsEveryMemberWithDefaultsAndWritesThemBack) {
    InAppItem item;
    ASSERT_TRUE(CJsonSerializer::Deserialize(&item, R"({"status": 1, "amount": 12000000000,
        "packageName": "coins_1", "displayTitle": "Sack", "displayPrice": "$1", "imageName": "sack.png",
        "bestSeller": true})"));
    EXPECT_EQ(item.getStatus(), InAppItem::STATUS_AVAILABLE);
    // Twelve billion does not fit in 32 bits, so this fails if the amount passes through an int
    // anywhere between the JSON text and the getter.
    EXPECT_EQ(item.getAmount(), 12000000000u);
    EXPECT_EQ(item.getPackageName(), "coins_1");
    EXPECT_EQ(item.getDisplayTitle(), "Sack");
    EXPECT_EQ(item.getDisplayPrice(), "$1");
    EXPECT_EQ(item.getImageName(), "sack.png");
    EXPECT_TRUE(item.isBestSeller());
    std::string text;
    ASSERT_TRUE(CJsonSerializer::Serialize(&item, text));
    // The whole text is compared, so key order and tabs count as well as values: keys come out
    // alphabetically, and there is no key for the local price, which is set separately.
    EXPECT_EQ(
        text,
        "{\n\t\"amount\" : 12000000000,\n\t\"bestSeller\" : true,\n\t\"displayPrice\" : \"$1\",\n"
        "\t\"displayTitle\" : \"Sack\",\n\t\"imageName\" : \"sack.png\",\n\t\"packageName\" : "
        "\"coins_1\",\n"
        "\t\"status\" : 1\n}\n");

    // Nothing is converted: the string "1" is not status 1, the number 1 is not true, and -5
    // becomes 0 rather than wrapping round to a huge unsigned amount.
    InAppItem mistyped;
    ASSERT_TRUE(
        CJsonSerializer::Deserialize(&mistyped, R"({"status": "1", "amount": -5, "packageName": 7,
        "displayTitle": null, "bestSeller": 1})"));
    EXPECT_EQ(mistyped.getStatus(), InAppItem::STATUS_UNKNOWN);
    EXPECT_EQ(mistyped.getAmount(), 0u);
    EXPECT_EQ(mistyped.getPackageName(), "");
    EXPECT_EQ(mistyped.getDisplayTitle(), "");
    EXPECT_FALSE(mistyped.isBestSeller());
    EXPECT_EQ(mistyped.getLocalPrice(), "");

    InAppItem made(InAppItem::STATUS_NOT_AVAILABLE, 5, "p", "t", "d", "i", false);
    EXPECT_EQ(made.getStatus(), InAppItem::STATUS_NOT_AVAILABLE);
    EXPECT_EQ(made.getAmount(), 5u);
    made.setLocalPrice("12.000 ₫");
    EXPECT_EQ(made.getLocalPrice(), "12.000 ₫");
}

// Two packages start available and one does not, so a count of 2 proves that the status is read,
// and a store answer naming only coins_big has to flip all three.
constexpr const char* kThreePackages = R"([
    {"status": 1, "amount": 1000, "packageName": "coins_small"},
    {"status": 1, "amount": 5000, "packageName": "coins_mid"},
    {"status": 0, "amount": 20000, "packageName": "coins_big"}])";

TEST(ShopCatalogueTest, PackageListIsReplacedOnlyByAnArray) {
    ShopCatalogue shop;
    ASSERT_TRUE(shop.onReceivedShoppingInfo(kThreePackages));
    ASSERT_EQ(shop.listInAppItems.size(), 3u);
    EXPECT_EQ(shop.listInAppItems[2]->getPackageName(), "coins_big");
    // The cases are an object instead of an array, cut-off JSON, a JSON null and a null pointer.
    // The vector type is spelled out because a bare braced list mixing string literals with
    // nullptr has no single element type to deduce.
    for (const char* text :
         std::vector<const char*>{R"({"listPackages": []})", "[1, 2", "null", nullptr}) {
        EXPECT_FALSE(shop.onReceivedShoppingInfo(text));
        EXPECT_EQ(shop.listInAppItems.size(), 3u);
    }
    // The rejected texts must leave the statuses alone too, so the two packages with status 1 are
    // still the ones counted and asked for.
    EXPECT_EQ(shop.getTotalAvailableItem(), 2);
    EXPECT_EQ(shop.getJsonListAvailablePackages(),
              "{\n\t\"listPackages\" : \n\t[\n\t\t\"coins_small\",\n\t\t\"coins_mid\"\n\t]\n}\n");
}

// The store's answer overrides the status from the package list in both directions: coins_big goes
// from 0 to available, while the two that started with status 1 become unavailable because the
// store did not name them.
TEST(ShopCatalogueTest, StoreAnswerMarksExactlyTheListedPackages) {
    ShopCatalogue shop;
    ASSERT_TRUE(shop.onReceivedShoppingInfo(kThreePackages));
    StoreAnswer answer = shop.onSuccessGetInAppInfo(
        R"([{"packageName": "coins_big", "price": "99.000 ₫"}, {"packageName": "unknown", "price": "1"},
            {"price": 5}, "text"])");
    EXPECT_FALSE(answer.showErrorBox);
    EXPECT_TRUE(answer.closeLoadingIndicator);
    // Counts matched packages, not entries in the answer: of the four entries, the unknown name,
    // the one without a name and the bare string add nothing.
    EXPECT_EQ(answer.available, 1);
    EXPECT_EQ(shop.listInAppItems[0]->getStatus(), InAppItem::STATUS_NOT_AVAILABLE);
    EXPECT_EQ(shop.listInAppItems[1]->getStatus(), InAppItem::STATUS_NOT_AVAILABLE);
    EXPECT_EQ(shop.listInAppItems[2]->getStatus(), InAppItem::STATUS_AVAILABLE);
    EXPECT_EQ(shop.listInAppItems[2]->getLocalPrice(), "99.000 ₫");
    // The next store query asks only for it.
    EXPECT_EQ(shop.getJsonListAvailablePackages(),
              "{\n\t\"listPackages\" : \n\t[\n\t\t\"coins_big\"\n\t]\n}\n");

    // Separates two kinds of failure that both show the error box. Text that can't be parsed
    // leaves the statuses as they were, so 2 stay available; valid JSON that is not a list has
    // already cleared them, so 0 remain.
    struct Case {
        const char* text;
        bool statusesReset;
    };
    for (const Case& c : {Case{"{not json", false}, Case{R"({"packageName": "coins_big"})", true},
                          Case{nullptr, false}}) {
        ShopCatalogue again;
        ASSERT_TRUE(again.onReceivedShoppingInfo(kThreePackages));
        StoreAnswer failed = again.onSuccessGetInAppInfo(c.text);
        EXPECT_TRUE(failed.showErrorBox);
        EXPECT_FALSE(failed.closeLoadingIndicator);
        EXPECT_EQ(again.getTotalAvailableItem(), c.statusesReset ? 0 : 2);
    }
}

// The saga counterpart of the classic list, nested as one member among other remote settings. It
// carries no prices; those come only with the store's answer.
constexpr const char* kSagaSettings = R"({"interstitialAdCounter": 3, "sagaPackages": [
    {"status": 1, "amount": 50, "packageName": "gold_50"},
    {"status": 1, "amount": 150, "packageName": "gold_150"},
    {"status": 0, "amount": 400, "packageName": "gold_400"}]})";

TEST(ShopCatalogueTest, TheSagaListComesFromTheRemoteSettingsMemberOnly) {
    ShopCatalogue shop;
    // One catalogue takes all four texts in turn, so none of them may leave a partial list behind
    // for the next. The cast gives the null the same type as the literals.
    for (const char* text : {R"({"interstitialAdCounter": 3})", R"({"sagaPackages": {}})", "{oops",
                             static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(shop.onReceivedGameSettings(text)) << (text ? text : "null");
        EXPECT_TRUE(shop.listBZInAppItems.empty()) << "without the member: the free-video row only";
    }
    ASSERT_TRUE(shop.onReceivedGameSettings(kSagaSettings));
    ASSERT_EQ(shop.listBZInAppItems.size(), 3u);
    EXPECT_EQ(shop.listBZInAppItems[1]->getAmount(), 150u);
    EXPECT_TRUE(shop.listInAppItems.empty()) << "the classic list is not touched";
    EXPECT_EQ(shop.getTotalAvailableSagaItem(), 2);
    EXPECT_EQ(shop.getJsonListAvailableSagaPackages(),
              "{\n\t\"listPackages\" : \n\t[\n\t\t\"gold_50\",\n\t\t\"gold_150\"\n\t]\n}\n");

    const StoreAnswer priced =
        shop.onSuccessGetSagaInAppInfo(R"([{"packageName": "gold_150", "price": "$2.99"}])");
    EXPECT_TRUE(priced.wasList);
    EXPECT_TRUE(priced.closeLoadingIndicator);
    EXPECT_EQ(priced.available, 1);
    // This flag records that the current saga list has store prices. It must survive a repeat of
    // the same settings and be cleared when the list changes, as the rest of the test checks.
    EXPECT_TRUE(shop.isSuccessGetInAppInfo);
    EXPECT_EQ(shop.listBZInAppItems[1]->getLocalPrice(), "$2.99");
    EXPECT_EQ(shop.listBZInAppItems[0]->getStatus(), InAppItem::STATUS_NOT_AVAILABLE);

    // Every layer hands the same settings over: the prices stay.
    EXPECT_FALSE(shop.onReceivedGameSettings(kSagaSettings));
    // A rebuilt list would hold new items with an empty local price, so a surviving price shows
    // that identical settings left the existing items in place.
    EXPECT_EQ(shop.listBZInAppItems[1]->getLocalPrice(), "$2.99");
    EXPECT_TRUE(shop.isSuccessGetInAppInfo);
    // Another list asks the store again.
    ASSERT_TRUE(shop.onReceivedGameSettings(R"({"sagaPackages": [{"status": 1, "packageName": "g"}]})"));
    EXPECT_FALSE(shop.isSuccessGetInAppInfo);
}

// Differs from the classic list on unparsable text: there the old statuses stay, here every saga
// package becomes unavailable, so nothing can be bought without a price.
TEST(ShopCatalogueTest, OnlyASagaStoreAnswerThatIsAListCountsAsPrices) {
    for (const char* text : {"{not json", R"({"packageName": "gold_50", "price": "1"})", "7",
                             static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(text ? text : "null");
        ShopCatalogue shop;
        ASSERT_TRUE(shop.onReceivedGameSettings(kSagaSettings));
        const StoreAnswer answer = shop.onSuccessGetSagaInAppInfo(text);
        EXPECT_TRUE(answer.showErrorBox);
        EXPECT_FALSE(answer.wasList);
        EXPECT_FALSE(answer.closeLoadingIndicator);
        EXPECT_FALSE(shop.isSuccessGetInAppInfo);
        EXPECT_EQ(shop.getTotalAvailableSagaItem(), 0) << "unreadable prices leave nothing to buy";
    }
    // An empty array is still a proper answer. The flag is set although nothing is for sale, which
    // keeps "the store offers nothing" apart from "the store could not be read".
    ShopCatalogue shop;
    ASSERT_TRUE(shop.onReceivedGameSettings(kSagaSettings));
    EXPECT_TRUE(shop.onSuccessGetSagaInAppInfo("[]").wasList);
    EXPECT_TRUE(shop.isSuccessGetInAppInfo);
    EXPECT_EQ(shop.getTotalAvailableSagaItem(), 0);
}

// Fills both lists directly, without JSON, so that each purchase rule has a package made for it:
// names listed twice, and amounts beyond the range of int.
class PurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<RecordingHostBridge>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // installed bridge owns the object, so the pointer is for use only until TearDown replaces
        // the bridge.
        host = bridge.get();
        HostBridge::install(std::move(bridge));
        // The second coins_small has a different amount, so a wrong pick shows: the first match
        // gives 1000, the last 7000, both together 8000. The huge amount is 2 to the power 40,
        // whose low 32 bits are all zero, so plain truncation would credit 0.
        shop.listInAppItems = {
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 1000, "coins_small", "", "",
                                        "", false),
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 5000, "coins_mid", "", "", "",
                                        false),
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 7000, "coins_small", "", "",
                                        "", false),
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, std::uint64_t(1) << 40,
                                        "coins_huge", "", "", "", false),
        };
        // The same traps for gold: 120 against 999 for the repeated name, and five billion, which
        // would shrink to 705032704 if it were cut to 32 bits instead of clamped.
        shop.listBZInAppItems = {
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 120, "gold_120", "", "", "",
                                        false),
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 999, "gold_120", "", "", "",
                                        false),
            std::make_shared<InAppItem>(InAppItem::STATUS_AVAILABLE, 5000000000ULL, "gold_huge", "",
                                        "", "", false),
        };
        purse.coins = 100;
    }
    void TearDown() override { HostBridge::install(nullptr); }

    // Returns the gold amounts handed to the host so far, in call order. The signature is the JNI
    // form for one int argument and no result, so an amount of another type fails here; std::get
    // also throws if the recorded argument is not an int.
    std::vector<int> goldCalls() const {
        std::vector<int> amounts;
        for (const auto& call : host->callsTo("purchaseSuccess")) {
            EXPECT_EQ(call.signature, "(I)V");
            amounts.push_back(std::get<int>(call.args.at(0)));
        }
        return amounts;
    }

    RecordingHostBridge* host = nullptr;
    ShopCatalogue shop;
    FakePurse purse;
};

TEST_F(PurchaseTest, AClassicPackageListedTwiceIsCreditedOnceAndSavedOnce) {
    PurchaseCredit credit = shop.onSuccessBuyInApp("coins_small", purse);
    EXPECT_EQ(credit.classicCoins, 1000);
    EXPECT_EQ(credit.sagaGold, 0);
    EXPECT_TRUE(credit.closeLoadingIndicator);
    // 100 from SetUp plus 1000 from the first listing. The saved value below must match it, which
    // proves that the save came after the new total was set.
    EXPECT_EQ(purse.coins, 1100);
    EXPECT_EQ(purse.saves, 1);
    EXPECT_EQ(purse.saved, 1100);
    EXPECT_TRUE(goldCalls().empty());
}

// Two limits act in turn: the amount is cut to INT_MAX first, then adding it to the 100 coins
// already there stops at INT_MAX instead of overflowing to a negative balance.
TEST_F(PurchaseTest, AmountsAreClampedAndTheBalanceSaturates) {
    PurchaseCredit credit = shop.onSuccessBuyInApp("coins_huge", purse);
    EXPECT_EQ(credit.classicCoins, INT_MAX);
    EXPECT_EQ(purse.coins, INT_MAX);
    EXPECT_EQ(purse.saves, 1);
    shop.onSuccessBuyInApp("coins_mid", purse);
    EXPECT_EQ(purse.coins, INT_MAX);
    // A purchase that can't raise the full balance any further is still saved.
    EXPECT_EQ(purse.saves, 2);
}

// Gold never touches the purse, neither its total nor its save count; the host call is the only
// trace. The bridge keeps earlier calls, so the second check lists both purchases.
TEST_F(PurchaseTest, SagaGoldGoesThroughTheCloudAccountOncePerPurchase) {
    PurchaseCredit credit = shop.onSuccessBuyInApp("gold_120", purse);
    EXPECT_EQ(credit.sagaGold, 120);
    EXPECT_EQ(credit.classicCoins, 0);
    EXPECT_EQ(purse.coins, 100);
    EXPECT_EQ(purse.saves, 0);
    EXPECT_EQ(goldCalls(), std::vector<int>{120});
    shop.onSuccessBuyInApp("gold_huge", purse);
    EXPECT_EQ(goldCalls(), (std::vector<int>{120, INT_MAX}));
}

// The indicator must close even when nothing is credited, or the player would be left waiting
// after a purchase whose name is in neither list.
TEST_F(PurchaseTest, UnknownNamesCreditNothingButStillCloseTheIndicator) {
    for (const char* name : std::vector<const char*>{"coins_none", "", nullptr}) {
        PurchaseCredit credit = shop.onSuccessBuyInApp(name, purse);
        EXPECT_EQ(credit.classicCoins, 0);
        EXPECT_EQ(credit.sagaGold, 0);
        EXPECT_TRUE(credit.closeLoadingIndicator);
    }
    EXPECT_EQ(purse.coins, 100);
    EXPECT_EQ(purse.saves, 0);
    EXPECT_TRUE(host->calls().empty());
}

// An app marked with a Vietnamese code is shown only if the device is known and either uses the
// language or is in the country. Any other code, the empty one included, is shown to everybody.
TEST(PromotionAppsTest, LanguageFilter) {
    struct Case {
        const char* language;
        bool hasDevice;
        bool deviceVietnamese;
        bool deviceInVietnam;
        bool shown;
    };
    // "VI" appears twice to show that a known device alone is not enough. "vie" is shown to a
    // device that is neither Vietnamese nor in Vietnam, because only the two-letter codes count as
    // restricted.
    const Case cases[] = {
        {"en", false, false, false, true},  {"", false, false, false, true},
        {"vi", false, false, false, false}, {"VI", true, false, false, false},
        {"VI", true, true, false, true},    {"vn", true, false, true, true},
        {"Vn", true, true, true, true},     {"vie", true, false, false, true},
        {"en", true, true, true, true},
    };
    for (const Case& c : cases) {
        AppInfo app("https://cdn.test/");
        Json::Value root;
        root["language"] = c.language;
        app.Deserialize(root);
        // Passing a null audience stands for an unknown device, so the two device flags have no
        // effect in rows where hasDevice is false.
        PromotionAudience audience{c.deviceVietnamese, c.deviceInVietnam};
        EXPECT_EQ(shouldShowPromotionApp(app, c.hasDevice ? &audience : nullptr), c.shown)
            << c.language << " device " << c.hasDevice << c.deviceVietnamese << c.deviceInVietnam;
    }
    // Both codes match in any mix of upper and lower case, but only as a whole: a longer code that
    // starts with "vn" and the reversed "iv" are refused.
    for (const char* code : {"vn", "VN", "vI", "Vi"}) EXPECT_TRUE(isVietnameseCode(code)) << code;
    for (const char* code : {"", "v", "en", "vnm", "iv"})
        EXPECT_FALSE(isVietnameseCode(code)) << code;
}

TEST(PromotionAppsTest, ListReplacesTheAppsThatPassAndAlwaysNotesTheTime) {
    // A fixed clock lets the noted time be compared exactly instead of within a margin.
    auto clock = std::make_shared<engine::ManualClock>(1709632800);
    engine::Clocks::useManual(clock);
    ShopCatalogue shop;
    const char* json = R"({"baseUrl": "https://cdn.test/icons/", "listApps": [
        {"appName": "Gems", "imageLink": "gems.png", "appLink": "https://store.test/gems", "language": "en"},
        {"appName": "Ngọc", "imageLink": "ngoc.png", "appLink": "https://store.test/ngoc", "language": "VI"},
        {"appName": 5, "imageLink": ["x"], "language": null}]})";
    // With no device the "VI" app is dropped, which leaves two of three. The third entry has no
    // usable member, yet it stays: its null language does not restrict it.
    EXPECT_TRUE(shop.onReceivedPromotionApps(json, nullptr));
    ASSERT_EQ(shop.listAppInfos.size(), 2u);
    EXPECT_EQ(shop.listAppInfos[0]->getAppName(), "Gems");
    EXPECT_EQ(shop.listAppInfos[0]->getImageLink(), "https://cdn.test/icons/gems.png");
    EXPECT_EQ(shop.listAppInfos[0]->getAppLink(), "https://store.test/gems");
    EXPECT_EQ(shop.listAppInfos[1]->getAppName(), "");
    // The image link is the base URL followed by the entry's own value, so a mistyped value leaves
    // the base URL alone.
    EXPECT_EQ(shop.listAppInfos[1]->getImageLink(), "https://cdn.test/icons/");
    EXPECT_EQ(GlobalConstant::lastSuccessGetRemoteConfig, 1709632800);

    PromotionAudience vietnamese{true, false};
    EXPECT_TRUE(shop.onReceivedPromotionApps(json, &vietnamese));
    // Three, not five: the new list replaces the two apps kept before instead of adding to them.
    EXPECT_EQ(shop.listAppInfos.size(), 3u);

    // Moving the clock on tells the failed replies from the good ones: the apps must stay as they
    // were while the noted time still advances to the new value.
    clock->setWallSeconds(1709640000);
    for (const char* text : {"{broken", R"({"baseUrl": "x"})", R"({"listApps": {}})", "[]"}) {
        EXPECT_FALSE(shop.onReceivedPromotionApps(text, &vietnamese)) << text;
        EXPECT_EQ(shop.listAppInfos.size(), 3u) << text;
    }
    EXPECT_EQ(GlobalConstant::lastSuccessGetRemoteConfig, 1709640000);
    // The clock and the noted time outlive this test, so both are reset for whichever test runs
    // next.
    engine::Clocks::useSystem();
    GlobalConstant::lastSuccessGetRemoteConfig = 0;
}

// One input with the layout expected from it. For a row that is not built, only fit, perPage and
// the absence of icons are compared; the other expected fields are placeholders.
struct LayoutCase {
    const char* name;
    PromotionLayoutInput input;
    bool built;
    int fit;
    int perPage;
    int pages;
    float gap;
    engine::Size pageSize;
    engine::Vec2 position;
    std::vector<PromotionIconSlot> icons;
};

void expectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// Works in steps: how many icons fit the width, how many of those a page may hold, then how many
// pages the apps need. Seven apps at three a page give three pages, with the last app alone on
// page 2, counting from 0.
TEST(PromotionLayoutTest, RowsPagesAndIconPositions) {
    // Three icons of 100 leave 20 of the 320 units, shared equally as one gap per icon. Half a gap
    // lies on either side of an icon, so a step is 106.67, a full page is 320 again, and the first
    // centre is at 3.33 + 50 = 53.33.
    const float g = 20.0f / 3;  // W 320 with three icons 100 wide
    const float step = g + 100;
    const float pageWidth = step * 3;
    const float x0 = g / 2 + 50;
    // The defaults describe the common case, so each row below spells out only what it changes.
    // The top of 400 returns as the y of every built layout, since the page view is anchored at
    // its upper left.
    auto input = [](engine::Size visible, int apps, engine::Size icon = {100, 80},
                    int maxOnPage = 3, float scale = 1, float ratio = 1.5f) {
        PromotionLayoutInput in;
        in.visible = visible;
        in.showRatio = ratio;
        in.maxAppsOnPage = maxOnPage;
        in.icon = icon;
        in.apps = apps;
        in.scale = scale;
        in.top = 400;
        return in;
    };
    // Only a single page that is not full gets centred: two apps sit at 160 minus and plus 53.33,
    // while a lone app on a later page keeps the first slot. An icon of 400 on a 320 screen still
    // counts as one fitting, with a gap of 320 - 400 = -80, which puts its centre at -40 + 200 =
    // 160. A height to width ratio equal to the limit passes (480 / 320 = 1.5); 1024 / 768 = 1.33
    // does not.
    const LayoutCase cases[] = {
        {"seven apps on three pages",
         input({320, 480}, 7),
         true,
         3,
         3,
         3,
         g,
         {pageWidth, 90},
         {0, 400},
         {{0, 0, {x0, 45}},
          {1, 0, {x0 + step, 45}},
          {2, 0, {x0 + 2 * step, 45}},
          {3, 1, {x0, 45}},
          {4, 1, {x0 + step, 45}},
          {5, 1, {x0 + 2 * step, 45}},
          {6, 2, {x0, 45}}}},
        {"two apps centred on one page",
         input({320, 480}, 2),
         true,
         3,
         3,
         1,
         g,
         {pageWidth, 90},
         {0, 400},
         {{0, 0, {pageWidth / 2 - step / 2, 45}}, {1, 0, {pageWidth / 2 + step / 2, 45}}}},
        {"one app centred",
         input({320, 480}, 1),
         true,
         3,
         3,
         1,
         g,
         {pageWidth, 90},
         {0, 400},
         {{0, 0, {pageWidth / 2, 45}}}},
        {"a full single page is not centred",
         input({320, 480}, 3),
         true,
         3,
         3,
         1,
         g,
         {pageWidth, 90},
         {0, 400},
         {{0, 0, {x0, 45}}, {1, 0, {x0 + step, 45}}, {2, 0, {x0 + 2 * step, 45}}}},
        {"two on a page of at most two",
         input({320, 568}, 5, {100, 80}, 2, 0.5f),
         true,
         3,
         2,
         3,
         g,
         {step * 2, 90},
         {(320 - step) / 2, 400},
         {{0, 0, {x0, 45}},
          {1, 0, {x0 + step, 45}},
          {2, 1, {x0, 45}},
          {3, 1, {x0 + step, 45}},
          {4, 2, {x0, 45}}}},
        {"an icon wider than the screen still fits one",
         input({320, 480}, 2, {400, 80}),
         true,
         1,
         1,
         2,
         -80,
         {320, 90},
         {0, 400},
         {{0, 0, {160, 45}}, {1, 1, {160, 45}}}},
        {"no apps", input({320, 480}, 0), true, 3, 3, 0, g, {pageWidth, 90}, {0, 400}, {}},
        {"a tablet is too square", input({768, 1024}, 3), false, 0, 0, 0, 0, {}, {}, {}},
        {"ratio just reached",
         input({320, 480}, 1, {100, 80}, 3, 1, 1.5f),
         true,
         3,
         3,
         1,
         g,
         {pageWidth, 90},
         {0, 400},
         {{0, 0, {pageWidth / 2, 45}}}},
        {"zero-width icon", input({320, 480}, 3, {0, 80}), false, 0, 0, 0, 0, {}, {}, {}},
        {"negative icon width", input({320, 480}, 3, {-5, 80}), false, 0, 0, 0, 0, {}, {}, {}},
        {"no apps allowed on a page",
         input({320, 480}, 3, {100, 80}, 0),
         false,
         3,
         0,
         0,
         0,
         {},
         {},
         {}},
        {"zero-width screen", input({0, 480}, 3), false, 0, 0, 0, 0, {}, {}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionLayout layout = layoutPromotionRow(c.input);
        ASSERT_EQ(layout.built, c.built);
        // Checked even for rows that are not built: with no apps allowed on a page the fit is
        // already 3, while a bad width or ratio leaves it at 0.
        EXPECT_EQ(layout.fit, c.fit);
        EXPECT_EQ(layout.perPage, c.perPage);
        if (!c.built) {
            EXPECT_TRUE(layout.icons.empty());
            continue;
        }
        EXPECT_EQ(layout.pages, c.pages);
        EXPECT_NEAR(layout.gap, c.gap, 1e-4);
        EXPECT_NEAR(layout.pageSize.width, c.pageSize.width, 1e-3);
        EXPECT_NEAR(layout.pageSize.height, c.pageSize.height, 1e-3);
        EXPECT_EQ(layout.anchor, engine::Vec2(0, 1));
        // The scale is handed through and does not change the geometry: the row with scale 0.5
        // expects the same gap and icon positions as unscaled ones.
        EXPECT_FLOAT_EQ(layout.scale, c.input.scale);
        expectNear(layout.position, c.position, "page view position");
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(layout.icons.size(), c.icons.size());
        for (std::size_t i = 0; i < c.icons.size(); ++i) {
            EXPECT_EQ(layout.icons[i].app, c.icons[i].app) << i;
            EXPECT_EQ(layout.icons[i].page, c.icons[i].page) << i;
            expectNear(layout.icons[i].position, c.icons[i].position, "icon");
        }
    }
}

// The order is random and so can't be checked; what must hold is that no app is lost or repeated.
TEST(PromotionLayoutTest, ShuffleKeepsEveryAppOnce) {
    std::vector<std::shared_ptr<AppInfo>> apps;
    for (int i = 0; i < 9; ++i) apps.push_back(std::make_shared<AppInfo>(std::to_string(i)));
    std::vector<std::shared_ptr<AppInfo>> shuffled = shufflePromotionApps(apps);
    ASSERT_EQ(shuffled.size(), apps.size());
    std::vector<std::shared_ptr<AppInfo>> sortedA = apps, sortedB = shuffled;
    // Shared pointers sort by address, so equal sorted lists mean the very same objects, not
    // copies with equal contents.
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    EXPECT_EQ(sortedA, sortedB);
    EXPECT_TRUE(shufflePromotionApps({}).empty());
}

}  // namespace
