// The desktop store's sales reach the coins exactly once, whenever the game quits or is killed:
// a sale stays undelivered until the game has credited it and saved its coin record, and the
// sales not delivered come again once the next run has read its coin record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/event_listener_custom.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/json_access.h"
#include "frame/storage/hash.h"
#include "tests/host/desktop/desktop_host_test_support.h"

namespace {

using hosttest::event;
using hosttest::Events;
using hosttest::HostStage;

constexpr const char* PACKAGE = "corundex.coins.10000";

// The game's part: each purchase event is credited and the coin record saved at once, as the
// current layer does; the record's text counts the sales credited so far.
class CreditingGame {
public:
    explicit CreditingGame(bool credits = true) : _credits(credits) {
        _listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* e) {
                const auto* record = static_cast<const GameEventRecord*>(e->getUserData());
                if (record->id != EVENT_SUCCESS_BUY_IN_APP || !_credits) return;
                ++credited;
                NativeHelper::saveEncryptGameData("totalCoin", coinRecord().c_str());
            });
    }
    ~CreditingGame() {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    }
    std::string coinRecord() const { return "coins-after-" + std::to_string(credited); }
    // What a start does first: read the coin record.
    static void start() { NativeHelper::requestGetGameData("totalCoin"); }

    int credited = 0;

private:
    bool _credits;
    engine::EventListenerCustom* _listener = nullptr;
};

std::size_t salesOf(const Events& events) {
    std::size_t n = 0;
    for (const auto& e : events) n += e.first == EVENT_SUCCESS_BUY_IN_APP;
    return n;
}

TEST(PurchaseDelivery, ASaleSoldJustBeforeQuittingIsCreditedOnceAtTheNextStart) {
    HostStage s;
    {
        CreditingGame game;
        NativeHelper::buyInAppPackage(PACKAGE);
        s.after(0.2);  // quit before the answer came
        EXPECT_EQ(game.credited, 0);
    }
    s.install({});  // the next start
    CreditingGame game;
    CreditingGame::start();
    EXPECT_EQ(salesOf(s.after(1)), 1u);
    EXPECT_EQ(game.credited, 1);
    EXPECT_EQ(platform_test::readFile(s.host->pathOf("storage/totalCoin")), "coins-after-1");

    s.install({});  // and the one after: nothing is left to deliver
    CreditingGame::start();
    EXPECT_EQ(salesOf(s.after(1)), 0u);
    EXPECT_EQ(game.credited, 1);
}

TEST(PurchaseDelivery, ASaleTheGameDidNotCreditComesAgain) {
    HostStage s;
    {
        CreditingGame busy(false);  // no current layer takes it
        NativeHelper::buyInAppPackage(PACKAGE);
        EXPECT_EQ(salesOf(s.after(1)), 1u);
        EXPECT_TRUE(s.driver.hasLogLine("DesktopHost: sale 1 (corundex.coins.10000) was not "
                                        "credited"));
    }
    s.install({});
    CreditingGame game;
    CreditingGame::start();
    EXPECT_EQ(salesOf(s.after(1)), 1u);
    EXPECT_EQ(game.credited, 1);
}

// A kill between the coin record's write and the ledger's last line: the record on disk says
// whether the sale was credited.
TEST(PurchaseDelivery, AKillWhileCreditingIsSettledByTheCoinRecordOnDisk) {
    struct Case {
        const char* name;
        const char* recordOnDisk;  // the coin record the kill left
        std::size_t deliveredAgain;
    } cases[] = {
        {"the credited record reached the disk", "coins-after-1", 0},
        {"it did not", "coins-before", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostStage s;
        s.dir.write("storage/totalCoin", c.recordOnDisk);
        s.dir.write("purchases.jsonl",
                    R"({"sale":1,"packageName":"corundex.coins.10000","deviceId":"d",)"
                    R"("state":"crediting","coinRecord":")" +
                        MD5()("coins-after-1") + "\"}\n");
        s.install({});
        CreditingGame game;
        CreditingGame::start();
        EXPECT_EQ(salesOf(s.after(1)), c.deliveredAgain);
    }
}

TEST(PurchaseDelivery, ASaleWaitsWhileTheGameHoldsItsEvents) {
    HostStage s;
    CreditingGame game;
    CommonFunction::SetEventReceiveState(true);  // a scene change
    NativeHelper::buyInAppPackage(PACKAGE);
    s.after(1);
    EXPECT_EQ(game.credited, 0);
    CommonFunction::SetEventReceiveState(false);
    s.after(0.5);
    EXPECT_EQ(game.credited, 1);
    EXPECT_EQ(CommonFunction::pendingEventCount(), 0u);
}

struct OwnFileCase {
    const char* file;
    std::function<void()> use;
};

TEST(HostFiles, AHostFileThatDoesNotParseIsSetAsideAndLogged) {
    const std::vector<OwnFileCase> cases = {
        {"leaderboards.json", [] { NativeHelper::submitScore(0, 1500); }},
    };
    for (const OwnFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        HostStage s;
        s.driver.clock().setWallSeconds(1700000000);
        s.dir.write(c.file, "{\"half");
        c.use();
        EXPECT_EQ(platform_test::readFile(s.dir.at(std::string(c.file) + ".damaged-1700000000")),
                  "{\"half");
        EXPECT_TRUE(s.driver.hasLogLine(std::string("DesktopHost: cannot read ") + c.file +
                                        " (it does not parse); it is kept as " + c.file +
                                        ".damaged-1700000000"));
        Json::Value fresh;
        EXPECT_TRUE(frame::json::parse(platform_test::readFile(s.dir.at(c.file)), fresh));
    }
}

}  // namespace
