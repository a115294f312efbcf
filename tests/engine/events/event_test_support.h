#pragma once
// Shared pieces of the event tests: a journal of callbacks and recording touch listeners.
#include <string>
#include <vector>

#include "engine/events/event_listener_touch_one_by_one.h"

namespace engine::test_support {

// Callback names in call order, read back as one line ("a:began b:began").
struct Journal {
    std::vector<std::string> entries;

    void add(const std::string& entry) { entries.push_back(entry); }
    std::string str() const {
        std::string out;
        for (const std::string& entry : entries) out += (out.empty() ? "" : " ") + entry;
        return out;
    }
    // The entries since the last call.
    std::string take() {
        std::string out = str();
        entries.clear();
        return out;
    }
};

// A touch listener that records every phase as "name:phase" and answers `claims` to Began.
inline EventListenerTouchOneByOne* recordingTouchListener(Journal& journal,
                                                          const std::string& name,
                                                          bool claims = false,
                                                          bool swallows = false) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    listener->onTouchBegan = [&journal, name, claims](Touch*, Event*) {
        journal.add(name + ":began");
        return claims;
    };
    listener->onTouchMoved = [&journal, name](Touch*, Event*) { journal.add(name + ":moved"); };
    listener->onTouchEnded = [&journal, name](Touch*, Event*) { journal.add(name + ":ended"); };
    listener->onTouchCancelled = [&journal, name](Touch*, Event*) {
        journal.add(name + ":cancelled");
    };
    return listener;
}

}  // namespace engine::test_support
