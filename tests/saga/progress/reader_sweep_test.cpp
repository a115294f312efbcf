// 10,000 mutated records (bytes flipped, members dropped or retyped, texts cut) through every
// reader of stored saga records: none crashes, and whatever is read is in range and writes back
// to a text that reads the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "frame/storage/json_access.h"
#include "saga/progress/bz_level_score.h"
#include "saga/progress/bz_support_game_info.h"
#include "saga/social/message_info.h"
#include "tests/saga/progress/progress_support.h"

namespace Buzzaria {
namespace {

using progresstest::NOW;

// One seed for each reader, in the order support, level score, message; the sweep picks them by n
// % 3, so a fourth seed needs that number changed too. The first one holds a time 500 s after NOW,
// inside the 900 s that the range check allows.
const char* const SEEDS[] = {
    R"({"live": 3, "lostLiveTime": 1700000500, "listSupport": [0, -1, 1200, -1, 5, -1, 300]})",
    R"({"facebookId": "me", "level": 12, "createDate": 1700000000,
        "scores": [{"facebookId": "f1", "userName": "Ann", "score": 4200},
                   {"facebookId": "f2", "userName": "Bo", "score": 10}]})",
    R"({"requestId": "r1", "senderId": "f1", "senderName": "Ann", "receiverId": "me",
        "messageType": 1})",
};

Json::Value randomValue(std::mt19937& random) {
    switch (random() % 9) {
        case 0: return Json::Value();
        case 1: return "text";
        // The cast comes before the minus sign, as negating the unsigned remainder would wrap to a
        // huge positive number.
        case 2: return -static_cast<int>(random() % 1000);
        // This fits a signed 64-bit integer but not an int; the next case is too large even for
        // the signed 64-bit type, so both ways of overflowing a read are tried.
        case 3: return Json::Int64(9'000'000'000'000'000'000);
        case 4: return Json::UInt64(18'000'000'000'000'000'000u);
        case 5: return 2.5;
        case 6: return Json::Value(Json::arrayValue);
        case 7: return Json::Value(Json::objectValue);
        default: return true;
    }
}

// A member of `value` or of a nested object or array, chosen at random; null for none.
Json::Value* randomMember(Json::Value& value, std::mt19937& random) {
    // Walks down from the root, taking a random child at each level and stopping there with a
    // chance of one half. In the level-score seed the walk can end at "scores", at one of its
    // entries or at the "score" inside an entry.
    Json::Value* at = &value;
    while ((at->isObject() || at->isArray()) && at->size() > 0) {
        Json::Value* child = nullptr;
        if (at->isObject()) {
            std::vector<std::string> names = at->getMemberNames();
            child = &(*at)[names[random() % names.size()]];
        } else {
            child = &(*at)[static_cast<Json::ArrayIndex>(random() % at->size())];
        }
        at = child;
        if (random() % 2) break;
    }
    // The walk has not moved only when the root is a plain value or an empty container.
    return at == &value ? nullptr : at;
}

// Applies one to three changes in a row: kind 0 overwrites a byte, 1 cuts the text, 2 drops a
// top-level member and 3 replaces a member at any depth. Kinds 2 and 3 need a text that still
// parses, so after a damaging step they may leave it as it is.
std::string mutate(std::string text, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 3);
    for (int step = 0; step < steps; ++step) {
        Json::Value root;
        const unsigned kind = random() % 4;
        if (kind == 0 && !text.empty()) {
            text[random() % text.size()] = static_cast<char>(random() % 256);
        } else if (kind == 1 && !text.empty()) {
            // The remainder is below the size, so the text gets at least one byte shorter and can
            // become empty.
            text.resize(random() % text.size());
        } else if (frame::json::parse(text, root) && root.isObject() && root.size() > 0) {
            if (kind == 2) {
                std::vector<std::string> names = root.getMemberNames();
                root.removeMember(names[random() % names.size()]);
            } else if (Json::Value* member = randomMember(root, random)) {
                *member = randomValue(random);
            }
            text = frame::json::toStyledText(root);
        }
    }
    return text;
}

// How many texts each reader accepted; without these counts, readers that refused everything would
// pass the sweep.
struct ReadCounts {
    int support = 0, levelScore = 0, message = 0;
};

// The count goes out by reference because the ASSERT macros can be used only in a function
// returning void.
void expectSupportInRange(const std::string& text, int& read) {
    std::unique_ptr<BZSupportGameInfo> info = BZSupportGameInfo::createFromJSON(text, NOW);
    // Refusing a damaged text is a valid result; the rules below bind only a record that was read.
    if (!info) return;
    ++read;
    ASSERT_GE(info->getLive(), 0);
    ASSERT_LE(info->getLive(), 5);
    // Five lives go with no lost-life time, and fewer need one that is above zero and at most 900
    // s ahead. With NOW at 1,700,000,000 the latest time accepted is 1,700,000,900.
    if (info->getLive() == 5) {
        ASSERT_EQ(info->getLostLiveTime(), 0);
    } else {
        ASSERT_GT(info->getLostLiveTime(), 0);
        ASSERT_LE(info->getLostLiveTime(), NOW + 900);
    }
    for (int entry : info->getListSupport()) ASSERT_GE(entry, -1);
    // The record is compared with its own second reading and not with the mutated text, since the
    // reader may have corrected values on the way in.
    std::unique_ptr<BZSupportGameInfo> again =
        BZSupportGameInfo::createFromJSON(info->toJSONString(), NOW);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->toJSONString(), info->toJSONString());
}

void expectLevelScoreInRange(const std::string& text, int& read) {
    BZLevelScore* score = BZLevelScore::createFromJSON(text.c_str());
    if (!score) return;
    ++read;
    // An entry takes at least one character of the text, so a longer list would mean entries that
    // were never stored.
    ASSERT_LE(score->getListScores().size(), text.size());
    BZLevelScore* again = BZLevelScore::createFromJSON(score->toJSONString().c_str());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->toJSONString(), score->toJSONString());
}

void expectMessageInRange(const std::string& text, int& read) {
    MessageInfo* message = MessageInfo::createFromJSON(text.c_str());
    if (!message) return;
    ++read;
    ASSERT_FALSE(message->getRequestId().empty());
    MessageInfo* again = MessageInfo::createFromJSON(message->toJSONString().c_str());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->toJSONString(), message->toJSONString());
}

TEST(StoredRecordSweep, MutatedRecordsReadInRangeOrNotAtAll) {
    progresstest::ManualTime time;
    storagetest::CapturedLog quiet;
    // A new seed each run covers new mutations; it is printed and traced so that a failing run can
    // be repeated by putting the number here.
    const unsigned seed = std::random_device()();
    std::printf("StoredRecordSweep: seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ReadCounts read;
    for (int n = 0; n < 10000; ++n) {
        const std::string text = mutate(SEEDS[n % 3], random);
        SCOPED_TRACE(text);
        // Every reader sees every kind of record.
        expectSupportInRange(text, read.support);
        expectLevelScoreInRange(text, read.levelScore);
        expectMessageInRange(text, read.message);
        // A fatal failure inside a helper ends only that helper, so the loop has to stop itself or
        // it would go on through the remaining texts.
        if (HasFatalFailure()) return;
        // The pool is emptied every 500 rounds so that the records of 10,000 texts do not pile up
        // until the end.
        if (n % 500 == 0) engine::AutoreleasePool::instance().drain();
    }
    engine::AutoreleasePool::instance().drain();
    std::printf("StoredRecordSweep: read %d lives, %d level-score and %d message records\n",
                read.support, read.levelScore, read.message);
    // Most mutations keep a readable record, so the range checks saw many of each kind.
    EXPECT_GT(read.support, 500);
    // Each seed starts about 3,333 of the texts, so more than 500 reads is a low bar that still
    // shows up a reader refusing nearly everything.
    EXPECT_GT(read.levelScore, 500);
    EXPECT_GT(read.message, 500);
}

}  // namespace
}  // namespace Buzzaria
