/*
 * Moves a single track through time and records what happened for the caller to collect. Entries
 * come in through setAnimation or addAnimation, and update starts them, advances them and hands
 * over between them. The caller then poses the skeleton from takePose and drains nextNotice. The
 * state owns one reference to the current entry and to each queued one, and every pending notice
 * holds another, so an entry outlives its own end until its notices are dealt with.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times add up in double precision; instants this close count as reached.
constexpr double EPSILON = 1e-6;

}  // namespace

// With a duration of 2, a track time of 5 and 2 passes done, the result is 1. The clamp matters
// because a pass may complete up to EPSILON early, which would make the difference slightly
// negative.
float TrackEntry::getAnimationTime() const {
    if (_duration <= 0) return 0;
    if (_finished) return _duration;
    double local = _trackTime - static_cast<double>(_passes) * _duration;
    return static_cast<float>(std::clamp(local, 0.0, static_cast<double>(_duration)));
}

AnimationState::~AnimationState() {
    if (_current) _current->release();
    for (TrackEntry* entry : _queue) entry->release();
    // Notices before _nextNotice were handed out, and their references now belong to the receiver.
    for (std::size_t i = _nextNotice; i < _notices.size(); ++i) _notices[i].entry->release();
}

// The new entry's initial reference is the one end() gives up later. The clip is only pointed to,
// so it must outlive the entry and any notice carrying one of its events.
TrackEntry* AnimationState::makeEntry(const SkeletonClip* animation, bool loop, float delay) {
    auto* entry = new TrackEntry();
    entry->_animation = animation;
    entry->_name = animation->name;
    entry->_duration = animation->duration;
    entry->_loop = loop;
    entry->_delay = delay;
    return entry;
}

void AnimationState::notify(NoticeType type, TrackEntry* entry, const AnimationEvent* event) {
    entry->retain();
    _notices.push_back({type, entry, event});
}

void AnimationState::begin(TrackEntry* entry) {
    entry->_started = true;
    _entryStarted = true;
    notify(NoticeType::Start, entry);
}

void AnimationState::end(TrackEntry* entry) {
    // An entry that never started leaves without a word.
    if (entry->_started) notify(NoticeType::End, entry);
    // Comes after the notice has taken its own reference, since this may be the last one
    // otherwise.
    entry->release();
}

TrackEntry* AnimationState::setAnimation(const SkeletonClip* animation, bool loop) {
    for (TrackEntry* queued : _queue) end(queued);
    _queue.clear();
    if (_current) end(_current);
    _current = makeEntry(animation, loop, 0);
    return _current;
}

TrackEntry* AnimationState::addAnimation(const SkeletonClip* animation, bool loop, float delay) {
    TrackEntry* entry = makeEntry(animation, loop, delay);
    if (!_current) {
        // There is no previous entry to measure from, so the delay becomes a countdown that update
        // runs down.
        entry->_wait = std::max(0.0f, delay);
        _current = entry;
        return entry;
    }
    _queue.push_back(entry);
    // Only the front of the queue has a valid _startAt; later entries get theirs when they reach
    // the front.
    if (_queue.size() == 1) scheduleNext();
    return entry;
}

// Works out when the first queued entry takes over from the current one.
void AnimationState::scheduleNext() {
    if (_queue.empty()) return;
    TrackEntry* next = _queue.front();
    const TrackEntry* current = _current;
    if (next->_delay > 0) {
        next->_startAt = next->_delay;
    } else if (current->_finished || current->_duration <= 0) {
        next->_startAt = current->_trackTime;
    } else {
        // The end of the pass in progress: with a duration of 2 and one pass done, the takeover is
        // at 4.
        next->_startAt = static_cast<double>(current->_passes + 1) * current->_duration;
    }
}

void AnimationState::clear() {
    for (TrackEntry* queued : _queue) end(queued);
    _queue.clear();
    if (_current) end(_current);
    // A pose already recorded but not yet taken can still be collected through takePose.
    _current = nullptr;
}

void AnimationState::update(double dt) {
    if (!_current) return;
    double remaining = std::max(0.0, dt);
    if (!_current->_started) {
        if (_current->_wait > remaining + EPSILON) {
            _current->_wait -= remaining;
            return;
        }
        // Time beyond the wait goes to the animation: a wait of 0.3 and a dt of 0.5 start it 0.2
        // in.
        remaining = std::max(0.0, remaining - _current->_wait);
        _current->_wait = 0;
        begin(_current);
    }
    while (true) {
        TrackEntry* entry = _current;
        TrackEntry* next = _queue.empty() ? nullptr : _queue.front();
        double target = entry->_trackTime + remaining;
        // Each handover splits the step. With the current entry at 1.75, a takeover at 2 and 0.5
        // remaining, the old entry advances to 2 and the next one receives 0.25. The loop repeats
        // because that remainder may reach yet another takeover.
        if (next && target + EPSILON >= next->_startAt) {
            // A short delay may name a moment already passed; the takeover then happens at the
            // present track time, as time never runs backwards.
            double to = std::max(next->_startAt, entry->_trackTime);
            advance(entry, to);
            remaining = std::max(0.0, target - to);
            _queue.erase(_queue.begin());
            // Follows advance so that the old entry's events and completions are noted before its
            // end, and its end before the next entry's start.
            end(entry);
            _current = next;
            begin(next);
            scheduleNext();
            continue;
        }
        advance(entry, target);
        // Must precede end(), which may free the entry. Only the entry current at the close of the
        // update is posed, not those passed through on the way.
        recordPose(entry);
        // A finished entry with another one queued stays current and holds its last pose until the
        // takeover.
        if (entry->_finished && _queue.empty()) {
            _current = nullptr;
            end(entry);
        }
        return;
    }
}

void AnimationState::advance(TrackEntry* entry, double to) {
    entry->_trackTime = std::max(entry->_trackTime, to);
    if (entry->_finished) return;
    double duration = entry->_duration;
    if (duration <= EPSILON) {
        // Everything happens at once: the keys, then one pass per update.
        fireEvents(entry, entry->_firedUpTo, duration);
        // Resetting to -1 lets a looping entry fire its keys again on the next update.
        entry->_firedUpTo = entry->_loop ? -1 : duration;
        ++entry->_passes;
        notify(NoticeType::Complete, entry);
        if (!entry->_loop) entry->_finished = true;
        return;
    }
    // One step may cross several passes: with a duration of 1 and a track time going from 0 to
    // 2.5, two passes complete and the third fires keys up to 0.5.
    double reach = entry->_trackTime + EPSILON;
    while (true) {
        double passStart = static_cast<double>(entry->_passes) * duration;
        bool passEnds = reach >= passStart + duration;
        double upTo = passEnds ? duration : reach - passStart;
        fireEvents(entry, entry->_firedUpTo, upTo);
        // Includes the EPSILON margin, so a key fired slightly early is not fired again by the
        // next step.
        entry->_firedUpTo = upTo;
        if (!passEnds) return;
        ++entry->_passes;
        notify(NoticeType::Complete, entry);
        if (!entry->_loop) {
            entry->_finished = true;
            return;
        }
        entry->_firedUpTo = -1;  // keys at time 0 belong to the next pass
    }
}

// Covers times after `from` up to and including `to`, so adjoining ranges never repeat a key.
// Starting from -1 takes in keys at time 0. The early exit relies on events being sorted by time.
void AnimationState::fireEvents(TrackEntry* entry, double from, double to) {
    for (const AnimationEvent& event : entry->_animation->events) {
        if (event.time > to) break;
        if (event.time > from) notify(NoticeType::Event, entry, &event);
    }
}

void AnimationState::recordPose(const TrackEntry* entry) {
    _poseAnimation = entry->_animation;
    _poseTime = entry->getAnimationTime();
    _posed = true;
}

bool AnimationState::takePose(const SkeletonClip*& animation, float& time, bool& entryStarted) {
    // The outputs are left untouched when there is no new pose.
    if (!_posed) return false;
    _posed = false;
    animation = _poseAnimation;
    time = _poseTime;
    entryStarted = _entryStarted;
    _entryStarted = false;
    return true;
}

bool AnimationState::nextNotice(Notice& notice) {
    // The list is emptied only once everything has been handed out, so notices can be appended
    // while the receiver is still draining. Keep calling until this returns false.
    if (_nextNotice >= _notices.size()) {
        _notices.clear();
        _nextNotice = 0;
        return false;
    }
    notice = _notices[_nextNotice++];
    return true;
}

}  // namespace engine
