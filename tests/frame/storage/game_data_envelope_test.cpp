/*
 * Checks the encrypted envelope around one saved member: buildGameDataEnvelope writes it as JSON,
 * encryptGameDataEnvelope also enciphers it, and readGameDataEnvelope gives back the name and the
 * value, or an empty vector when it refuses the text. Good envelopes go through both library
 * directions. For the rejections a good envelope is changed as JSON and enciphered again with the
 * right key, so that the damage gets past decryption to the check it is meant for.
 */
#include "frame/storage/game_data_envelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/storage/blowfish.h"
#include "frame/storage/json_access.h"
#include "tests/frame/storage/settings_support.h"

namespace {

using frame::EnvelopeBinding;

// In order the device id, the verification text and the key. It has to stand above
// encryptEnvelope, whose default argument names it.
const EnvelopeBinding BINDING{"device-1", "verify-text", "classic-key"};

// Makes the shape the reader accepts as savedData: an object with a single member, whose name is
// the key of the save.
Json::Value oneMember(const std::string& name, const Json::Value& value) {
    Json::Value saved(Json::objectValue);
    saved[name] = value;
    return saved;
}

// An envelope written by hand, so that each member can be broken.
std::string encryptEnvelope(const Json::Value& envelope,
                            const std::string& key = BINDING.blowFishKey) {
    return frame::blowfishEncryptToBase64(frame::json::toStyledText(envelope), key);
}

// Parses what the real writer produces, so a change of the written format reaches the rejection
// cases too. EXPECT is used because ASSERT works only in functions that return void.
Json::Value goodEnvelope() {
    Json::Value envelope;
    EXPECT_TRUE(frame::json::parse(frame::buildGameDataEnvelope("coin", oneMember("coin", "125"),
                                                                BINDING.deviceId, BINDING.verify),
                                   envelope));
    return envelope;
}

TEST(GameDataEnvelope, WrittenEnvelopeHasItsFourMembers) {
    Json::Value envelope = goodEnvelope();
    ASSERT_TRUE(envelope.isObject());
    // getMemberNames gives the names sorted, so this list says nothing about the order of writing.
    EXPECT_EQ(envelope.getMemberNames(),
              (std::vector<std::string>{"deviceId", "key", "savedData", "verify"}));
    EXPECT_EQ(envelope["deviceId"].asString(), "device-1");
    EXPECT_EQ(envelope["verify"].asString(), "verify-text");
    EXPECT_EQ(envelope["key"].asString(), "coin");
    EXPECT_EQ(envelope["savedData"]["coin"].asString(), "125");
}

TEST(GameDataEnvelope, RoundTripOfStringAndObject) {
    std::string text = frame::encryptGameDataEnvelope("coin", oneMember("coin", "125"), BINDING);
    EXPECT_EQ(frame::readGameDataEnvelope(text, BINDING),
              (std::vector<std::string>{"coin", "125"}));

    // The reader returns strings only, so an object comes back as its styled JSON text, while a
    // string comes back as it was.
    Json::Value game(Json::objectValue);
    game["score"] = 1200;
    game["board"] = Json::Value(Json::arrayValue);
    game["board"].append(3);
    text = frame::encryptGameDataEnvelope("classic", oneMember("classic", game), BINDING);
    std::vector<std::string> read = frame::readGameDataEnvelope(text, BINDING);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], "classic");
    EXPECT_EQ(read[1], frame::json::toStyledText(game));
}

// The result is an empty text and not an envelope that holds null. Read back, an empty text gives
// an empty vector.
TEST(GameDataEnvelope, NullValueErasesTheSave) {
    EXPECT_EQ(frame::encryptGameDataEnvelope("coin", Json::Value(), BINDING), "");
}

TEST(GameDataEnvelope, DevelopmentSettingsBindARealSave) {
    storagetest::InstalledSettings installed;
    const AppSettings& settings = AppSettings::current();
    // The key is the two pass keys joined in this order. The device id is empty, so writer and
    // reader must also agree on an envelope for no device.
    EnvelopeBinding binding{"", settings.getVerifyKey(),
                            settings.getBlowFishPassKey1() + settings.getBlowFishPassKey2()};
    std::string text = frame::encryptGameDataEnvelope("coin", oneMember("coin", "7"), binding);
    EXPECT_EQ(frame::readGameDataEnvelope(text, binding), (std::vector<std::string>{"coin", "7"}));
}

TEST(GameDataEnvelope, Rejections) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Starts from a fresh good envelope on each call, so one case never carries the damage of
    // another.
    auto with = [](const char* member, const Json::Value& value) {
        Json::Value envelope = goodEnvelope();
        envelope[member] = value;
        return encryptEnvelope(envelope);
    };
    auto without = [](const char* member) {
        Json::Value envelope = goodEnvelope();
        envelope.removeMember(member);
        return encryptEnvelope(envelope);
    };
    // An array of one element also has a size of one, so a check of the size alone would let it
    // through as savedData.
    Json::Value arrayOfOne(Json::arrayValue);
    arrayOfOne.append("125");
    Json::Value two = oneMember("coin", "125");
    two["other"] = "1";
    // The type of the value counts: "125" is accepted as a string but refused as a number.
    // "coin=125" and "[1, 2]" are enciphered with the right key, so they fail as JSON and not at
    // decryption.
    const Case cases[] = {
        {"another device", with("deviceId", "device-2")},
        {"no device id while one is installed", without("deviceId")},
        {"another verification text", with("verify", "other")},
        {"a number verification text", with("verify", 5)},
        {"two members in savedData", with("savedData", two)},
        {"a number member", with("savedData", oneMember("coin", 125))},
        {"an empty string member", with("savedData", oneMember("coin", ""))},
        {"an array member", with("savedData", oneMember("coin", Json::Value(Json::arrayValue)))},
        {"savedData an array of one", with("savedData", arrayOfOne)},
        {"no savedData", without("savedData")},
        {"empty text", ""},
        {"not Base64", "{\"deviceId\": \"device-1\"}"},
        {"not JSON", frame::blowfishEncryptToBase64("coin=125", BINDING.blowFishKey)},
        {"a JSON array", frame::blowfishEncryptToBase64("[1, 2]", BINDING.blowFishKey)},
        {"another key", encryptEnvelope(goodEnvelope(), "other key")},
    };
    // Starts after the cases are built, so it holds only what is logged while reading.
    storagetest::CapturedLog log;
    for (const Case& c : cases)
        EXPECT_TRUE(frame::readGameDataEnvelope(c.text, BINDING).empty()) << c.what;
    // The accepted form for contrast.
    EXPECT_EQ(frame::readGameDataEnvelope(encryptEnvelope(goodEnvelope()), BINDING).size(), 2u);
    // A refusal may be logged, but without the saved value or the verification text. The value 125
    // occurs in many of the cases, so a leaked one would show up here.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("125"), std::string::npos) << line;
        EXPECT_EQ(line.find(BINDING.verify), std::string::npos) << line;
    }
}

// A missing id and an empty one count as equal. The same envelope is refused in Rejections, where
// the binding has an id.
TEST(GameDataEnvelope, EnvelopeWithoutDeviceIdMatchesAnEmptyDeviceId) {
    EnvelopeBinding noDevice{"", BINDING.verify, BINDING.blowFishKey};
    Json::Value envelope = goodEnvelope();
    envelope.removeMember("deviceId");
    EXPECT_EQ(frame::readGameDataEnvelope(encryptEnvelope(envelope), noDevice).size(), 2u);
}

}  // namespace
