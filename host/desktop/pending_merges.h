#pragma once
// Play data the saga account has not merged yet, oldest first, kept in one file of the data
// folder (a JSON array of the play-data texts, rewritten atomically at every change) so that a
// pass survives a quit or a kill until the server has it. A file that does not parse is set
// aside (logged) and begun afresh.
#include <string>
#include <vector>

namespace desktop {

class PendingMerges {
public:
    static constexpr const char* FILE_NAME = "pending-merges.json";

    // Reads `folder` + FILE_NAME (`folder` ends with '/').
    explicit PendingMerges(std::string folder);

    // Keeps `playData`; false when it could not be written (it is still kept for this run and
    // written with the next change).
    bool add(const std::string& playData);
    bool empty() const { return _texts.empty(); }
    const std::string& first() const { return _texts.front(); }
    // Forgets the oldest (it was merged, or refused for good).
    bool removeFirst();

private:
    bool write() const;

    std::string _path;
    std::vector<std::string> _texts;
};

}  // namespace desktop
