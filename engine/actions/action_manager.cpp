/*
 * Keeps the running actions in one vector, in start order, and steps them once per frame. Removal
 * has two phases: markRemoved() flags and stops an entry, and compact() later erases it and drops
 * the references that addAction() took. The removal methods leave compaction to the end of
 * update() while a pass is running, so indices stay valid when callbacks add or remove actions.
 * Pausing is kept apart from the entries, as a set of nodes that update() skips.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    if (paused) _paused.insert(target);
    // The entry goes in before startWithTarget() runs, so code reached from there already finds
    // the action running and can remove it.
    _entries.push_back({action, target, false});
    ++_running;
    action->startWithTarget(target);
}

// Repeated calls do nothing: the flag is set before stop(), so _running drops once per entry even
// if stop() removes the same action again. stop() is also the last use of `entry`, because an
// action added from it can move the vector's storage.
void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    --_running;
    _needsCompaction = true;
    // The target and action stay referenced until compact(), so a callback that stops its own
    // action keeps running on live objects.
    if (entry.action->getTarget()) entry.action->stop();
}

void ActionManager::removeAllActions() {
    // The size is read again each round, so actions added by a stop() in this loop are removed as
    // well.
    for (std::size_t i = 0; i < _entries.size(); ++i) markRemoved(_entries[i]);
    if (!_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].target == target) markRemoved(_entries[i]);
    }
    // Forgets the pause even when no action was found, so later actions on this node run unless
    // they are added as paused.
    _paused.erase(target);
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // During a pass a flagged entry of the same action may still sit ahead of a live one, so
        // flagged entries are passed over.
        if (_entries[i].action == action && !_entries[i].removed) {
            markRemoved(_entries[i]);
            break;
        }
    }
    if (!_updating) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            markRemoved(entry);
            break;
        }
    }
    if (!_updating) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            markRemoved(entry);
        }
    }
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : _entries) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            return entry.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

// Needs no scan: addAction() and markRemoved() keep the counter in step with the unflagged
// entries.
std::size_t ActionManager::getNumberOfRunningActions() const { return _running; }

bool ActionManager::isRunning(const Action* action) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return !e.removed && e.action == action; });
}

// The set stores the bare pointer and takes no reference to the node.
void ActionManager::pauseTarget(const Node* target) { _paused.insert(target); }

void ActionManager::resumeTarget(const Node* target) { _paused.erase(target); }

bool ActionManager::isTargetPaused(const Node* target) const { return _paused.count(target) != 0; }

void ActionManager::update(float dt) {
    _updating = true;
    const std::size_t count = _entries.size();
    const bool anyPaused = !_paused.empty();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access: callbacks may append entries and reallocate the vector.
        if (_entries[i].removed) continue;
        if (anyPaused && _paused.count(_entries[i].target)) continue;
        // The pointer is kept in a local because step() may move the vector. The entry's reference
        // keeps the action alive even if step() removes it.
        Action* action = _entries[i].action;
        action->step(dt);
        if (!_entries[i].removed && action->isDone()) markRemoved(_entries[i]);
    }
    _updating = false;
    compact();
}

void ActionManager::compact() {
    if (!_needsCompaction) return;
    // Cleared before anything is released, since a destructor running below may flag more entries
    // and start a compaction of its own.
    _needsCompaction = false;
    std::vector<Entry> removed;
    // The stable form keeps the start order: A, B (flagged), C becomes A, C, with B in the tail.
    auto split = std::stable_partition(_entries.begin(), _entries.end(),
                                       [](const Entry& e) { return !e.removed; });
    removed.assign(split, _entries.end());
    _entries.erase(split, _entries.end());
    // Releasing may destroy nodes whose destructors call back into this manager.
    for (const Entry& entry : removed) {
        entry.action->release();
        entry.target->release();
    }
}

}  // namespace engine
