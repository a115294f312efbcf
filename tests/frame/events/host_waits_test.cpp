// Waits on the host: stored-data answers matched to their requests in order, and the bounded
// wait for one answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/events/game_data_requests.h"
#include "frame/events/host_wait.h"
#include "tests/frame/events/base_layer_test_support.h"

namespace {

using basetest::BaseLayerStage;
using Lines = std::vector<std::string>;

// Notes the key of every stored-data answer it receives.
class KeyProbe : public GameBaseLayer {
public:
    static KeyProbe* create(const std::string& name, Lines* lines) {
        // The lambda sets the name and the sink before init() runs, and hands the result of init()
        // back to createWith().
        return engine::createWith<KeyProbe>([&](KeyProbe* layer) {
            layer->_name = name;
            layer->_lines = lines;
            return layer->init();
        });
    }
    void onReceivedGameData(const char* text) override {
        // Null must not reach the std::string constructor. Showing it as "null" also keeps it
        // apart from an empty answer.
        const std::string shown = text ? text : "null";
        _lines->push_back(_name + ": " + frame::answeredGameDataKey() + " = " + shown);
    }

private:
    std::string _name;
    // Not owned: the test's local vector, which has to be alive whenever an answer is delivered.
    Lines* _lines = nullptr;
};

}  // namespace

TEST(GameDataRequests, AnswersMeetTheirRequestsInOrderBeforeTheLayers) {
    BaseLayerStage s;
    // Pending requests are shared state behind free functions, so one left by another test would
    // take the first answer here.
    frame::clearGameDataRequests();
    Lines lines;
    s.stage.scene->addChild(KeyProbe::create("A", &lines));
    s.stage.scene->addChild(KeyProbe::create("B", &lines));
    frame::requestGameData("totalCoin", [&](const char* text) {
        lines.push_back(std::string("reader: ") + frame::answeredGameDataKey() + " = " + text);
    });
    frame::requestGameData("classicData");
    ASSERT_EQ(s.host->callsTo("requestGetGameData").size(), 2u);
    EXPECT_EQ(frame::unansweredGameDataCount(), 2u);

    // Three answers for two requests: "coins" goes to totalCoin, the empty text still uses up
    // classicData, and the null finds no request left, so its key is empty.
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, "coins");
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, "");
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, nullptr);
    EXPECT_EQ(lines,
              (Lines{"reader: totalCoin = coins", "A: totalCoin = coins", "B: totalCoin = coins",
                     "A: classicData = ", "B: classicData = ", "A:  = null", "B:  = null"}))
        << "an answer nobody asked for has no key";
    EXPECT_EQ(frame::unansweredGameDataCount(), 0u);
    EXPECT_EQ(frame::answeredGameDataKey(), "") << "only during a delivery";
}

TEST(GameDataRequests, AnAnswerNamingItsKeyMeetsTheRequestForThatKey) {
    BaseLayerStage s;
    frame::clearGameDataRequests();
    // Texts "key:..." name their key.
    frame::setGameDataKeyReader([](const char* text) {
        // A null or a text without a colon gives an empty key, and such an answer falls back to
        // the oldest open request.
        const std::string t = text ? text : "";
        const std::size_t colon = t.find(':');
        return colon == std::string::npos ? std::string() : t.substr(0, colon);
    });
    Lines lines;
    s.stage.scene->addChild(KeyProbe::create("A", &lines));
    frame::requestGameData("totalCoin");
    frame::requestGameData("classicData");
    frame::requestGameData("classicData");
    // "classicData:1" passes over the older totalCoin and takes the first classicData request.
    // "other:2" matches nothing and uses up nothing. The empty text takes the oldest one left,
    // totalCoin, and "classicData:3" the last.
    for (const char* answer : {"classicData:1", "other:2", "", "classicData:3"})
        CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, answer);
    EXPECT_EQ(lines, (Lines{"A: classicData = classicData:1", "A:  = other:2",
                            "A: totalCoin = ", "A: classicData = classicData:3"}))
        << "a held-back answer shifts no other; a key nobody asked for is nobody's";
    EXPECT_EQ(frame::unansweredGameDataCount(), 0u);
    // The reader is shared too; left in place, it would change how later tests match their
    // answers.
    frame::setGameDataKeyReader(nullptr);
}

TEST(GameDataRequests, AHeldAnswerMeetsItsRequestWhenDelivered) {
    BaseLayerStage s;
    frame::clearGameDataRequests();
    Lines lines;
    s.stage.scene->addChild(KeyProbe::create("A", &lines));
    frame::requestGameData("totalCoin");
    // While this state is on, a sent event is held back and its request stays open. Switching it
    // off delivers the event within that call.
    CommonFunction::SetEventReceiveState(true);
    CommonFunction::SendBroadCastGameEvent(EVENT_RECEIVED_GAME_DATA, "coins");
    EXPECT_EQ(frame::unansweredGameDataCount(), 1u) << "not delivered yet";
    CommonFunction::SetEventReceiveState(false);
    EXPECT_EQ(lines, (Lines{"A: totalCoin = coins"}));
}

TEST(HostWait, EndsByItsAnswerOrOnceByItsTimeOut) {
    struct Case {
        const char* name;
        // Seconds on the driver's clock since the first start. 29 and 31 lie on either side of the
        // 30 second limit.
        double answeredAfter;  // < 0: never
        double restartAfter;   // < 0: not restarted
        bool answerAwaited;    // end() at the answer
        int timeOuts;
    } cases[] = {
        {"answered in time", 29, -1, true, 0},
        {"never answered", -1, -1, false, 1},
        {"answered late", 31, -1, false, 1},
        {"restarted, then never answered", -1, 20, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseLayerStage s;
        engine::Node* owner = s.addLayer("owner");
        frame::HostWait wait(owner, "test wait");
        int timeOuts = 0;
        auto timedOut = [&] { ++timeOuts; };
        wait.start(timedOut);
        EXPECT_TRUE(wait.isWaiting());
        double at = 0;
        if (c.restartAfter >= 0) {
            s.driver().advance(c.restartAfter);
            at = c.restartAfter;
            // Started at 0 and again at 20, the wait now ends at 50. The 15 seconds below reach
            // 35, past the old deadline of 30 but short of the new one.
            wait.start(timedOut);
            s.driver().advance(15);
            at += 15;
            EXPECT_EQ(timeOuts, 0) << "the restart moved the deadline";
        }
        if (c.answeredAfter >= 0) {
            s.driver().advance(c.answeredAfter - at);
            // end() tells whether the wait was still open: true at 29, false at 31, when the
            // time-out has already closed it.
            EXPECT_EQ(wait.end(), c.answerAwaited);
        }
        // Long enough to pass the moved deadline (35 + 60 = 95, beyond 50) and to show that a
        // time-out does not repeat.
        s.driver().advance(2 * frame::HostWait::DEFAULT_TIMEOUT);
        EXPECT_EQ(timeOuts, c.timeOuts);
        EXPECT_FALSE(wait.isWaiting());
        EXPECT_EQ(wait.hasTimedOut(), c.timeOuts > 0);
        if (c.restartAfter >= 0) {
            EXPECT_TRUE(s.driver().hasLogLine("test wait: no answer after 30 s"));
        }
    }
}
