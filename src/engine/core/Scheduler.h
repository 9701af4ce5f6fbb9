#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs timers and per-frame updates for targets (usually nodes).
//
// A timer fires first after `delay` seconds (or after `interval` when there is no delay),
// then every `interval` seconds, `repeat` more times (kRepeatForever: until unscheduled).
// Each timer keeps its own elapsed time, so firing times do not drift. When one long
// frame makes a timer due several times, it fires once for every due time, in order,
// within that frame (catching up), each call receiving the timer's interval as its delta;
// a timer with interval 0 fires once per frame. Timers and updates may be added or removed
// from inside any call-back: what is added runs from the next frame on, and what is removed
// never runs again, even later in the same frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();

    // Replaces a timer with the same target and key.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(callback, target, interval, kRepeatForever, 0, paused, key);
    }
    // Fires once after `delay` seconds.
    void scheduleOnce(const Callback& callback, void* target, float delay, bool paused,
                      const std::string& key) {
        schedule(callback, target, 0, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update with a priority (lower runs first); the action manager uses this.
    void scheduleUpdate(const Callback& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Multiplies every delta; 0 freezes everything.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Steps updates (by priority), then timers (in the order they were scheduled).
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        void* target = nullptr;
        std::string key;
        float interval = 0;
        float delay = 0;
        float elapsed = 0;
        unsigned int repeat = 0;  // further firings after the first; kRepeatForever
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct Update {
        Callback callback;
        void* target = nullptr;
        int priority = 0;
        bool removed = false;
    };

    // Returns false when the timer is finished.
    bool stepTimer(Timer& timer, float dt);
    void compact();

    std::vector<Timer*> _timers;
    std::vector<Update*> _updates;            // by priority
    std::vector<Update*> _walk;               // the updates of the frame being stepped
    std::unordered_map<void*, bool> _paused;  // target -> paused
    float _timeScale = 1;
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace engine
