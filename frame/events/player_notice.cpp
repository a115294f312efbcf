/*
 * Holds texts in one process-wide list until a screen takes them all; a text is refused only while
 * an equal one waits, so it can be given again after that.
 */
#include "frame/events/player_notice.h"

#include <algorithm>

namespace frame {
namespace {

std::vector<std::string>& notices() {
    static std::vector<std::string> waiting;
    return waiting;
}

}  // namespace

void tellPlayerOnNextScreen(const std::string& text) {
    std::vector<std::string>& waiting = notices();
    if (std::find(waiting.begin(), waiting.end(), text) == waiting.end()) waiting.push_back(text);
}

std::vector<std::string> takePlayerNotices() {
    std::vector<std::string> taken = std::move(notices());
    notices().clear();
    return taken;
}

}  // namespace frame
