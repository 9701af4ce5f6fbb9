/*
 * Keeps timers and per-frame updates in two lists of heap objects and steps both from update().
 * Removal has two stages: the unschedule methods only set a removed flag, and compact() deletes
 * the marked entries, at once when no frame is being stepped and otherwise at the frame's end.
 * That keeps the pointers held by a running walk valid whatever a call-back removes. Pause state
 * belongs to the target, not to the entry, so a target's timers and its update pause and resume
 * together.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kDueSlack = 1e-5f;  // seconds
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (Timer* t : _timers) {
        delete t;
    }
    for (Update* u : _updates) {
        delete u;
    }
}

void Scheduler::schedule(const Callback& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    auto* timer = new Timer;
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    _timers.push_back(timer);
    // Passing false does not resume a target that is already paused: the new timer waits with the
    // others until resumeTarget().
    if (paused) {
        _paused[target] = true;
    } else if (!_paused.count(target)) {
        _paused[target] = false;
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (Timer* t : _timers) {
        if (!t->removed && t->target == target && t->key == key) {
            t->removed = true;
            _dirty = true;
        }
    }
    if (!_updating) {
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer* t : _timers) {
        if (t->target == target && !t->removed) {
            t->removed = true;
            _dirty = true;
        }
    }
    unscheduleUpdate(target);
    _paused.erase(target);
    if (!_updating) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (Timer* t : _timers) {
        t->removed = true;
    }
    for (Update* u : _updates) {
        u->removed = true;
    }
    _dirty = true;
    _paused.clear();
    if (!_updating) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const Timer* t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(const Callback& callback, void* target, int priority, bool paused) {
    unscheduleUpdate(target);
    auto* update = new Update{callback, target, priority, false};
    // upper_bound places the new update after those of equal priority, so equals run in the order
    // they were added: into 0, 0, 5 a new 0 goes in at index 2.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const Update* u) { return p < u->priority; });
    _updates.insert(pos, update);
    if (paused) {
        _paused[target] = true;
    } else if (!_paused.count(target)) {
        _paused[target] = false;
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (Update* u : _updates) {
        if (u->target == target && !u->removed) {
            u->removed = true;
            _dirty = true;
        }
    }
    if (!_updating) {
        compact();
    }
}

void Scheduler::pauseTarget(void* target) {
    _paused[target] = true;
}

void Scheduler::resumeTarget(void* target) {
    _paused[target] = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = _paused.find(target);
    return it != _paused.end() && it->second;
}

bool Scheduler::stepTimer(Timer& t, float dt) {
    t.elapsed += dt;
    // Checked again on each round, because the call-back may have removed the timer or paused its
    // target; after a pause the unspent elapsed time is kept.
    while (!t.removed && !isTargetPaused(t.target)) {
        float due = t.useDelay ? t.delay : t.interval;
        // A few microseconds of slack absorb float rounding of frame steps (3 x 1/60 = 0.05).
        if (t.elapsed + kDueSlack < due) {
            break;
        }
        // Subtracting keeps the remainder instead of restarting from 0: with interval 0.1 and a
        // step of 0.35 the timer fires three times and carries 0.05 over.
        t.elapsed -= due;
        t.useDelay = false;
        ++t.timesExecuted;
        // Copy: the call-back may unschedule (and so mark) its own timer.
        Callback callback = t.callback;
        callback(t.interval > 0 ? t.interval : dt);
        // repeat counts the firings after the first: with repeat 2, the third firing makes 3 > 2
        // and ends the timer.
        if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
            return false;
        }
        // From here on due would be 0, so a timer that repeats forever would keep this loop
        // running without the break.
        if (t.interval <= 0) {
            t.elapsed = 0;  // a zero-interval timer fires once per frame
            break;
        }
    }
    return true;
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    // The walk goes over the lists as they were when the frame began: what a call-back adds
    // (an update may land anywhere in the priority order) runs from the next frame on, and
    // what it removes is only marked until the walk is over, so it is skipped, not lost.
    _walk.assign(_updates.begin(), _updates.end());
    // Counted before the updates run, so timers they add wait too. The loop goes by index because
    // a push_back from a call-back may reallocate _timers.
    const size_t timerCount = _timers.size();
    for (Update* u : _walk) {
        if (!u->removed && !isTargetPaused(u->target)) {
            Callback callback = u->callback;
            callback(dt);
        }
    }
    // Emptied before compact() can delete the updates it points to.
    _walk.clear();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = _timers[i];
        if (t->removed || isTargetPaused(t->target)) {
            continue;
        }
        if (!stepTimer(*t, dt)) {
            t->removed = true;
            _dirty = true;
        }
    }
    _updating = false;
    compact();
}

void Scheduler::compact() {
    if (!_dirty) {
        return;
    }
    _dirty = false;
    // remove_if calls the predicate once per element, so deleting inside it frees each entry once;
    // erase then cuts off the stale pointers left at the tail.
    auto dropTimer = [](Timer* t) {
        if (t->removed) {
            delete t;
            return true;
        }
        return false;
    };
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), dropTimer), _timers.end());
    auto dropUpdate = [](Update* u) {
        if (u->removed) {
            delete u;
            return true;
        }
        return false;
    };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), dropUpdate), _updates.end());
}

}  // namespace engine
