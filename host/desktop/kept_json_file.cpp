/*
 * Reads and writes small JSON files so that the caller of a read always gets a value of the type
 * it asked for. A file that is present but unusable is moved aside before the empty value is
 * returned, which keeps its content out of the way of the next write.
 */
#include "host/desktop/kept_json_file.h"

#include <filesystem>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/stored_file.h"
#include "frame/storage/json_access.h"

namespace desktop {

Json::Value readKeptJsonFile(const std::string& path, const std::string& name,
                             Json::ValueType type) {
    engine::StoredFile file = engine::readStoredFile(path);
    Json::Value value;
    if (file.isAbsent()) return Json::Value(type);
    // Valid JSON of another type is refused too: an array where an object is expected is set aside
    // like broken text.
    if (file.isRead() && frame::json::parse(file.text, value) && value.type() == type) return value;
    std::string error;
    const auto now = static_cast<std::int64_t>(engine::Clocks::wall().nowSeconds());
    const std::string aside = engine::setFileAside(path, now, &error);
    // A file that was read but refused has no reason of its own, so one is supplied here.
    const std::string reason = file.isRead() ? "it does not parse" : file.reason;
    if (aside.empty()) {
        engine::log("DesktopHost: cannot read %s (%s) nor set it aside (%s); remove it",
                    name.c_str(), reason.c_str(), error.c_str());
    } else {
        engine::log("DesktopHost: cannot read %s (%s); it is kept as %s and a new one is begun",
                    name.c_str(), reason.c_str(), std::filesystem::path(aside).filename().c_str());
    }
    return Json::Value(type);
}

bool writeKeptJsonFile(const std::string& path, const std::string& name, const Json::Value& value) {
    std::string error;
    if (engine::FileUtils::getInstance()->writeFileAtomically(
            path, frame::json::toStyledText(value), &error))
        return true;
    engine::log("DesktopHost: cannot write %s: %s", name.c_str(), error.c_str());
    return false;
}

}  // namespace desktop
