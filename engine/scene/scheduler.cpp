/*
 * Calls per-frame updates and timers for their targets. In one pass, update runs the updates in
 * priority order, then collectDue advances the timers and lists the calls that fall in this frame,
 * which run by due moment. Cancelling during a pass only sets a flag, because the pass holds raw
 * pointers to the entries; compact frees them afterwards. Targets are not retained between passes,
 * so an owner must unschedule before it dies.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {
namespace {

// Tolerance for float frame times adding up to a timer's interval.
constexpr double EPSILON = 1e-6;

// Keeps a target alive while its callback runs.
class TargetGuard {
public:
    // The target may be null. Releasing the last reference can destroy the target and unschedule
    // its entries, which are then only flagged, as _updating is still set.
    explicit TargetGuard(Ref* target) : _target(target) {
        if (_target) _target->retain();
    }
    ~TargetGuard() {
        if (_target) _target->release();
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    Ref* _target;
};

}  // namespace

// Times are on the timer's own clock: elapsed is the total unpaused time since scheduling, and
// nextDue is a point on that same clock.
struct Scheduler::Timer {
    Callback callback;
    Ref* target;
    std::string key;
    double interval;
    unsigned int remainingRepeats;
    double elapsed = 0;
    double nextDue;
    std::uint64_t sequence;
    bool cancelled = false;
    bool oneShot;
};

struct Scheduler::Update {
    Callback callback;
    Ref* target;
    int priority;
    std::uint64_t sequence;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    // Target and key identify a timer, so scheduling the same pair again replaces the old one.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->remainingRepeats = repeat;
    timer->oneShot = repeat == 0;
    // With interval 0.5, repeat 2 and delay 2 the calls fall due at 2, 2.5 and 3; with delay 0, at
    // 0.5, 1 and 1.5. With repeat 0 and no delay the interval is ignored and the timer is due at
    // once.
    timer->nextDue = delay > 0 ? delay : (timer->oneShot ? 0.0 : timer->interval);
    timer->sequence = ++_sequence;
    if (paused && target) _paused.insert(target);
    _timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    for (auto& timer : _timers) {
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            timer->cancelled = true;
            _needsCompaction = true;
        }
    }
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    unscheduleUpdate(target);
    auto update = std::make_shared<Update>();
    update->callback = std::move(callback);
    update->target = target;
    update->priority = priority;
    update->sequence = ++_sequence;
    if (paused && target) _paused.insert(target);
    // upper_bound places the entry after those of equal priority, so lower priorities run first
    // and equals in the order added.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                               [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
    _updates.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (auto& update : _updates) {
        if (!update->cancelled && update->target == target) {
            update->cancelled = true;
            _needsCompaction = true;
        }
    }
    if (!_updating) compact();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto& timer : _timers) {
        if (timer->target == target) timer->cancelled = true;
    }
    for (auto& update : _updates) {
        if (update->target == target) update->cancelled = true;
    }
    // The set is keyed by address; a mark left behind would pause a new object created at the same
    // address.
    _paused.erase(target);
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : _timers) timer->cancelled = true;
    for (auto& update : _updates) update->cancelled = true;
    _paused.clear();
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (target) _paused.insert(target);
}

void Scheduler::resumeTarget(Ref* target) { _paused.erase(target); }

bool Scheduler::isTargetPaused(const Ref* target) const { return _paused.count(target) != 0; }

void Scheduler::update(float dt) {
    _updating = true;

    // Updates added during this pass wait for the next frame; nothing is freed until compact().
    _updateSnapshot.clear();
    for (const auto& update : _updates) _updateSnapshot.push_back(update.get());
    for (Update* update : _updateSnapshot) {
        if (update->cancelled || isTargetPaused(update->target)) continue;
        TargetGuard guard(update->target);
        update->callback(dt);
    }

    collectDue(dt);
    for (const Due& due : _due) {
        Timer* timer = due.timer;
        // Checked again for each call, since an earlier callback in this pass may have cancelled
        // the timer or paused its target.
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        if (timer->oneShot) {
            // Cancelled before the call, so inside its own callback the timer no longer counts as
            // scheduled.
            timer->cancelled = true;
            _needsCompaction = true;
        }
        TargetGuard guard(timer->target);
        timer->callback(due.dt);
    }
    _due.clear();

    _updating = false;
    compact();
}

void Scheduler::collectDue(float dt) {
    // Only timers that existed before this pass can fall due in it.
    for (const auto& timer : _timers) {
        // Time stands still for a paused target, so a timer resumes with the wait it had left.
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        double start = timer->elapsed;
        timer->elapsed += dt;
        // A long frame can hold several calls: a new endless timer of interval 0.5 with dt 1.2 is
        // listed at offsets 0.5 and 1.0, each with dt 0.5, and is next due at 1.5.
        while (!timer->cancelled && timer->elapsed + EPSILON >= timer->nextDue) {
            double offset = std::max(0.0, timer->nextDue - start);
            if (timer->oneShot) {
                _due.push_back({offset, timer->sequence, timer.get(), static_cast<float>(timer->elapsed)});
                break;
            }
            float timerDt = timer->interval > 0 ? static_cast<float>(timer->interval) : dt;
            _due.push_back({offset, timer->sequence, timer.get(), timerDt});
            if (timer->remainingRepeats != REPEAT_FOREVER) {
                if (timer->remainingRepeats == 0) {
                    timer->oneShot = true;  // the last call ends the timer
                    break;
                }
                --timer->remainingRepeats;
            }
            if (timer->interval <= 0) {
                // Lies beyond the loop's tolerance, so the timer is not due again until about
                // EPSILON more time has passed.
                timer->nextDue = timer->elapsed + EPSILON * 2;  // once per frame
                break;
            }
            timer->nextDue += timer->interval;
        }
    }
    // Orders calls of different timers by their moment within the frame; offsets within EPSILON
    // count as equal and go by scheduling order.
    std::stable_sort(_due.begin(), _due.end(), [](const Due& a, const Due& b) {
        if (a.offset + EPSILON < b.offset) return true;
        if (b.offset + EPSILON < a.offset) return false;
        return a.sequence < b.sequence;
    });
}

void Scheduler::compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    std::erase_if(_timers, [](const std::shared_ptr<Timer>& t) { return t->cancelled; });
    std::erase_if(_updates, [](const std::shared_ptr<Update>& u) { return u->cancelled; });
}

}  // namespace engine
