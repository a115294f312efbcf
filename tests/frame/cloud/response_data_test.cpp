/*
 * Checks how a service reply is read into a ResponseData envelope and what its getters then
 * report, and puts PushInfo through the same serializer. Each case is deserialized first and
 * questioned afterwards, and a wrong or missing member gives a default where broken JSON makes the
 * call fail. The data part reaches callers as text whether it was sent as JSON or as a string
 * holding JSON, and the maintenance reader accepts both forms.
 */
#include "frame/cloud/response_data.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/events/push_info.h"
#include "frame/storage/json_serializer.h"

namespace {

struct EnvelopeCase {
    const char* text;
    // Separates a status of 0 that was sent from the 0 that `code` shows when there was none.
    bool hasStatus;
    int code;
    std::string message;
    std::string data;
};

TEST(ResponseDataTest, ReadsTheEnvelopeWithDefaultsForMissingAndMistypedMembers) {
    // Data that is not a string is written out again with sorted keys, tabs and a final newline,
    // while a string is passed on exactly as sent. Missing data reads the same as null. The status
    // must be an integer, so "7" and 1.5 count as absent, and a reply that is not an object still
    // parses but yields only defaults.
    const EnvelopeCase cases[] = {
        {R"({"status": 0, "message": "", "data": {"reward": 100, "message": ""}})", true, 0, "",
         "{\n\t\"message\" : \"\",\n\t\"reward\" : 100\n}\n"},
        // A data string is taken as its text: the same content as the object above.
        {R"({"status": 0, "data": "{\"reward\": 100}"})", true, 0, "", "{\"reward\": 100}"},
        {R"({"status": 2, "message": "Invalid checksum", "data": null})", true, 2,
         "Invalid checksum", "null\n"},
        {R"({"status": 1, "message": "down"})", true, 1, "down", "null\n"},
        {R"({"status": 0, "data": [1, 2]})", true, 0, "", "[\n\t1,\n\t2\n]\n"},
        {R"({"status": 0, "data": 42})", true, 0, "", "42\n"},
        {R"({"status": "7", "message": 5, "data": true})", false, 0, "", "true\n"},
        {R"({"status": 1.5})", false, 0, "", "null\n"},
        {R"({"message": "no status"})", false, 0, "no status", "null\n"},
        {R"([{"status": 1}])", false, 0, "", "null\n"},
        {R"("status")", false, 0, "", "null\n"},
    };
    for (const EnvelopeCase& c : cases) {
        ResponseData envelope;
        ASSERT_TRUE(CJsonSerializer::Deserialize(&envelope, c.text)) << c.text;
        EXPECT_EQ(envelope.hasStatus(), c.hasStatus) << c.text;
        EXPECT_EQ(envelope.getErrorCode(), c.code) << c.text;
        // Success depends on the code alone, so a reply without a status also counts as one;
        // hasStatus() is what tells the two apart.
        EXPECT_EQ(envelope.isSuccess(), c.code == 0) << c.text;
        EXPECT_EQ(envelope.getErrorMessage(), c.message) << c.text;
        EXPECT_EQ(envelope.getDisplayErrorMessage(), c.message) << c.text;
        EXPECT_EQ(envelope.getDataContent(), c.data) << c.text;
    }
    // Text cut off in the middle fails as a whole: the status that came before the break is not
    // kept.
    ResponseData untouched;
    EXPECT_FALSE(CJsonSerializer::Deserialize(&untouched, "{\"status\": 0,"));
    EXPECT_FALSE(untouched.hasStatus());
}

TEST(ResponseDataTest, ForceUpdateAndMaintenanceReaders) {
    struct Case {
        const char* text;
        bool forceUpdate;
        std::string link;
        bool maintenance;
        std::string maintenanceMessage;
    };
    // Returned whenever the data has no message or an empty one, even if no maintenance is on. The
    // envelope's own message is not used in its place, as the "game_out_date" rows show.
    const std::string fallback =
        "Hệ thống đang bảo trì. Xin bạn vui lòng hãy quay lại sau ít phút.";
    // The out-of-date message is matched by exact case, so "Game_Out_Date" does not force an
    // update. A download link of the wrong type gives an empty link but the update is still
    // forced. isMaintain must be a real boolean: the text "true" does not count. Data that is not
    // JSON simply means no maintenance.
    const Case cases[] = {
        {R"({"status": 1, "message": "game_out_date", "data": {"download": "https://store.test/app"}})",
         true, "https://store.test/app", false, fallback},
        {R"({"status": 1, "message": "game_out_date", "data": {"download": 3}})", true, "", false,
         fallback},
        {R"({"status": 1, "message": "Game_Out_Date"})", false, "", false, fallback},
        {R"({"status": 0, "data": {"isMaintain": true, "message": "Back at 10"}})", false, "", true,
         "Back at 10"},
        {R"({"status": 0, "data": "{\"isMaintain\": true}"})", false, "", true, fallback},
        {R"({"status": 0, "data": {"isMaintain": "true", "message": ""}})", false, "", false,
         fallback},
        {R"({"status": 0, "data": "not json"})", false, "", false, fallback},
    };
    for (const Case& c : cases) {
        ResponseData envelope;
        ASSERT_TRUE(CJsonSerializer::Deserialize(&envelope, c.text)) << c.text;
        EXPECT_EQ(envelope.isNeedForceUpdate(), c.forceUpdate) << c.text;
        EXPECT_EQ(envelope.getForceUpdateAppLink(), c.link) << c.text;
        EXPECT_EQ(envelope.isMaintainance(), c.maintenance) << c.text;
        EXPECT_EQ(envelope.getMaintainanceMessage(), c.maintenanceMessage) << c.text;
    }
}

TEST(ResponseDataTest, SerializeWritesErrorMessageAndDataText) {
    ResponseData envelope;
    ASSERT_TRUE(
        CJsonSerializer::Deserialize(&envelope, R"({"status": 2, "message": "m", "data": "d"})"));
    std::string text;
    ASSERT_TRUE(CJsonSerializer::Serialize(&envelope, text));
    // The code is read from "status" but written as "error", so this output is not in the form the
    // envelope is read from.
    EXPECT_EQ(text, "{\n\t\"data\" : \"d\",\n\t\"error\" : 2,\n\t\"message\" : \"m\"\n}\n");
}

TEST(PushInfoRecordTest, TravelsThroughTheSerializerAndReadsOnlyTexts) {
    // Starting from "old" shows that a member of the wrong type is emptied: the array title and
    // the object data end as "", not as "old".
    PushInfo info("old", "old", "old", "old");
    ASSERT_TRUE(CJsonSerializer::Deserialize(
        &info, R"({"messageId": "m-1", "title": ["Gift"], "body": "5 lives", "data": {"k": 1}})"));
    EXPECT_EQ(info.getMessageId(), "m-1");
    EXPECT_EQ(info.getTitle(), "");
    EXPECT_EQ(info.getBody(), "5 lives");
    EXPECT_EQ(info.getData(), "");
    std::string text;
    ASSERT_TRUE(CJsonSerializer::Serialize(&info, text));
    // Serializing a PushInfo succeeds but writes none of its members.
    EXPECT_EQ(text, "null\n");
    EXPECT_FALSE(CJsonSerializer::Deserialize(&info, "{"));
    // A failed parse leaves the record as the last successful one set it.
    EXPECT_EQ(info.getMessageId(), "m-1");
}

}  // namespace
