#pragma once
// Per-frame updates, interval timers and one-shots, run once per frame by the director.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();

    // A timer keyed by (target, key); scheduling an existing key replaces it. The first call
    // comes after `delay`, or after one interval when delay is 0; then one call per interval,
    // `repeat` more times. Repeating timers receive dt = interval (the frame's dt when the
    // interval is 0, which means every frame). One-shots receive the time since scheduling.
    // A timer scheduled with paused = true pauses its target.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    // Runs once after `delay` seconds; 0 means the next frame, never the current call.
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                      const std::string& key) {
        schedule(std::move(callback), target, 0, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One per-frame update per target, lower priority first, then in order of scheduling.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Per-frame updates, then the timers that fall due within dt in the order they fall due
    // (ties in order of scheduling).
    void update(float dt);

private:
    struct Timer;
    struct Update;
    struct Due {
        double offset;
        std::uint64_t sequence;
        Timer* timer;
        float dt;
    };

    void collectDue(float dt);
    void compact();

    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Update>> _updates;
    std::vector<Update*> _updateSnapshot;
    std::vector<Due> _due;
    std::unordered_set<const Ref*> _paused;
    std::uint64_t _sequence = 0;
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace engine
