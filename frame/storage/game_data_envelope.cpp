/*
 * Wraps a saved value with its device id and verification text, encrypts the result, and undoes
 * this on reading. Reading goes through decryption, parsing, the single saved member and the
 * binding check, and any failure logs a line and returns an empty vector. Save and load need the
 * same binding, so a changed device id or key makes older saves unreadable.
 */
#include "frame/storage/game_data_envelope.h"

#include "engine/base/log.h"
#include "frame/storage/blowfish.h"
#include "frame/storage/json_access.h"

namespace frame {

std::string buildGameDataEnvelope(const std::string& key, const Json::Value& value,
                                  const std::string& deviceId, const std::string& verify) {
    Json::Value envelope(Json::objectValue);
    envelope["deviceId"] = deviceId;
    envelope["verify"] = verify;
    envelope["key"] = key;
    // The value goes in as it is; to be readable later it must already be an object with one
    // member.
    envelope["savedData"] = value;
    return json::toStyledText(envelope);
}

std::string encryptGameDataEnvelope(const std::string& key, const Json::Value& value,
                                    const EnvelopeBinding& binding) {
    if (value.isNull()) return {};
    return blowfishEncryptToBase64(
        buildGameDataEnvelope(key, value, binding.deviceId, binding.verify), binding.blowFishKey);
}

std::vector<std::string> readGameDataEnvelope(const std::string& text,
                                              const EnvelopeBinding& binding) {
    if (text.empty()) return {};
    std::string plain = blowfishDecryptFromBase64(text, binding.blowFishKey);
    // A wrong key often gets past this test, because deciphered bytes without valid padding are
    // kept; parsing then has to refuse them.
    if (plain.empty()) {
        engine::log("GameDataEnvelope::read: the text does not decrypt");
        return {};
    }
    Json::Value envelope;
    if (!json::parse(plain, envelope)) {
        engine::log("GameDataEnvelope::read: the decrypted text is not JSON");
        return {};
    }
    std::string deviceId = json::getString(envelope, "deviceId");
    std::string verify = json::getString(envelope, "verify");
    std::string name;
    // The returned name comes from the saved member itself, not from the envelope's "key".
    const Json::Value* member = json::soleMember(json::getObject(envelope, "savedData"), name);
    if (!member) {
        engine::log("GameDataEnvelope::read: the saved data is not one member");
        return {};
    }
    // Stays empty for other types, such as a number or an array, which the last check then
    // refuses.
    std::string value;
    if (member->isString())
        value = member->asString();
    else if (member->isObject())
        value = json::toStyledText(*member);
    if (deviceId != binding.deviceId || verify != binding.verify) {
        engine::log("GameDataEnvelope::read: the save belongs to another device or version");
        return {};
    }
    if (value.empty()) {
        engine::log("GameDataEnvelope::read: the saved member holds no text or object");
        return {};
    }
    return {name, value};
}

}  // namespace frame
