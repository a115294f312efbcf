#pragma once
// Records that travel as JSON, and the converter between records and JSON text.
#include <json/json.h>

#include <string>

class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    // Writes the record's fields into `root`.
    virtual void Serialize(Json::Value& root) = 0;
    // Reads the fields from `root`, taking a default for every missing or wrongly typed member.
    virtual void Deserialize(Json::Value& root) = 0;
};

class CJsonSerializer {
public:
    CJsonSerializer() = delete;

    // False for a null record; otherwise the record written as styled JSON text into `out`.
    static bool Serialize(IJsonSerializable* record, std::string& out);
    // False for a null record or a text that does not parse (comments are allowed), which
    // leaves the record untouched; otherwise the record reads the parsed value.
    static bool Deserialize(IJsonSerializable* record, const std::string& text);
};
