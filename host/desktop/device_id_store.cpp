/*
 * Settles on one device id from two files. Each file is read into a Copy that records its state
 * and, if it holds one, its id; loadDeviceId then works down from two ids, through one, to none.
 * Only a file found absent is ever written, so a damaged one stays for the user to mend, and the
 * log lines say which copy was used and why.
 */
#include "host/desktop/device_id_store.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/stored_file.h"

namespace desktop {
namespace {

// The path and name are references into the caller's DeviceIdCopies, so a Copy must not outlive
// it.
struct Copy {
    const std::string& path;
    const std::string& name;
    engine::StoredFile file;
    std::optional<std::string> id;  // when it holds one
};

Copy readCopy(const std::string& path, const std::string& name) {
    Copy copy{path, name, engine::readStoredFile(path), std::nullopt};
    if (copy.file.isRead()) {
        std::string id = copy.file.text;
        // Whitespace goes from the middle as well as the ends: "ab c\n" is read as "abc". This
        // also takes off the newline that writeIfMissing adds.
        id.erase(std::remove_if(id.begin(), id.end(),
                                [](unsigned char c) { return std::isspace(c); }),
                 id.end());
        if (!id.empty()) {
            copy.id = id;
        } else {
            // A blank file counts as damaged, not absent, so writeIfMissing leaves it alone and
            // the log has a reason to show.
            copy.file.state = engine::StoredFile::State::Unreadable;
            copy.file.reason = "the file holds no id";
        }
    }
    return copy;
}

void writeIfMissing(const Copy& copy, const std::string& id) {
    if (!copy.file.isAbsent()) return;
    std::string error;
    if (!engine::FileUtils::getInstance()->writeFileAtomically(copy.path, id + "\n", &error))
        engine::log("DesktopHost: cannot write %s (%s); the device id is kept in one copy only",
                    copy.name.c_str(), error.c_str());
}

void logDamaged(const Copy& copy, const Copy& other) {
    if (!copy.file.isUnreadable()) return;
    engine::log("DesktopHost: cannot read %s (%s); it is kept as it is and %s is used; remove "
                "it to have it written again",
                copy.name.c_str(), copy.file.reason.c_str(), other.name.c_str());
}

}  // namespace

std::string loadDeviceId(const DeviceIdCopies& copies,
                         const std::function<bool(const std::string& id)>& savesDecodeWith,
                         const std::function<std::string()>& makeId) {
    Copy first = readCopy(copies.first, copies.firstName);
    Copy second = readCopy(copies.second, copies.secondName);
    if (first.id && second.id) {
        if (*first.id == *second.id) return *first.id;
        // The second copy needs both halves: the first id fails on the saves and the second
        // decodes them. If both or neither decode, the first stays.
        const bool secondWins = !savesDecodeWith(*first.id) && savesDecodeWith(*second.id);
        const Copy& chosen = secondWins ? second : first;
        engine::log("DesktopHost: %s and %s hold different device ids; %s is used, since %s; "
                    "both files are kept",
                    first.name.c_str(), second.name.c_str(), chosen.name.c_str(),
                    secondWins ? "the saves are bound to it" : "it is the first copy");
        return *chosen.id;
    }
    if (first.id || second.id) {
        const Copy& good = first.id ? first : second;
        const Copy& other = first.id ? second : first;
        logDamaged(other, good);
        writeIfMissing(other, *good.id);
        return *good.id;
    }
    const std::string id = makeId();
    writeIfMissing(first, id);
    writeIfMissing(second, id);
    // With neither file there before, no older id is lost and nothing needs logging. Past this
    // line at least one copy is damaged.
    if (first.file.isAbsent() && second.file.isAbsent()) return id;
    engine::log("DesktopHost: the device id cannot be read (%s: %s; %s: %s); the damaged files "
                "are kept and a new id is used, so the saves bound to the old one are not "
                "read; mend %s to get them back",
                first.name.c_str(), first.file.isAbsent() ? "missing" : first.file.reason.c_str(),
                second.name.c_str(),
                second.file.isAbsent() ? "missing" : second.file.reason.c_str(),
                first.name.c_str());
    return id;
}

}  // namespace desktop
