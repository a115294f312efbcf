#pragma once
// Plays animations one after another on a single track: the current entry and a queue.
// Changes take effect at once; notifications (start, complete, end, event) are gathered while
// time advances and handed out afterwards, oldest first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/skeleton/animation.h"

namespace engine {

class TrackEntry : public Ref {
public:
    const std::string& getAnimationName() const { return _name; }
    float getDuration() const { return _duration; }
    bool getLoop() const { return _loop; }
    // Turning looping off lets the pass in progress finish, then the entry completes and ends
    // (or hands over to the queued one).
    void setLoop(bool loop) { _loop = loop; }
    // Seconds after the previous entry's start at which this one takes over; 0 or less means
    // when the previous one's pass in progress ends.
    float getDelay() const { return _delay; }
    int getTrackIndex() const { return 0; }
    // Seconds this entry has been applied.
    double getTrackTime() const { return _trackTime; }
    // Position within the animation, 0 to its duration.
    float getAnimationTime() const;
    unsigned int getCompleteCount() const { return _passes; }

private:
    friend class AnimationState;
    TrackEntry() = default;

    const SkeletonClip* _animation = nullptr;
    std::string _name;
    float _duration = 0;
    bool _loop = false;
    float _delay = 0;
    double _wait = 0;  // before starting, when queued with nothing playing
    double _startAt =
        0;  // for the first queued entry: the current one's track time to take over at
    double _trackTime = 0;
    unsigned int _passes = 0;  // completed passes
    double _firedUpTo = -1;    // time within the pass up to which event keys fired
    bool _started = false;
    bool _finished = false;  // a pass completed with looping off
};

class AnimationState {
public:
    enum class NoticeType : std::uint8_t { Start, Complete, End, Event };
    struct Notice {
        NoticeType type = NoticeType::Start;
        TrackEntry* entry = nullptr;  // holds a reference until released by the receiver
        const AnimationEvent* event = nullptr;
    };

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the current entry (which ends) and drops the queue; the new one starts with the
    // next update.
    TrackEntry* setAnimation(const SkeletonClip* animation, bool loop);
    // Queues after the last entry (see TrackEntry::getDelay); with nothing playing it starts
    // after `delay` seconds.
    TrackEntry* addAnimation(const SkeletonClip* animation, bool loop, float delay);
    TrackEntry* getCurrent() const { return _current; }
    // Ends the current entry and drops the queue; the pose stays as it is.
    void clear();

    // Advances by `dt` seconds: starts, hands over to queued entries, completes and ends them,
    // and gathers the event keys crossed (each at most once, both ends within a microsecond).
    void update(double dt);
    // The animation and time to pose the skeleton with after the last update, and whether an
    // entry started since the last call; false when nothing was applied since the last call.
    bool takePose(const SkeletonClip*& animation, float& time, bool& entryStarted);

    // The oldest notice not handed out yet; the receiver releases notice.entry. Notices
    // added while handing out (by listeners changing the state) come after.
    bool nextNotice(Notice& notice);

private:
    TrackEntry* makeEntry(const SkeletonClip* animation, bool loop, float delay);
    void notify(NoticeType type, TrackEntry* entry, const AnimationEvent* event = nullptr);
    void begin(TrackEntry* entry);
    void end(TrackEntry* entry);
    void scheduleNext();
    void advance(TrackEntry* entry, double to);
    void fireEvents(TrackEntry* entry, double from, double to);
    void recordPose(const TrackEntry* entry);

    TrackEntry* _current = nullptr;   // retained
    std::vector<TrackEntry*> _queue;  // retained
    std::vector<Notice> _notices;
    std::size_t _nextNotice = 0;
    const SkeletonClip* _poseAnimation = nullptr;
    float _poseTime = 0;
    bool _posed = false;
    bool _entryStarted = false;
};

}  // namespace engine
