/*
 * Checks the path a game event takes from CommonFunction to a listener, along with the picture and
 * device-record calls that share its threading rules. A send on the main thread reaches the
 * listener before it returns, one from another thread waits for driver.step(), and both are queued
 * while SetEventReceiveState(true) is in force. The fixture's listener copies each delivery into a
 * list, and the tests compare that list with a literal. The claimed main thread, the holding state
 * and the device handler outlive a single test, so SetUp and TearDown put them back. A last test,
 * without the fixture, pins the numbers behind the event names.
 */
#include "frame/events/common_function.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"
#include "frame/events/device_info.h"
#include "frame/events/game_base_layer.h"

namespace {

// Copies taken inside the listener, so a test can look at them long after the event's record has
// been handed back. A payload of nullopt means the event was sent with null, which is kept apart
// from an event sent with an empty string.
struct Delivered {
    int id;
    std::optional<std::string> payload;
    std::thread::id thread;
};

// A fresh director with one listener on the game-event channel, as a layer would have.
class CommonFunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Whichever thread runs the test must be the claimed one, or its own sends would be queued
        // for a later step instead of being delivered at once.
        CommonFunction::setMainThread();
        // Nothing held from an earlier test, and nothing held from here on.
        CommonFunction::SetEventReceiveState(false);
        dispatcher()->addCustomEventListener(
            CommonFunction::GLOBAL_GAME_EVENT, [this](engine::EventCustom* event) {
                // The event hands over an untyped pointer; the cast is right because the
                // game-event channel carries a GameEventRecord.
                const auto* record = static_cast<const GameEventRecord*>(event->getUserData());
                delivered.push_back({record->id, record->payload, std::this_thread::get_id()});
                // Runs after the delivery has been recorded, so events that onEvent sends in turn
                // appear behind the one that caused them.
                if (onEvent) onEvent(*record);
            });
    }
    // Runs before the fixture's members are destroyed, so anything still held when a test stops
    // early can be delivered here to a listener whose vectors exist.
    void TearDown() override {
        CommonFunction::SetEventReceiveState(false);
        // A test's handler may capture locals of the test body by reference. Those are gone by
        // now, so the handler must not stay installed.
        CommonFunction::setDeviceInfoHandler(nullptr);
        GameBaseLayer::setDeviceInfo(nullptr);
    }

    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    static engine::TextureCache* textures() {
        return engine::Director::getInstance()->getTextureCache();
    }
    // Makes an opaque white image of the given size. Tests tell pictures apart by their size
    // alone.
    static engine::Image* picture(int width, int height) {
        engine::PixelBuffer pixels;
        pixels.width = width;
        pixels.height = height;
        // Four bytes a pixel, so 4 by 3 gives 48. The cast comes first so that the multiplication
        // is done in size_t and not in int.
        pixels.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
        return engine::Image::createWithPixels(std::move(pixels));
    }
    // Leaves out the thread, which cannot be written as a literal; tests that care about it read
    // delivered directly.
    std::vector<std::pair<int, std::optional<std::string>>> idsAndPayloads() const {
        std::vector<std::pair<int, std::optional<std::string>>> out;
        for (const Delivered& d : delivered) out.emplace_back(d.id, d.payload);
        return out;
    }

    // Declared first, so it is built before the other members and destroyed after them, and is in
    // place when SetUp asks the director for its dispatcher.
    engine::testing::HeadlessDriver driver;
    std::vector<Delivered> delivered;
    // Empty unless a test sets it, in which case it acts as a handler that sends or switches
    // holding from within a delivery.
    std::function<void(const GameEventRecord&)> onEvent;
};

using Pairs = std::vector<std::pair<int, std::optional<std::string>>>;

// There is no driver.step() here, so the list can only be filled by the sends themselves. Null
// arrives as nullopt, "" stays an empty string, and 17, which has no name in the id table below,
// passes like any other number.
TEST_F(CommonFunctionTest, OnTheMainThreadAnEventIsDeliveredBeforeSendReturns) {
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_REMOTE_TOKEN, "token");
    CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_RECEIVED_ADS, nullptr);
    CommonFunction::SendBroadCastGameEvent(EVENT_UPDATE_BANNER_RATIO, "");
    CommonFunction::SendBroadCastGameEvent(17, "unassigned");
    EXPECT_EQ(idsAndPayloads(),
              (Pairs{{23, "token"}, {129, std::nullopt}, {201, ""}, {17, "unassigned"}}));
}

TEST_F(CommonFunctionTest, AHandlerMaySendAnEventThatIsDeliveredInsideItsOwnDelivery) {
    std::vector<std::string> order;
    onEvent = [&](const GameEventRecord& record) {
        order.push_back("begin " + std::to_string(record.id));
        // Only id 6 sends again, so the nesting ends at 108. Had the inner event been queued, "end
        // 6" would come before "begin 108".
        if (record.id == EVENT_SUCCESS_LOAD_IMAGE)
            CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_FRIEND_AVATAR, "friend");
        order.push_back("end " + std::to_string(record.id));
    };
    CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_LOAD_IMAGE, "http://127.0.0.1/f.png");
    EXPECT_EQ(order, (std::vector<std::string>{"begin 6", "begin 108", "end 108", "end 6"}));
}

TEST_F(CommonFunctionTest, FromAnotherThreadEventsArriveOnTheMainThreadInSendingOrder) {
    // Each sender uses 200 consecutive ids from its own start, 1000 to 1199 and 5000 to 5199, so
    // the id alone tells who sent an event.
    auto send = [](int first) {
        for (int i = 0; i < 200; ++i) {
            std::string payload = std::to_string(first + i);
            CommonFunction::SendBroadCastGameEvent(first + i, payload.c_str());
            // The sender's buffer is gone before delivery: the event carries its own copy.
            std::memset(payload.data(), 'x', payload.size());
        }
    };
    std::thread a(send, 1000), b(send, 5000);
    // Both senders are done before the main thread sends, so all 400 events are already waiting.
    // The single delivery that follows shows that a main-thread send does not flush them.
    a.join();
    b.join();
    CommonFunction::SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, "main");
    ASSERT_EQ(delivered.size(), 1u) << "only the main thread's event is delivered at once";
    delivered.clear();

    // One step is enough to drain the whole queue, however many events wait in it.
    driver.step();
    ASSERT_EQ(delivered.size(), 400u);
    // Order is promised per sender only. The two runs may interleave freely: 1000, 5000, 1001
    // passes, while 1001 ahead of 1000 fails.
    int nextA = 1000, nextB = 5000;
    for (const Delivered& d : delivered) {
        EXPECT_EQ(d.thread, std::this_thread::get_id());
        // Every payload was the id as text. Had the event kept the sender's pointer, the
        // overwritten buffer would not match.
        EXPECT_EQ(d.payload, std::to_string(d.id));
        if (d.id < 5000) {
            EXPECT_EQ(d.id, nextA++);
        } else {
            EXPECT_EQ(d.id, nextB++);
        }
    }
}

TEST_F(CommonFunctionTest, TheMainThreadIsTheOneThatClaimedIt) {
    EXPECT_TRUE(CommonFunction::isMainThread());
    // Starts as true so that the check below fails if the other thread never stores its answer.
    // The join makes the value readable here.
    bool elsewhere = true;
    std::thread([&] { elsewhere = CommonFunction::isMainThread(); }).join();
    EXPECT_FALSE(elsewhere);
    // The last caller owns the claim, even after its thread has ended, so this thread is no longer
    // the main one.
    std::thread([] { CommonFunction::setMainThread(); }).join();
    EXPECT_FALSE(CommonFunction::isMainThread());
    // Claimed back before TearDown, whose calls are made from this thread.
    CommonFunction::setMainThread();
    EXPECT_TRUE(CommonFunction::isMainThread());
}

TEST_F(CommonFunctionTest, PushImageDataReplacesTheCachedTextureAndAnnouncesTheUrl) {
    const char* url = "http://127.0.0.1/avatar.png";
    engine::Texture2D* old = textures()->addImage(picture(2, 2), url);
    ASSERT_NE(old, nullptr);
    // Keeps the first texture alive after the cache lets it go. Otherwise the new texture could be
    // given the same address, and comparing the two pointers would prove nothing.
    old->retain();

    CommonFunction::PushImageData(picture(4, 3), url);

    engine::Texture2D* now = textures()->getTextureForKey(url);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    // The new picture is 4 by 3 and the old one 2 by 2, so these sizes show whose pixels are
    // cached.
    EXPECT_EQ(now->getPixelsWide(), 4);
    EXPECT_EQ(now->getPixelsHigh(), 3);
    EXPECT_EQ(idsAndPayloads(), (Pairs{{EVENT_SUCCESS_LOAD_IMAGE, url}}));
    old->release();
}

TEST_F(CommonFunctionTest, PushImageDataWithoutAPictureAnnouncesTheFailure) {
    const char* url = "http://127.0.0.1/broken.png";
    // A null image is how a failed load is reported: nothing is cached under the url, and the
    // failure event carries it.
    CommonFunction::PushImageData(nullptr, url);
    EXPECT_EQ(textures()->getTextureForKey(url), nullptr);
    EXPECT_EQ(idsAndPayloads(), (Pairs{{EVENT_FAIL_LOAD_IMAGE, url}}));

    delivered.clear();
    // Without a url there is no cache key and nothing to announce, so neither the success nor the
    // failure event is sent, even though the picture is good. A log line is the only trace.
    CommonFunction::PushImageData(picture(1, 1), nullptr);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(driver.hasLogLine("CommonFunction::PushImageData: no url"));
}

TEST_F(CommonFunctionTest, TheDeviceRecordReachesItsHandlerOnTheMainThread) {
    std::vector<std::pair<std::optional<std::string>, std::thread::id>> records;
    CommonFunction::setDeviceInfoHandler([&](const char* json) {
        // Null is recorded as nullopt, so a null record can be told from an empty one.
        records.emplace_back(json ? std::optional<std::string>(json) : std::nullopt,
                             std::this_thread::get_id());
    });
    CommonFunction::updateDeviceInfo("{\"UID\": \"a\"}");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, "{\"UID\": \"a\"}");

    std::thread([] {
        // This string dies with the thread, before step() runs, so the second record can be right
        // only if updateDeviceInfo copied the text. The null call behind it must cross over as
        // null and not be dropped.
        std::string json = "{\"UID\": \"b\"}";
        CommonFunction::updateDeviceInfo(json.c_str());
        CommonFunction::updateDeviceInfo(nullptr);
    }).join();
    // Still the one record from the main thread: the worker's two calls wait for the step.
    ASSERT_EQ(records.size(), 1u);
    driver.step();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].first, "{\"UID\": \"b\"}");
    EXPECT_EQ(records[2].first, std::nullopt);
    for (const auto& record : records) EXPECT_EQ(record.second, std::this_thread::get_id());
    EXPECT_TRUE(delivered.empty()) << "the device record is not an event";
}

TEST_F(CommonFunctionTest, WithoutAHandlerTheDeviceRecordIsInstalledUnlogged) {
    // With no handler set, the record goes to GameBaseLayer::deviceInfo instead.
    CommonFunction::updateDeviceInfo("{\"UID\": \"d-1\", \"token\": \"push-token-secret\"}");
    ASSERT_NE(GameBaseLayer::deviceInfo, nullptr);
    EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), "d-1");
    EXPECT_EQ(driver.countLogLines("push-token-secret"), 0u);

    // Text that does not parse leaves the installed record in place. One log line reports it,
    // without quoting the text, since that could contain a token.
    CommonFunction::updateDeviceInfo("not json, push-token-secret");
    EXPECT_EQ(GameBaseLayer::deviceInfo->getDeviceId(), "d-1");
    EXPECT_EQ(driver.countLogLines("CommonFunction::updateDeviceInfo"), 1u);
    EXPECT_EQ(driver.countLogLines("push-token-secret"), 0u);
}

// ---- Holding ---------------------------------------------------------------------------

TEST_F(CommonFunctionTest, HeldEventsAreDeliveredOnceInSendingOrderWhenReleased) {
    // From here each send on the main thread joins a queue. Null and empty payloads take a place
    // in it like any other, hence the count of 3.
    CommonFunction::SetEventReceiveState(true);
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, "a");
    CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_RECEIVED_ADS, nullptr);
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, "");
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(CommonFunction::pendingEventCount(), 3u);

    CommonFunction::SetEventReceiveState(true);  // holding again keeps what is held
    EXPECT_EQ(CommonFunction::pendingEventCount(), 3u);
    // The queue is emptied inside this call, so the deliveries can be checked on the next line
    // without a step.
    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(idsAndPayloads(), (Pairs{{1, "a"}, {129, std::nullopt}, {1, ""}}));
    EXPECT_EQ(CommonFunction::pendingEventCount(), 0u);
    EXPECT_TRUE(driver.hasLogLine("_isPending : true"));
    EXPECT_TRUE(driver.hasLogLine("SetEventReceiveState : _isPending false"));

    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(delivered.size(), 3u) << "a second release delivers nothing again";
}

TEST_F(CommonFunctionTest, EventsSentByHandlersDuringTheReleaseFollowTheHeldOnes) {
    // The release starts with 1 and 3 queued. Delivering 1 sends 2, which joins behind 3;
    // delivering 2 then sends 4, which joins last. The result is 1, 3, 2, 4, where nested delivery
    // would have given 1, 2, 4, 3.
    onEvent = [](const GameEventRecord& record) {
        if (record.id == 1) CommonFunction::SendBroadCastGameEvent(2, "sent by 1");
        if (record.id == 2) CommonFunction::SendBroadCastGameEvent(4, "sent by 2");
    };
    CommonFunction::SetEventReceiveState(true);
    CommonFunction::SendBroadCastGameEvent(1, "held");
    CommonFunction::SendBroadCastGameEvent(3, "held");
    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(idsAndPayloads(),
              (Pairs{{1, "held"}, {3, "held"}, {2, "sent by 1"}, {4, "sent by 2"}}));

    // Once the release is over, a handler's send is delivered inside its own delivery again.
    delivered.clear();
    CommonFunction::SendBroadCastGameEvent(1, "live");
    EXPECT_EQ(idsAndPayloads(), (Pairs{{1, "live"}, {2, "sent by 1"}, {4, "sent by 2"}}));
}

TEST_F(CommonFunctionTest, AHandlerThatHoldsAgainDuringTheReleaseKeepsTheRestHeldInOrder) {
    onEvent = [](const GameEventRecord& record) {
        // Holding again from inside the release stops it after this event. The queue is then 2, 3
        // and the new 9, which is the pending count of 3 checked below.
        if (record.id == 1) {
            CommonFunction::SetEventReceiveState(true);
            CommonFunction::SendBroadCastGameEvent(9, "sent while held again");
        }
        if (record.id == 2)
            CommonFunction::SetEventReceiveState(false);  // nested: the outer release goes on
    };
    CommonFunction::SetEventReceiveState(true);
    CommonFunction::SendBroadCastGameEvent(1, nullptr);
    CommonFunction::SendBroadCastGameEvent(2, nullptr);
    CommonFunction::SendBroadCastGameEvent(3, nullptr);
    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(idsAndPayloads(), (Pairs{{1, std::nullopt}}));
    EXPECT_TRUE(CommonFunction::isEventReceivePending());
    EXPECT_EQ(CommonFunction::pendingEventCount(), 3u);

    delivered.clear();
    // The second release begins with 2, whose handler asks for a release while one is running. The
    // list shows that 2, 3 and 9 still arrive once each, in order.
    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(idsAndPayloads(),
              (Pairs{{2, std::nullopt}, {3, std::nullopt}, {9, "sent while held again"}}));
    EXPECT_FALSE(CommonFunction::isEventReceivePending());
}

TEST_F(CommonFunctionTest, AnEventFromAnotherThreadIsHeldOnTheMainThreadLikeAnyOther) {
    CommonFunction::SetEventReceiveState(true);
    std::thread([] {
        CommonFunction::SendBroadCastGameEvent(EVENT_FAIL_LOAD_IMAGE, "from a worker");
    }).join();
    CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_LOAD_IMAGE, "from main");
    // The worker sent first, but its event reaches the main thread only in this step and joins the
    // held queue there, behind the one sent from main. That is why 6 comes out before 7.
    driver.step();
    EXPECT_TRUE(delivered.empty());
    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(idsAndPayloads(), (Pairs{{6, "from main"}, {7, "from a worker"}}));
    for (const Delivered& d : delivered) EXPECT_EQ(d.thread, std::this_thread::get_id());
}

TEST(GameEventIdTest, EveryHandledValueHasItsName) {
    // The numbers are written out because other tests and senders may use the bare value. Unlisted
    // numbers, such as 2, 3 and 16 to 20, are gaps to be left alone when names are added.
    const std::pair<GAME_EVENT_ID, int> table[] = {
        {EVENT_RECEIVED_GAME_DATA, 1},
        {EVENT_RECEIVED_PROMOTION_APPS, 4},
        {EVENT_RECEIVED_GAME_SETTINGS, 5},
        {EVENT_SUCCESS_LOAD_IMAGE, 6},
        {EVENT_FAIL_LOAD_IMAGE, 7},
        {EVENT_READY_SHOW_INTERSTITIAL, 8},
        {EVENT_NOT_READY_SHOW_INTERSTITIAL, 9},
        {EVENT_CLOSE_INTERSTITIAL, 10},
        {EVENT_READY_SHOW_REWARDED_VIDEO, 11},
        {EVENT_NOT_READY_SHOW_REWARDED_VIDEO, 12},
        {EVENT_RECEIVED_REWARD_WATCH_VIDEO, 13},
        {EVENT_CLOSE_REWARD_WATCH_VIDEO, 14},
        {EVENT_FAIL_TO_SHOW_WATCH_VIDEO, 15},
        {EVENT_SUCCESS_SEND_GAME_REQUEST, 21},
        {EVENT_FAIL_SEND_GAME_REQUEST, 22},
        {EVENT_RECEIVED_REMOTE_TOKEN, 23},
        {EVENT_SUCCESS_AUTHENTICATE_PLAYER, 24},
        {EVENT_RECEIVED_SHOPPING_INFO, 30},
        {EVENT_SUCCESS_GET_IN_APP_INFO, 31},
        {EVENT_FAIL_GET_IN_APP_INFO, 32},
        {EVENT_SUCCESS_BUY_IN_APP, 34},
        {EVENT_FAIL_BUY_IN_APP, 35},
        {EVENT_FACEBOOK_AUTHENTICATED, 101},
        {EVENT_FACEBOOK_LOG_OUT, 102},
        {EVENT_FACEBOOK_USER_CANCEL, 103},
        {EVENT_FACEBOOK_FAIL_TO_LOG_IN, 104},
        {EVENT_RECEIVED_MY_FACEBOOK_INFO, 105},
        {EVENT_RECEIVED_MY_FACEBOOK_AVATAR, 106},
        {EVENT_RECEIVED_FRIEND_INFO, 107},
        {EVENT_RECEIVED_FRIEND_AVATAR, 108},
        {EVENT_RECEIVED_FRIEND_LEVEL, 110},
        {EVENT_PARSE_CLOUD_AUTHENTICATED, 111},
        {EVENT_PARSE_CLOUD_FAIL_TO_LOGIN, 112},
        {EVENT_PARSE_GET_GAME_INFO_SUCCESS, 113},
        {EVENT_PARSE_SYNCHRONIZED_GAME_INFO, 116},
        {EVENT_ASK_LOAD_OTHER_PLAYER_DATA, 117},
        {EVENT_ASK_SIGN_UP_NEW_PLAYER_WITH_FACEBOOK, 118},
        {EVENT_RECEIVED_FRIEND_SCORES, 119},
        {EVENT_ADD_INBOX_MESSAGE, 120},
        {EVENT_RELOAD_INBOX_MESSAGE, 121},
        {EVENT_ACCEPT_TO_RECEIVE_A_LIFE, 122},
        {EVENT_CONSUME_GEM_SUCCESSED, 123},
        {EVENT_CONSUME_GEM_FAILED, 124},
        {EVENT_PURCHASE_SUCCEED, 125},
        {EVENT_PURCHASE_FAILED, 126},
        {EVENT_REFILL_AN_ENERGY, 127},
        {EVENT_RECEIVED_INVITABLE_FRIEND_INFO, 128},
        {EVENT_SUCCESS_RECEIVED_ADS, 129},
        {EVENT_FAIL_RECEIVED_ADS, 130},
        {EVENT_RECEIVED_NEXT_QUERY_INVITABLE_FB_FRIENDS, 132},
        {EVENT_FINISH_GET_INVITABLE_FB_FRIENDS, 134},
        {EVENT_RECEIVED_NEXT_QUERY_INSTALLED_FB_FRIENDS, 135},
        {EVENT_FINISH_GET_INSTALLED_FB_FRIENDS, 136},
        {EVENT_RECEIVED_PUSH_NOTIFICATION, 200},
        {EVENT_UPDATE_BANNER_RATIO, 201},
    };
    for (const auto& [id, value] : table) EXPECT_EQ(static_cast<int>(id), value);
    // Checked when compiling: an enumerator too large for 32 bits could widen the type and would
    // stop the build here.
    static_assert(sizeof(GAME_EVENT_ID) == 4);
}

}  // namespace
