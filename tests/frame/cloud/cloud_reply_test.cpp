/*
 * Checks how one HTTP reply becomes a decision: which lines to log, which box to show, whether to
 * close the loading indicator, and which handler gets the data. Most tests build a ReplyInput,
 * pass it to decideReply and compare the fields of the result, so they need neither a network nor
 * a layer. The request's tag matters as much as the reply, because a muted tag hides ordinary
 * failures. The last test hands finished decisions to applyReplyDecision and counts the calls that
 * reach a fake layer.
 */
#include "frame/cloud/cloud_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/frame/cloud/cloud_test_support.h"

namespace {

using namespace frame::cloud;
using cloudtest::backToMenuBox;
using cloudtest::plainBox;
using cloudtest::Shown;

constexpr const char* OK_BODY = R"({"status": 0, "message": "", "data": {"reward": 5}})";

// Builds a reply that did arrive. The body defaults to a successful envelope, so a test that
// varies only the code or the tag also shows that a good body does not rescue a bad transport
// result. The loading indicator flag keeps its default unless a test sets it.
ReplyInput reply(const char* tag, bool transferred, int code, std::string body = OK_BODY) {
    ReplyInput input;
    input.hasResponse = true;
    input.transferred = transferred;
    input.code = code;
    input.tag = tag;
    input.body = std::move(body);
    return input;
}

// Flattens the optional message into the test's comparable Shown, with nullopt for no box, so that
// one EXPECT_EQ covers both whether a box appears and what it says.
std::optional<Shown> shownBy(const ReplyDecision& decision) {
    if (!decision.message) return std::nullopt;
    return Shown{decision.message->kind, decision.message->title, decision.message->text,
                 decision.message->link};
}

// There is no column for the box on a muted tag, since the loop expects none for every row.
struct TransportCase {
    const char* name;
    bool transferred;
    int code;
    std::vector<std::string> logWhenMuted;
    std::vector<std::string> logNotMuted;
    std::optional<Shown> shownNotMuted;
};

// Each transport outcome on a muted tag ("/checkDailyBonus") and on one that is not
// ("/sendFriendRequests"): muted failures show nothing.
TEST(CloudReplyTest, TransportFailuresByCodeAndMuting) {
    const std::string clientError = LOG_CLIENT_ERROR;
    const std::string serverError = LOG_SERVER_ERROR;
    // The codes sit on the edges of each range: 400 to 499 is a client error, 500 to 599 a server
    // error, and 204, 302 and 600 fall outside both. A failed transfer counts as a lost connection
    // with code -1, while code 7 ends as an unknown error, which a muted tag does not even log.
    const TransportCase cases[] = {
        {"no reply (-1)",
         false,
         -1,
         {LOG_NO_CONNECTION},
         {LOG_NO_CONNECTION},
         plainBox("Network Error",
                  "Lost Connection, please check your network and try again later.")},
        {"transfer failed, other code",
         false,
         7,
         {},
         {LOG_UNKNOWN_ERROR},
         plainBox("Information", "Unknown Error")},
        {"400", true, 400, {clientError}, {clientError}, plainBox("Information", "System Error")},
        {"404", true, 404, {clientError}, {clientError}, plainBox("Information", "System Error")},
        {"499", true, 499, {clientError}, {clientError}, plainBox("Information", "System Error")},
        {"500", true, 500, {serverError}, {serverError}, plainBox("Information", "System Error")},
        {"503", true, 503, {serverError}, {serverError}, plainBox("Information", "System Error")},
        {"599", true, 599, {serverError}, {serverError}, plainBox("Information", "System Error")},
        {"204", true, 204, {}, {LOG_UNKNOWN_ERROR}, plainBox("Information", "Unknown Error")},
        {"302", true, 302, {}, {LOG_UNKNOWN_ERROR}, plainBox("Information", "Unknown Error")},
        {"600", true, 600, {}, {LOG_UNKNOWN_ERROR}, plainBox("Information", "Unknown Error")},
    };
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyDecision muted = decideReply(reply(CHECK_DAILY_BONUS, c.transferred, c.code));
        EXPECT_EQ(muted.logLines, c.logWhenMuted);
        EXPECT_FALSE(muted.message);
        EXPECT_EQ(muted.route, ReplyRoute::None);

        ReplyDecision loud = decideReply(reply(SEND_FRIEND_REQUESTS, c.transferred, c.code));
        EXPECT_EQ(loud.logLines, c.logNotMuted);
        EXPECT_EQ(shownBy(loud), c.shownNotMuted);
        EXPECT_EQ(loud.route, ReplyRoute::None);
    }
}

TEST(CloudReplyTest, NoResponseAtAllShowsUnknownError) {
    // An input with no response and no tag gets the treatment of a request that is not muted, with
    // both a box and a log line.
    ReplyDecision decision = decideReply(ReplyInput{});
    EXPECT_EQ(shownBy(decision), plainBox("Information", "Unknown Error"));
    EXPECT_EQ(decision.logLines, std::vector<std::string>{LOG_UNKNOWN_ERROR});
    EXPECT_FALSE(decision.closeLoadingIndicator);
    EXPECT_EQ(ReplyInput::from(nullptr).hasResponse, false);
}

TEST(CloudReplyTest, SuccessIsRoutedByTagWithTheDataText) {
    struct Case {
        const char* tag;
        ReplyRoute route;
    };
    // The last two tags have no handler: their successful replies are logged and then dropped,
    // with the data left empty.
    const Case cases[] = {
        {CHECK_DAILY_BONUS, ReplyRoute::DailyBonus},
        {UPDATE_REMOTE_TOKEN, ReplyRoute::UpdateRemoteToken},
        {GET_FB_FRIEND_SCORES, ReplyRoute::FriendScores},
        {GET_FB_FRIEND_SCORES_FOR_LEVEL, ReplyRoute::FriendScoresForLevel},
        {SEND_FRIEND_REQUESTS, ReplyRoute::None},
        {"/somethingElse", ReplyRoute::None},
    };
    for (const Case& c : cases) {
        ReplyDecision decision = decideReply(reply(c.tag, true, 200));
        EXPECT_EQ(decision.route, c.route) << c.tag;
        EXPECT_FALSE(decision.message) << c.tag;
        // The data is written out again in JsonCpp's styled form, not cut from the body, so the
        // compact {"reward": 5} comes back with a tab, spaces around the colon and a final
        // newline.
        EXPECT_EQ(decision.data, c.route == ReplyRoute::None ? "" : "{\n\t\"reward\" : 5\n}\n")
            << c.tag;
        ASSERT_EQ(decision.logLines.size(), 1u);
        EXPECT_EQ(decision.logLines[0], std::string("response data : ") + OK_BODY);
    }
}

struct EnvelopeCase {
    const char* name;
    std::string body;
    std::optional<Shown> shownNotMuted;
    std::optional<Shown> shownWhenMuted;
};

TEST(CloudReplyTest, EnvelopeErrorsForceUpdateAndMaintenance) {
    const Shown update{ReplyMessage::Kind::ForceUpdate, "", "", "https://store.test/app"};
    const Shown maintenance = plainBox("Information", "Back at 10");
    // Status 1 keeps the service's message and leads back to the menu, status 2 keeps it in a
    // plain box, and status 7 has its text replaced by "Unknown Error". Only the last three rows
    // show a box on a muted tag, and maintenance does so even with status 0.
    const EnvelopeCase cases[] = {
        {"status 1", R"({"status": 1, "message": "Service error"})", backToMenuBox("Service error"),
         std::nullopt},
        {"status 2", R"({"status": 2, "message": "Invalid checksum"})",
         plainBox("Information", "Invalid checksum"), std::nullopt},
        {"status 7", R"({"status": 7, "message": "odd"})", backToMenuBox("Unknown Error"),
         std::nullopt},
        {"not JSON", "<html>", plainBox("Information", "System Error"), std::nullopt},
        {"empty body", "", plainBox("Information", "System Error"), std::nullopt},
        {"JSON but not an object", "[0, 1]", plainBox("Information", "System Error"), std::nullopt},
        {"no status", R"({"data": {"reward": 5}})", plainBox("Information", "System Error"),
         std::nullopt},
        {"status as text", R"({"status": "0"})", plainBox("Information", "System Error"),
         std::nullopt},
        {"outdated app",
         R"({"status": 1, "message": "game_out_date", "data": {"download": "https://store.test/app"}})",
         update, update},
        {"maintenance", R"({"status": 1, "data": {"isMaintain": true, "message": "Back at 10"}})",
         maintenance, maintenance},
        {"maintenance with status 0",
         R"({"status": 0, "data": {"isMaintain": true, "message": "Back at 10"}})", maintenance,
         maintenance},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyDecision loud = decideReply(reply(SEND_FRIEND_REQUESTS, true, 200, c.body));
        EXPECT_EQ(shownBy(loud), c.shownNotMuted);
        EXPECT_EQ(loud.route, ReplyRoute::None);
        // This tag has a handler on success, so None here shows that the envelope stopped the
        // dispatch, also in the maintenance row whose status is 0.
        ReplyDecision muted = decideReply(reply(GET_FB_FRIEND_SCORES, true, 200, c.body));
        EXPECT_EQ(shownBy(muted), c.shownWhenMuted);
        EXPECT_EQ(muted.route, ReplyRoute::None);
    }
}

TEST(CloudReplyTest, TheIndicatorIsClosedOnlyForTheRequestThatOpenedIt) {
    for (bool opened : {false, true}) {
        for (int code : {200, 503, -1}) {
            ReplyInput input = reply(SEND_FRIEND_REQUESTS, code != -1, code);
            input.openedLoadingIndicator = opened;
            EXPECT_EQ(decideReply(input).closeLoadingIndicator, opened) << code;
        }
    }
}

TEST(CloudReplyTest, LoggedBodiesAreCappedWithoutSplittingACharacter) {
    // The filler makes the body run past the limit. The two bytes of the accented letter then sit
    // at LOGGED_BODY_LIMIT - 1 and LOGGED_BODY_LIMIT, so a cut exactly at the limit would keep
    // half a character; the expected text stops one byte earlier.
    std::string body = R"({"status": 0, "data": ")" + std::string(300, 'a') + "\"}";
    body.replace(LOGGED_BODY_LIMIT - 1, 2, "é");  // two bytes across the limit
    ReplyDecision decision = decideReply(reply(SEND_FRIEND_REQUESTS, true, 200, body));
    ASSERT_EQ(decision.logLines.size(), 1u);
    const std::string expected = "response data : " + body.substr(0, LOGGED_BODY_LIMIT - 1) + "...";
    EXPECT_EQ(decision.logLines[0], expected);
}

// The decision carried out: lines, indicator, box and handler, each through the layer's own call.
TEST(CloudReplyTest, ApplyingADecisionCallsTheLayer) {
    cloudtest::ReplyLayer layer;
    ReplyDecision decision;
    decision.closeLoadingIndicator = true;
    decision.message = ReplyMessage{ReplyMessage::Kind::BackToMenu, "Information", "down", ""};
    decision.route = ReplyRoute::FriendScoresForLevel;
    decision.data =
        R"({"facebookId": "1001", "level": 3, "scores": [{"facebookId": "2", "score": 9}]})";
    applyReplyDecision(decision, layer);
    EXPECT_EQ(layer.indicatorClosed, 1);
    EXPECT_EQ(layer.shown, std::vector<Shown>{backToMenuBox("down")});
    EXPECT_EQ(layer.handled, std::vector<std::string>{"onReceivedFriendScoresForLevel"});
    EXPECT_EQ(layer.cache.saves, 1);

    // A fresh decision leaves the indicator flag unset, so the layer's count has to stay at 1
    // while its list of boxes grows to two.
    decision = ReplyDecision{};
    decision.message =
        ReplyMessage{ReplyMessage::Kind::ForceUpdate, "", "", "https://store.test/app"};
    applyReplyDecision(decision, layer);
    EXPECT_EQ(layer.indicatorClosed, 1);
    ASSERT_EQ(layer.shown.size(), 2u);
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(layer.shown[1],
              (Shown{ReplyMessage::Kind::ForceUpdate, "", "", "https://store.test/app"}));
}

}  // namespace
