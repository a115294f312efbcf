// The inbox message record: its members, its stored text and its texts by type.
#include "saga/social/message_info.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "frame/storage/json_access.h"
#include "tests/frame/storage/settings_support.h"

namespace Buzzaria {
namespace {

// Empties the autorelease pool when the fixture is destroyed, after the test body, so the messages
// a test creates stay valid until its last line.
class MessageInfoTest : public ::testing::Test {
protected:
    ~MessageInfoTest() override { engine::AutoreleasePool::instance().drain(); }
};

// The receiver is not an argument of create, so it starts empty and is set separately. Comparing
// the two stored texts at the end also catches a difference that the single checks miss.
TEST_F(MessageInfoTest, StoredTextReadsBackEveryMember) {
    MessageInfo* message = MessageInfo::create("req-1", "f7", "Ann", 2);
    EXPECT_EQ(message->getReceiverId(), "");
    message->setReceiverId("me");
    MessageInfo* read = MessageInfo::createFromJSON(message->toJSONString().c_str());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getRequestId(), "req-1");
    EXPECT_EQ(read->getSenderId(), "f7");
    EXPECT_EQ(read->getSenderName(), "Ann");
    EXPECT_EQ(read->getReceiverId(), "me");
    EXPECT_EQ(read->getMessageType(), 2);
    EXPECT_EQ(read->toJSONString(), message->toJSONString());
}

// Covers a number, a null and a missing member in place of texts. The type given as the text "1"
// must become 0, not be converted to 1. The request id is valid, so a record is still made.
TEST_F(MessageInfoTest, MissingOrMistypedMembersTakeTheirDefaults) {
    MessageInfo* read = MessageInfo::createFromJSON(
        R"({"requestId": "r", "senderId": 5, "senderName": null, "messageType": "1"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getSenderId(), "");
    EXPECT_EQ(read->getSenderName(), "");
    EXPECT_EQ(read->getReceiverId(), "");
    EXPECT_EQ(read->getMessageType(), 0);
}

TEST_F(MessageInfoTest, RefusesNoTextBadTextAndMessagesWithoutRequestId) {
    storagetest::CapturedLog log;
    for (const char* text : {static_cast<const char*>(nullptr), "", "{\"requestId\": ", "[]",
                             R"({"senderId": "f1", "messageType": 1})",
                             R"({"requestId": "", "messageType": 2})"}) {
        SCOPED_TRACE(text ? text : "null");
        EXPECT_EQ(MessageInfo::createFromJSON(text), nullptr);
    }
    // Only the last two texts are objects that lack a usable request id, so the first four must be
    // refused without this log line.
    EXPECT_EQ(log.count("without a request id"), 2u);
}

struct TextCase {
    int type;
    const char* title;
    const char* content;
    const char* action;
};

// The percent sign in the name must come through unchanged, which would fail if the name were
// treated as part of a format string. Types 0 and 3 lie just outside the known ones and give empty
// texts.
TEST_F(MessageInfoTest, TextsFollowTheType) {
    const TextCase cases[] = {
        {1, "Energy needed", "Ann % needs an Energy!", "Send"},
        {2, "Energy received", "Ann % just gave you an Energy!", "Accept"},
        {0, "", "", ""},
        {3, "", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.type);
        MessageInfo* message = MessageInfo::create("r", "f", "Ann %", c.type);
        EXPECT_EQ(message->getMessageTitle(), c.title);
        EXPECT_EQ(message->getMessageContent(), c.content);
        EXPECT_EQ(message->getActionName(), c.action);
    }
}

}  // namespace
}  // namespace Buzzaria
