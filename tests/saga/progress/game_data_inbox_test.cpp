/*
 * Checks the inbox of GameData: adding, loading, deleting and accepting messages, and reporting
 * newly installed friends. Messages go in as JSON text, and the outcome is read back as request
 * ids from the list in memory and from the reopened database, together with the recorded events
 * and host calls. Every test starts with the player "me" logged in on a new stage. Calling
 * clearRecords just before an action keeps the records of the preparation out of the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/saga/progress/game_data_stage.h"

namespace {

using Buzzaria::GameData;
using Buzzaria::MessageInfo;
using progresstest::Events;
using progresstest::GameDataStage;
using progresstest::playerRecord;

// The arguments are pasted in unescaped, so a quote or backslash in them would break the JSON. In
// the tests below type 1 acts as a request for a life, type 2 as a gift of one, and type 7 as
// neither. The default receiver matches the Facebook id that SetUp logs in with.
std::string message(const std::string& requestId, const std::string& senderId, int type,
                    const std::string& receiverId = "me") {
    return R"({"requestId": ")" + requestId + R"(", "senderId": ")" + senderId +
           R"(", "senderName": "Friend", "receiverId": ")" + receiverId +
           R"(", "messageType": )" + std::to_string(type) + "}";
}

// Keeps the order of the list, so the comparisons below check order as well as content.
std::vector<std::string> requestIds(const engine::RefVector<MessageInfo>& messages) {
    std::vector<std::string> ids;
    for (MessageInfo* m : messages) ids.push_back(m->getRequestId());
    return ids;
}

std::vector<std::string> inboxIds() {
    return requestIds(GameData::getInstance()->getListInboxMessages());
}

// Reopens first, so the ids come from the file and not from a connection that was already open.
std::vector<std::string> storedIds(GameDataStage& stage, const std::string& receiver = "me") {
    stage.reopenDatabase();
    return requestIds(stage.database()->getListOfflineMessage(receiver));
}

class GameDataInbox : public ::testing::Test {
protected:
    void SetUp() override { data->synchronizeGameData(playerRecord("u1", "me", {3}).c_str()); }

    // Declared before data, so the database, host and Facebook account are installed by the time
    // GameData is fetched. Googletest builds a new fixture for each test, which gives each one its
    // own database file.
    GameDataStage stage;
    GameData* data = GameData::getInstance();
};

TEST_F(GameDataInbox, TheSameMessageTwiceIsListedAndStoredOnce) {
    MessageInfo* first = data->addMessageInfo(message("r1", "A", 1).c_str());
    ASSERT_NE(first, nullptr);
    // Only the request id decides what is a duplicate: sender and type differ here, yet the first
    // message comes back.
    EXPECT_EQ(data->addMessageInfo(message("r1", "B", 2).c_str()), first);
    EXPECT_NE(data->addMessageInfo(message("r2", "B", 2).c_str()), nullptr);
    // Null, broken JSON and an empty request id all answer null, and the two list checks below
    // show that they leave no entry.
    EXPECT_EQ(data->addMessageInfo(nullptr), nullptr);
    EXPECT_EQ(data->addMessageInfo("{"), nullptr);
    EXPECT_EQ(data->addMessageInfo(message("", "C", 1).c_str()), nullptr);
    EXPECT_EQ(inboxIds(), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(storedIds(stage), (std::vector<std::string>{"r1", "r2"}));
}

TEST_F(GameDataInbox, StoredMessagesJoinOnceWhateverCameOnlineFirst) {
    // Stored in an earlier run: r1 and r2.
    data->addMessageInfo(message("r1", "A", 1).c_str());
    data->addMessageInfo(message("r2", "B", 2).c_str());
    // Logging out and in again plays the part of a new run: the list in memory is dropped while
    // the stored rows stay.
    data->logOut();
    data->synchronizeGameData(playerRecord("u1", "me", {3}).c_str());
    // r2 arrives online again before the local load, r3 is new.
    data->addMessageInfo(message("r2", "B", 2).c_str());
    data->addMessageInfo(message("r3", "C", 1).c_str());
    stage.clearRecords();

    data->getLocalInboxContent();
    // The load keeps what is already listed in its place and appends the rest: r2 and r3 came
    // online first, so only r1 is added, at the end.
    EXPECT_EQ(inboxIds(), (std::vector<std::string>{"r2", "r3", "r1"}));
    EXPECT_EQ(stage.events, (Events{{EVENT_ADD_INBOX_MESSAGE, std::nullopt}}));
    EXPECT_TRUE(data->isInboxLoaded());

    // Once per login; online messages after the load are still checked.
    data->getLocalInboxContent();
    EXPECT_EQ(data->addMessageInfo(message("r1", "A", 1).c_str())->getRequestId(), "r1");
    EXPECT_EQ(inboxIds(), (std::vector<std::string>{"r2", "r3", "r1"}));
    // Still the single event of the first load; the second call sent nothing.
    EXPECT_EQ(stage.events.size(), 1u);

    // A new login loads again.
    data->logOut();
    EXPECT_TRUE(inboxIds().empty());
    data->synchronizeGameData(playerRecord("u1", "me", {3}).c_str());
    data->getLocalInboxContent();
    // Now the list comes from storage alone, so it has the stored order and not the r2, r3, r1 of
    // the previous login.
    EXPECT_EQ(inboxIds(), (std::vector<std::string>{"r1", "r2", "r3"}));
}

TEST_F(GameDataInbox, NothingIsLoadedWithoutAFacebookIdOrStoredMessages) {
    data->getLocalInboxContent();  // nothing stored for "me"
    EXPECT_TRUE(stage.events.empty());
    data->logOut();
    // A player without a Facebook id has no receiver to look messages up by, so the inbox does not
    // count as loaded. The same holds below with no player at all.
    data->synchronizeGameData(playerRecord("u1", "", {3}).c_str());
    data->getLocalInboxContent();
    EXPECT_FALSE(data->isInboxLoaded());
    data->logOut();
    data->getLocalInboxContent();
    EXPECT_FALSE(data->isInboxLoaded());
}

TEST_F(GameDataInbox, DeletingAndAcceptingOneMessage) {
    MessageInfo* request = data->addMessageInfo(message("r1", "A", 1).c_str());
    MessageInfo* gift = data->addMessageInfo(message("r2", "B", 2).c_str());
    stage.clearRecords();
    data->deleteMessageInfo(request);
    EXPECT_EQ(stage.events, (Events{{EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}));
    stage.clearRecords();
    data->acceptLife(gift);
    // The payload is the number of accepted lives as text, and the reload event comes first.
    // acceptAllMessage sends these two in the opposite order.
    EXPECT_EQ(stage.events, (Events{{EVENT_RELOAD_INBOX_MESSAGE, std::nullopt},
                                    {EVENT_ACCEPT_TO_RECEIVE_A_LIFE, "1"}}));
    EXPECT_TRUE(inboxIds().empty());
    EXPECT_TRUE(storedIds(stage).empty());
    // The records were cleared after the deletion, so this covers acceptLife alone: taking a gift
    // sends no life back.
    EXPECT_TRUE(stage.hostCalls().empty());
}

struct AcceptAllCase {
    const char* name;
    std::vector<std::string> messages;
    // Written the way describe() prints a call, quotes included.
    std::vector<std::string> hostCalls;
    Events events;
};

// All cases share one player, so each relies on the one before having emptied both the list and
// the database; that is why r1 can be used again. In the first case r1 and r2 give "A,B", and the
// three gifts give "3" although X sent two of them. The type 7 message counts for neither but is
// removed all the same.
TEST_F(GameDataInbox, AcceptAllSendsLivesBackOnceAndEmptiesTheInbox) {
    const AcceptAllCase cases[] = {
        {"two requests and three gifts",
         {message("r1", "A", 1), message("g1", "X", 2), message("r2", "B", 1),
          message("g2", "Y", 2), message("g3", "X", 2), message("o1", "Z", 7)},
         {"sendLifeBack(\"A,B\")"},
         {{EVENT_ACCEPT_TO_RECEIVE_A_LIFE, "3"}, {EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}},
        {"only requests", {message("r1", "A", 1), message("r2", "B", 1)},
         {"sendLifeBack(\"A,B\")"}, {{EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}},
        {"only gifts", {message("g1", "X", 2)}, {},
         {{EVENT_ACCEPT_TO_RECEIVE_A_LIFE, "1"}, {EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}},
        {"requests without a sender are left out",
         {message("r1", "", 1), message("r2", "B", 1), message("r3", "", 1)},
         {"sendLifeBack(\"B\")"}, {{EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}},
        {"no sender at all, no call", {message("r1", "", 1)}, {},
         {{EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}},
        {"an empty inbox", {}, {}, {{EVENT_RELOAD_INBOX_MESSAGE, std::nullopt}}},
    };
    for (const AcceptAllCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A message that is refused ends the whole test here, not just its case.
        for (const std::string& m : c.messages) ASSERT_NE(data->addMessageInfo(m.c_str()), nullptr);
        stage.clearRecords();
        data->acceptAllMessage();
        EXPECT_EQ(stage.hostCalls(), c.hostCalls);
        EXPECT_EQ(stage.events, c.events);
        EXPECT_TRUE(inboxIds().empty());
        EXPECT_TRUE(storedIds(stage).empty());
    }
}

TEST_F(GameDataInbox, NewlyInstalledFriendsAreToldToTheCloudOnce) {
    data->synchronizeGameData(
        playerRecord("u1", "me", {3}, 50, R"({"f1": true, "f2": 1})").c_str());
    // f1 and f2 are in the player's record, whether their value is true or 1, and the empty id is
    // skipped. That leaves f3 and f4, joined with "+" in the order of the account's list.
    stage.facebook->friendIds = {"f1", "f3", "", "f4", "f2"};
    data->checkForUpdateInstalledFriends();
    EXPECT_EQ(stage.hostCalls(),
              (std::vector<std::string>{"updateNewInstalledFriends(\"me\", \"f3+f4\")"}));
    EXPECT_EQ(data->getUser()->getListFriends(),
              (std::set<std::string>{"f1", "f2", "f3", "f4"}));
    stage.clearRecords();
    // The first call added f3 and f4 to the player's friends, so nothing is new any more.
    data->checkForUpdateInstalledFriends();
    EXPECT_TRUE(stage.hostCalls().empty());

    // The account still lists its friends, since clearRecords leaves them alone, but without an
    // own Facebook id no call is made.
    data->synchronizeGameData(playerRecord("u1", "", {3}).c_str());
    data->checkForUpdateInstalledFriends();
    EXPECT_TRUE(stage.hostCalls().empty());
}

}  // namespace
