/*
 * Keeps a queue of play-data texts in memory and mirrors it to a JSON array on disk. The
 * constructor reads the array in file order, add appends at the back, removeFirst takes from the
 * front, and both rewrite the whole list.
 */
#include "host/desktop/pending_merges.h"

#include <json/json.h>

#include "engine/base/log.h"
#include "host/desktop/kept_json_file.h"

namespace desktop {

PendingMerges::PendingMerges(std::string folder) : _path(std::move(folder) + FILE_NAME) {
    for (const Json::Value& entry : readKeptJsonFile(_path, FILE_NAME, Json::arrayValue)) {
        if (entry.isString()) {
            _texts.push_back(entry.asString());
        } else {
            engine::log("DesktopHost: %s holds an entry that is not play data; it is dropped",
                        FILE_NAME);
        }
    }
}

bool PendingMerges::add(const std::string& playData) {
    _texts.push_back(playData);
    return write();
}

bool PendingMerges::removeFirst() {
    // An empty queue counts as success and leaves the file untouched.
    if (_texts.empty()) return true;
    _texts.erase(_texts.begin());
    return write();
}

bool PendingMerges::write() const {
    Json::Value list(Json::arrayValue);
    for (const std::string& text : _texts) list.append(text);
    return writeKeptJsonFile(_path, FILE_NAME, list);
}

}  // namespace desktop
