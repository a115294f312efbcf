#pragma once
// A typed key-value store kept as a JSON object in the writable folder.
#include <json/json.h>

#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the instance without flushing; the next getInstance() loads from disk again.
    static void destroyInstance();

    // A missing key, or a value of another type, returns defaultValue. Floats and doubles
    // share one type (a JSON real number); an integer is not read as a real.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // Values are visible at once and reach the disk on flush().
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every value atomically; false when the file did not reach the disk, in which case
    // the previous file stays. A failure is logged once, until a flush succeeds again.
    bool flush();

    // Uses fullPath (empty: <writable path>/UserDefault.json) and loads it now, dropping
    // values not flushed.
    void setFilePath(const std::string& fullPath);
    // The file in use; resolved on first use.
    std::string getFilePath();

private:
    UserDefault() = default;
    void ensureLoaded();
    void load();
    const Json::Value* find(const std::string& key);

    std::string _filePath;
    Json::Value _values{Json::objectValue};
    bool _loaded = false;
    bool _isFailureReported = false;
};

}  // namespace engine
