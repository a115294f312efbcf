#pragma once
// The encrypted, device-bound envelope in which the classic game keeps its saves:
//   { "deviceId": ..., "key": <storage key>, "savedData": { <storage key>: <string or object> },
//     "verify": <verification text> }
// written as styled JSON text, encrypted with Blowfish and carried as Base64.
//
// The classic helper's saveEncryptedJsonValue / getDecryptedJsonValue are these functions
// with the binding filled in from the installed device information and the settings. They
// take the binding as an argument so that they stay free of the host bridge and can be
// tested and fuzzed on their own.
#include <json/json.h>

#include <string>
#include <vector>

namespace frame {

struct EnvelopeBinding {
    // The device id of the installed device information; empty before it has arrived.
    std::string deviceId;
    // The classic verification text.
    std::string verify;
    // The classic envelopes' Blowfish key (its two pieces joined).
    std::string blowFishKey;
};

// The envelope of `value` saved under `key`, as styled JSON text.
std::string buildGameDataEnvelope(const std::string& key, const Json::Value& value,
                                  const std::string& deviceId, const std::string& verify);

// The envelope encrypted to Base64; the empty text (which erases the save) for a null value.
std::string encryptGameDataEnvelope(const std::string& key, const Json::Value& value,
                                    const EnvelopeBinding& binding);

// Nothing, or exactly two texts: the saved member's name and its value text (the string
// itself, or the object's styled JSON text). Nothing unless the text decrypts to a JSON
// envelope whose "deviceId" and "verify" match the binding and whose "savedData" is an object
// with exactly one member holding a non-empty string or an object.
std::vector<std::string> readGameDataEnvelope(const std::string& text,
                                              const EnvelopeBinding& binding);

}  // namespace frame
