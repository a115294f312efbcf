#pragma once
// The secrets and addresses the game is built with, read once at start from the settings file
// (settings.json in the asset folder, copied there by the build from the file it was
// configured with). Values are never logged.
#include <string>

class AppSettings {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    // Reads settings from JSON text; `source` names the text in log lines. False when the text
    // is not a JSON object or a member is missing, not a string or breaks its rule: each such
    // problem logs one line naming the member and the rule, and leaves that member empty.
    bool loadFromText(const std::string& text, const std::string& source = "settings text");
    // Reads a file through the file search (a relative name) or an absolute path; a missing
    // or empty file logs one line naming it.
    bool loadFromFile(const std::string& path);

    // The two pieces of the classic envelopes' Blowfish key, joined by the classic helper.
    const std::string& getBlowFishPassKey1() const { return blowFishPassKey1; }
    const std::string& getBlowFishPassKey2() const { return blowFishPassKey2; }
    // The Blowfish key used when a caller passes none: 32 ASCII characters.
    const std::string& getDefaultBlowFishKey() const { return defaultBlowFishKey; }
    // The classic envelopes' verification text.
    const std::string& getVerifyKey() const { return verifyKey; }
    // The request checksum salt: 12 ASCII characters.
    const std::string& getCheckSumSalt() const { return checkSumSalt; }
    // The classic picture scrambling key pieces; joined they are 1 to 64 characters.
    const std::string& getEncryptKey1() const { return encryptKey1; }
    const std::string& getEncryptKey2() const { return encryptKey2; }
    // The saga sheet scrambling key pieces.
    const std::string& getBuzzariaEncryptKey1() const { return buzzariaEncryptKey1; }
    const std::string& getBuzzariaEncryptKey2() const { return buzzariaEncryptKey2; }
    // The cloud-function service's base address ("https://...", no trailing '/').
    const std::string& getApiBaseUrl() const { return apiBaseUrl; }
    const std::string& getDefaultFanPageId() const { return defaultFanPageId; }
    const std::string& getStorePageUrl() const { return storePageUrl; }

    // The settings in force; every value empty until some are installed.
    static const AppSettings& current();
    // Makes `settings` the ones in force and hands the classic picture key pieces to
    // GameUtils::ENCRYPT_KEY_1 / ENCRYPT_KEY_2.
    static void install(const AppSettings& settings);
    // At start: reads FILE_NAME through the file search and installs what was read, complete
    // or not. False when the file is missing or incomplete (logged).
    static bool installFromResources();

private:
    std::string blowFishPassKey1;
    std::string blowFishPassKey2;
    std::string defaultBlowFishKey;
    std::string verifyKey;
    std::string checkSumSalt;
    std::string encryptKey1;
    std::string encryptKey2;
    std::string buzzariaEncryptKey1;
    std::string buzzariaEncryptKey2;
    std::string apiBaseUrl;
    std::string defaultFanPageId;
    std::string storePageUrl;
};
