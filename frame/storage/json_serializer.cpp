/*
 * Bridges records and JSON text: the record fills or reads a Json::Value tree, and the frame::json
 * helpers convert that tree to or from text.
 */
#include "frame/storage/json_serializer.h"

#include "frame/storage/json_access.h"

bool CJsonSerializer::Serialize(IJsonSerializable* record, std::string& out) {
    if (!record) return false;
    Json::Value root;
    record->Serialize(root);
    out = frame::json::toStyledText(root);
    return true;
}

bool CJsonSerializer::Deserialize(IJsonSerializable* record, const std::string& text) {
    if (!record) return false;
    Json::Value root;
    if (!frame::json::parse(text, root)) return false;
    record->Deserialize(root);
    return true;
}
